#pragma once
// What the strategy window and the strategy choice need of the running
// application. The program installs its implementation; without one a
// closed window's strategy stays until the next one replaces it, no
// portfolio window can open and a help text shows as a plain message.
#include <string>
#include <vector>

class CPfDoc;
class CQuorinDoc;
class ZPortfolio;

class ZStrategyWindowHost {
public:
    virtual ~ZStrategyWindowHost() = default;

    // The strategy window has closed: its strategy goes shortly afterwards
    // (DeleteCurrentStrategy), once the window's own events have run.
    virtual void ScheduleStrategyDelete() {}

    // Whether ShowPortfolio can open a window at all.
    virtual bool CanShowPortfolio() const { return false; }
    // A copy of a computed portfolio in a new portfolio window titled title.
    virtual void ShowPortfolio(CQuorinDoc* /*priceDoc*/, const ZPortfolio& /*portfolio*/,
                               const std::string& /*title*/) {}

    // The portfolio documents open now.
    virtual std::vector<CPfDoc*> OpenPortfolios() { return {}; }

    // The program's help-text dialog: text with a Help button at helpId.
    virtual void ShowHelpText(const std::string& text, int helpId);
    // The program's help at a context.
    virtual void ShowHelp(int /*helpId*/) {}
};

// Installs host (null: the defaults); returns the one it replaces.
ZStrategyWindowHost* SetStrategyWindowHost(ZStrategyWindowHost* host);
ZStrategyWindowHost& GetStrategyWindowHost();

#pragma once
// What the strategy engine needs of the running application: the start
// deposit question, the progress window and the wait cursor. The GUI
// installs its implementation; without one the defaults apply (no question
// can be shown, so a back-test without deposit does not run; no progress).
#include <cstddef>
#include <optional>
#include <string>

class CQuorinDoc;
class ZStrategy;

struct ZDepositAnswer {
    int deposit;     // currency units
    int strikeStep;  // cents
};

class ZStrategyHost {
public:
    virtual ~ZStrategyHost() = default;

    // The start-deposit question; empty when cancelled or not shown.
    virtual std::optional<ZDepositAnswer> AskDeposit(int /*strikeStep*/, double /*maxTransaction*/,
                                                     int /*amountStart*/)
    {
        return std::nullopt;
    }

    // One progress level; StepProgress returns true when the user asked to stop.
    virtual void BeginProgress(const std::string& /*text*/) {}
    virtual bool StepProgress(std::size_t /*position*/, std::size_t /*length*/) { return false; }
    virtual void EndProgress() {}

    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}

    // ---- the strategy's files and the application's catalogue
    // The path of name in the data directory; by default the Data\Directory
    // setting, else the home folder.
    virtual std::string GetDataPath(const std::string& name);
    // The stock chooser on a price document: the chosen name, empty when none
    // was chosen; by default the chooser the application installed for loads.
    virtual std::string ChooseStock(CQuorinDoc* document);
    // The totals overview of the strategy, shown when its totals file cannot be read.
    virtual void ShowTotals(ZStrategy& /*strategy*/) {}
    // The descriptor that a strategy key names in the application's
    // catalogue; empty when none does (and by default).
    virtual std::string FindStrategyDescriptor(const std::string& /*key*/) { return {}; }
};

// Installs host (null: the defaults); returns the one it replaces.
ZStrategyHost* SetStrategyHost(ZStrategyHost* host);
ZStrategyHost& GetStrategyHost();

#pragma once
// What the strategy engine asks of the running application: the start
// deposit question, the progress window, the wait cursor, the data folder
// and the strategy catalogue; and what the strategy window asks of it: the
// deletion of its strategy, portfolio windows and help. It also opens the
// strategy window from the price window's "&Strategie..." command.
#include "strategy_host.h"
#include "strategy_window_host.h"

#include <vector>

class CQuorinApp;
class CQuorinDocUi;
struct ZHostProgressLevel;

class ZAppStrategyHost final : public ZStrategyHost, public ZStrategyWindowHost {
public:
    // Installs itself as the strategies' host while it lives.
    explicit ZAppStrategyHost(CQuorinApp& app);
    ~ZAppStrategyHost() override;
    ZAppStrategyHost(const ZAppStrategyHost&) = delete;
    ZAppStrategyHost& operator=(const ZAppStrategyHost&) = delete;

    std::optional<ZDepositAnswer> AskDeposit(int strikeStep, double maxTransaction, int amountStart) override;

    void BeginProgress(const std::string& text) override;
    bool StepProgress(std::size_t position, std::size_t length) override;
    void EndProgress() override;

    void BeginWaitCursor() override;
    void EndWaitCursor() override;

    std::string GetDataPath(const std::string& name) override;
    std::string FindStrategyDescriptor(const std::string& key) override;
    void ShowTotals(ZStrategy& strategy) override;

    void ScheduleStrategyDelete() override;
    bool CanShowPortfolio() const override;
    void ShowPortfolio(CQuorinDoc* priceDoc, const ZPortfolio& portfolio, const std::string& title) override;
    std::vector<CPfDoc*> OpenPortfolios() override;
    void ShowHelpText(const std::string& text, int helpId) override;
    void ShowHelp(int helpId) override;

    // The strategy choice on a price document, then the chosen strategy's window.
    void OpenStrategy(CQuorinDocUi& document);

private:
    CQuorinApp& m_app;
    ZStrategyHost* m_previous;
    ZStrategyWindowHost* m_previousWindowHost;
    std::vector<ZHostProgressLevel*> m_levels;
    int m_waitCursors = 0;
};

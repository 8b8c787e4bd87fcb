#pragma once
// What the strategy engine asks of the running application: the start
// deposit question, the progress window, the wait cursor, the data folder
// and the strategy catalogue.
#include "strategy_host.h"

#include <vector>

class CQuorinApp;
struct IProgress;

class ZAppStrategyHost final : public ZStrategyHost {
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

private:
    CQuorinApp& m_app;
    ZStrategyHost* m_previous;
    std::vector<IProgress*> m_levels;
    int m_waitCursors = 0;
};

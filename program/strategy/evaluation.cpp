// Evaluation: the back-test with the strategy's settings, its measure, and
// that measure averaged over consistency runs that end a few days apart.
#include "strategy.h"

#include "log_file.h"
#include "message_text.h"
#include "portfolio.h"
#include "strategy_host.h"

namespace {

// The wait cursor for the length of a scope, when asked for.
class WaitCursor {
public:
    explicit WaitCursor(bool show) : m_show(show)
    {
        if (m_show)
            GetStrategyHost().BeginWaitCursor();
    }
    ~WaitCursor()
    {
        if (m_show)
            GetStrategyHost().EndWaitCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_show;
};

// Goes back one day at a time and stops early once PrevDay returns nonzero, so the result may lie
// fewer days back than asked.
ZDate daysBack(ZDate d, int days)
{
    for (int i = 0; i < days && d.PrevDay() == 0; ++i) {}
    return d;
}

ZDate daysForward(ZDate d, int days)
{
    for (int i = 0; i < days && d.NextDay() == 0; ++i) {}
    return d;
}

} // namespace

// A deposit other than 0 is used as it is. Otherwise the host asks, and a missing or non-positive
// answer returns false with the settings unchanged.
bool ZStrategy::EnsureDeposit()
{
    if (m_evaluation.deposit != 0)
        return true;
    const std::optional<ZDepositAnswer> answer =
        GetStrategyHost().AskDeposit(m_stockOnly ? 0 : m_strikeStep, m_evaluation.maxTransaction, m_evaluation.amountStart);
    if (!answer || answer->deposit <= 0)
        return false;
    m_strikeStep = answer->strikeStep;
    // The answer is in whole units and the deposit in cents: 2500 becomes 250000.
    m_evaluation.deposit = answer->deposit * 100;
    return true;
}

void ZStrategy::RunBacktest(int showWaitCursor)
{
    if (!m_priceDoc || !m_stock || !EnsureDeposit())
        return;
    const WaitCursor wait(showWaitCursor != 0);
    const ZBacktestSetup setup{m_priceDoc, m_stock, m_start, m_end, m_evaluation.deposit, m_evaluation.maxTransaction,
                               m_strikeStep, m_stockOnly, m_optionWriting};
    // The run calls back for its signals with the first and last day it wants, so the plug-in's
    // list is checked for being full on the same path.
    m_backtest.Run(setup, [this](std::int32_t firstDay, std::int32_t lastDay, std::vector<std::int32_t>& days,
                                 std::vector<std::int32_t>& codes) {
        GetSignals(firstDay, lastDay, days, codes);
        ReportFullSignalList(days, codes);
    });
}

void ZStrategy::ReportFullSignalList(const std::vector<std::int32_t>& days, const std::vector<std::int32_t>& codes)
{
    if (m_fullListLogged || !ZBacktestRun::IsFull(days, codes))
        return;
    // Once per strategy: an optimisation would repeat it thousands of times.
    m_fullListLogged = true;
    const ZDate lastSignal = *ZCalendar::GetDate(days.back());
    Log("%s", MessageText(res_ids::IDS_EN_SIGNAL_LIST_FULL,
                          {GetName(), std::to_string(kSignalCapacity), lastSignal.Format()})
                  .c_str());
}

int ZStrategy::GetMeasure()
{
    ZPortfolio* portfolio = m_backtest.Portfolio();
    if (!portfolio)
        return 0;
    const ZDate today = ZCalendar::Today();
    // A period that ends in the future is measured as of today.
    return portfolio->Evaluate(m_end < today ? m_end : today, m_evaluation.criterion, 1);
}

int ZStrategy::RunAt(ZDate end)
{
    SetStock(m_stock, end);
    RunBacktest(0);
    return GetMeasure();
}

int ZStrategy::Evaluate()
{
    if (!m_stock)
        return 0;
    // Kept in a local because RunAt hands SetStock a different end for each run.
    const ZDate end = m_end;
    const int n = m_evaluation.consistency;
    if (n == 1)
        return RunAt(end);
    if (n == 2) {
        const int c = RunAt(daysBack(end, 1));
        const int e = RunAt(end);
        return (c + e) / 2;
    }
    // With n = 5 the runs end 5 days back, 5 / 2 = 2 days on from there, and at the end itself.
    // The run at the true end comes last, so its back-test is the one that remains.
    const ZDate shifted = daysBack(end, n);
    const int c = RunAt(shifted);
    const int d = RunAt(daysForward(shifted, n / 2));
    const int e = RunAt(end);
    // Later runs weigh more. Each division drops its remainder, so three measures of 100 give 16 +
    // 33 + 50 = 99.
    return c / 6 + d / 3 + e / 2;
}

int ZStrategy::Recalculate()
{
    // Starts again from the opening capital, so a nonzero amount spares the user the deposit
    // question.
    m_evaluation.deposit = m_evaluation.amountStart * 100;
    return Evaluate();
}

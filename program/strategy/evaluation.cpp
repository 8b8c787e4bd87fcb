// Evaluation: the measure of a back-test, averaged over consistency runs that
// end a few days apart.
#include "strategy.h"

#include "portfolio.h"

namespace {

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

int ZStrategy::GetMeasure()
{
    if (!m_portfolio)
        return 0;
    const ZDate today = ZCalendar::Today();
    return m_portfolio->Evaluate(m_end < today ? m_end : today, m_evaluation.criterion, 1);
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
    const ZDate end = m_end;
    const int n = m_evaluation.consistency;
    if (n == 1)
        return RunAt(end);
    if (n == 2) {
        const int c = RunAt(daysBack(end, 1));
        const int e = RunAt(end);
        return (c + e) / 2;
    }
    const ZDate shifted = daysBack(end, n);
    const int c = RunAt(shifted);
    const int d = RunAt(daysForward(shifted, n / 2));
    const int e = RunAt(end);
    return c / 6 + d / 3 + e / 2;
}

int ZStrategy::Recalculate()
{
    m_evaluation.deposit = m_evaluation.amountStart * 100;
    return Evaluate();
}

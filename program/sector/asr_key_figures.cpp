#include "asr_key_figures.h"

#include "portfolio.h"
#include "text_format.h"

namespace {

std::string Hundredths(long long cents)
{
    return FormatString("%1.2f", static_cast<double>(cents) / 100.0);
}

}  // namespace

ZAsrKeyFigures ComputeKeyFigures(ZPortfolio& portfolio, ZDate working, int days)
{
    ZAsrKeyFigures figures;
    portfolio.CalculateUntil(working);
    const long long value = static_cast<long long>(portfolio.GetCash(working)) + portfolio.GetPositionValue(working);
    const long long invested = portfolio.GetInvested(working);
    const long long profit = value - invested;
    figures.value = Hundredths(value);
    figures.profit = Hundredths(profit);
    // With nothing invested there is no return to show.
    if (invested != 0)
        figures.returnPct = Hundredths(profit * 10000 / invested);
    figures.performance = FormatString("%d", portfolio.Evaluate(working, 0, 1));
    figures.returnRisk = FormatString("%1.2f", portfolio.Evaluate(working, 1, 1) / 1000.0);
    figures.evenness = FormatString("%d", portfolio.Evaluate(working, 2, 1));

    ZDate start = working;
    for (int passed = 0; passed < days;) {
        if (start.PrevDay())
            break;  // 1 March 1996
        if (start.IsTradingDay())
            ++passed;
    }
    if (portfolio.transactions) {
        ZListIter<ZTransaction> it(portfolio.transactions.get());
        if (const ZTransaction* first = it.First(); first && start < first->date)
            start = first->date;
    }
    const long long startValue = static_cast<long long>(portfolio.GetCash(start)) + portfolio.GetPositionValue(start);
    const double ratio = startValue == 0 ? 1.0 : static_cast<double>(value - startValue) / static_cast<double>(startValue);
    figures.dayReturn = Hundredths(static_cast<long long>(ratio * 10000));
    return figures;
}

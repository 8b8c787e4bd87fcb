// The curve of a portfolio over time in a chart of the chart component.
#include "chartserv_interfaces.h"
#include "measure_walk.h"
#include "portfolio.h"
#include "progress_level.h"
#include "quorin_doc_host.h"

#include <algorithm>
#include <optional>

namespace {

constexpr COLORREF kDatelineColour = 0xFFFFFF;

}  // namespace

// Walks day by day from the day after firstDate up to the working date and plots one value per
// trading day. The walk starts at firstDate whatever the value of from, because several curves
// build on the days before; from only decides which points are drawn.
void ZPortfolio::DrawGraph(IChartservChart* chart, int kind, ZDate from)
{
    QuorinDocHost& host = GetQuorinDocHost();
    const ZDate workingDate = host.GetWorkingDate();
    chart->Clear();
    const ZDate today = ZCalendar::Today();
    CalculateUntil(today);

    // The limits start inverted, so they stay that way when no point is plotted.
    double minY = 9999999999.0;
    double maxY = -9999999999.0;
    double y = 0;
    double previousCapital = 0, previousProfit = 0, cumulative = 0;
    // The quantile keeps its drawdowns between calls, so those of an earlier graph must be cleared
    // first.
    DrawdownQuantile(kResetDrawdowns);
    // The measures are computed in one pass, each day adding to the state of
    // the day before; the progress stays for long histories.
    ZPerformanceWalk performance;
    ZEvennessWalk evenness;
    const bool measured = kind == kGraphPerformance || kind == kGraphEvenness;
    const unsigned firstDay = firstDate.GetDayNumber();
    // The day numbers are unsigned, so a first day after today would wrap to a huge total without
    // this test.
    const std::size_t total = today.GetDayNumber() > firstDay ? today.GetDayNumber() - firstDay : 0;
    std::optional<ZProgressLevel<QuorinDocHost>> progress;
    if (measured)
        progress.emplace(host, "Grafiek berekenen");
    bool stopped = false;
    const unsigned fromDay = from.GetDayNumber();

    ZDate d = firstDate;
    // NextDay moves the date before the body runs, so continue cannot loop on the same day.
    while (!firstDate.IsNull() && d.NextDay() == 0 && !(workingDate < d)) {
        if (!d.IsTradingDay())
            continue;
        const double cashValue = GetCash(d);
        const double stocks = GetPositionValue(d);
        switch (kind) {
        case kGraphValue:
            y = (cashValue + stocks) / 100;
            break;
        case kGraphProfit:
            y = (cashValue + stocks - GetInvested(d)) / 100;
            break;
        case kGraphRatio:
            // Share of the portfolio in positions, in percent: 75000 in positions and 25000 in
            // cash give 75. An empty portfolio gives 0 instead of a division by zero.
            y = cashValue + stocks != 0 ? stocks * 100 / (cashValue + stocks) : 0;
            break;
        case kGraphPerformance:
        case kGraphEvenness:
            // After a stop y keeps its last value, so the remaining days are drawn as a flat line.
            if (!stopped)
                stopped = host.StepProgress(d.GetDayNumber() - firstDay, total);
            if (!stopped) {
                // Summed in 64 bits, since the total of these amounts may not fit an int.
                const std::int64_t profit = std::int64_t(GetPositionValue(d)) + GetCash(d) - GetInvested(d);
                if (kind == kGraphPerformance) {
                    performance.Add(profit);
                    y = performance.Value();
                } else {
                    evenness.Add(d.GetDayNumber(), profit);
                    y = evenness.Value();
                }
            }
            break;
        case kGraphEquity:
        case kGraphReturnRisk: {
            const double capital = (cashValue + stocks) / 100.0;
            const double profit = capital - GetInvested(d) / 100.0;
            // Adds the day's profit as a percentage of the previous day's capital: a profit going
            // from 0 to 50 on 1000 adds 5. Deposits do not count, as profit excludes the invested
            // money. The percentages are summed, not compounded.
            if (previousCapital != 0)
                cumulative += (profit - previousProfit) * 100 / previousCapital;
            previousCapital = capital;
            previousProfit = profit;
            if (kind == kGraphEquity) {
                y = cumulative;
            } else {
                // Called on each trading day, also before from, because every call adds to its
                // state.
                const double q = DrawdownQuantile(cumulative);
                y = q == 0 ? 0 : cumulative / q;
            }
            break;
        }
        case kGraphMargin:
            y = GetMargin(d) / 100.0;
            break;
        default:
            break;
        }
        if (d.GetDayNumber() >= fromDay) {
            maxY = std::max(maxY, y);
            minY = std::min(minY, y);
            chart->AddBasePoint(d.GetDayNumber(), y);
        }
    }
    progress.reset();

    // A flat or empty curve has no height for the vertical line at lastDate to span.
    if (maxY > minY) {
        chart->AddPoint("dateline", lastDate.GetDayNumber(), minY, 0);
        chart->AddPoint("dateline", lastDate.GetDayNumber(), maxY, 0);
        chart->SetSeriesColor("dateline", kDatelineColour, 0);
    }
}

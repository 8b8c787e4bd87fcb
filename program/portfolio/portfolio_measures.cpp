// The measures that rank a portfolio: "Performance", "Rendement/Risico" and
// "Gelijkmatigheid".
#include "measures.h"
#include "portfolio.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Walks the evaluated days by day number: the trading days after first up
// to until, and, like a step of the date, none past today when first is not.
template <class Visit>
void ForEachEvaluatedDay(ZDate first, ZDate until, Visit visit)
{
    if (first.Day() == 0 || first.Month() == 0)
        return;
    const ZDate today = ZCalendar::Today();
    const unsigned firstDay = first.GetDayNumber();
    // A date before the calendar's first day steps onto day 0.
    const unsigned from = *ZCalendar::GetDate(static_cast<int>(firstDay)) == first ? firstDay + 1 : 0;
    unsigned last = until.GetDayNumber();
    if (!(today < first))
        last = std::min(last, unsigned(today.GetDayNumber()));
    const std::span<const std::uint8_t> trading = ZCalendar::TradingDayFlags();
    if (trading.empty())
        return;
    last = std::min(last, unsigned(trading.size() - 1));
    for (unsigned day = from; day <= last; ++day) {
        if (trading[day] && !visit(day))
            return;
    }
}

// The values of a series by day number, 0 for none; its window is read
// straight, held in registers over a walk.
class DayValues {
public:
    explicit DayValues(const ZDaySeries& series)
        : m_values(series.IsEmpty() ? nullptr : series.ValuesFrom(series.GetFirstDay())),
          m_firstDay(series.GetFirstDay()), m_count(static_cast<unsigned>(series.GetDayCount()))
    {
    }
    int operator()(unsigned day) const
    {
        const unsigned offset = day - m_firstDay;
        const int value = offset < m_count ? m_values[offset] : ZDaySeries::kNoValue;
        return value == ZDaySeries::kNoValue ? 0 : value;
    }

private:
    const std::int32_t* m_values;
    unsigned m_firstDay;
    unsigned m_count;
};

// A measure as an int; one beyond the range (a near-zero quantile) saturates.
int Truncated(double measure)
{
    if (std::isnan(measure))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(measure), double(INT32_MIN), double(INT32_MAX)));
}

} // namespace

int ZPortfolio::Evaluate(ZDate until, int criterion, short stopOnLoss)
{
    if (criterion < kPerformance || criterion > kEvenness)
        return 0;
    if (computedUntil < until)
        CalculateUntil(until);
    if (firstDate.IsNull())
        return 0;
    const DayValues valueOn(*positionValue), cashOn(*cash), investedOn(*invested);
    const auto profit = [&](unsigned day) { return std::int64_t(valueOn(day)) + cashOn(day) - investedOn(day); };

    if (criterion == kPerformance) {
        constexpr int kWindow = 10;
        std::int64_t window[kWindow];
        int held = 0, oldest = 0;
        int up = 0, changes = 0;
        std::int64_t best = 0, last = 0;
        bool stopped = false;
        ForEachEvaluatedDay(firstDate, until, [&](unsigned day) {
            const std::int64_t p = profit(day);
            last = p;
            if (stopOnLoss) {
                best = std::max(best, p);
                if (p < best - investedOn(day) / 2) {
                    stopped = true;
                    return false;
                }
            }
            if (held == kWindow) {
                const std::int64_t p0 = window[oldest];
                up += p0 < p;
                changes += p != p0;
                window[oldest] = p;
                oldest = (oldest + 1) % kWindow;
            } else {
                window[held++] = p;
            }
            return true;
        });
        if (stopped)
            return -999;
        if (changes == 0)
            return 0;
        double share = double(up) / changes;
        if (last < 0)
            share = 1 - share;
        return Truncated(double(last) * share * share / 100);
    }

    if (criterion == kReturnRisk) {
        thread_local ZDrawdowns drawdowns;
        drawdowns.Reset();
        double previousCapital = 0, previousProfit = 0, cumulative = 0;
        ForEachEvaluatedDay(firstDate, until, [&](unsigned day) {
            const double capital = (double(cashOn(day)) + valueOn(day)) / 100.0;
            const double gain = capital - investedOn(day) / 100.0;
            if (previousCapital != 0)
                cumulative += (gain - previousProfit) * 100 / previousCapital;
            previousCapital = capital;
            previousProfit = gain;
            drawdowns.Add(cumulative);
            return true;
        });
        const double quantile = drawdowns.Quantile();
        return Truncated(1000 * (quantile != 0 ? cumulative / quantile : 0));
    }

    static const double halfPi = std::atan(1e300);
    ZSlidingRegression regression(10);
    double sum = 0;
    int n = 0;
    ForEachEvaluatedDay(firstDate, until, [&](unsigned day) {
        regression.AddPoint(static_cast<std::uint16_t>(day), profit(day));
        if (regression.IsFull()) {
            double slope = 0;
            const double fit = regression.Compute(&slope);
            // A flat window adds nothing: atan(0) is 0.
            if (slope != 0)
                sum += std::atan(slope) * fit / halfPi;
            ++n;
        }
        return true;
    });
    if (n > 0)
        sum /= n;
    return Truncated(sum * 1000 + 0.5);
}

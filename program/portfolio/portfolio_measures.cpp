// The measures that rank a portfolio: "Performance", "Rendement/Risico" and
// "Gelijkmatigheid".
#include "measure_walk.h"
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
        ZPerformanceWalk walk;
        std::int64_t best = 0;
        bool stopped = false;
        ForEachEvaluatedDay(firstDate, until, [&](unsigned day) {
            const std::int64_t p = profit(day);
            if (stopOnLoss) {
                best = std::max(best, p);
                if (p < best - investedOn(day) / 2) {
                    stopped = true;
                    return false;
                }
            }
            walk.Add(p);
            return true;
        });
        return stopped ? -999 : walk.Value();
    }

    if (criterion == kReturnRisk) {
        ZReturnRiskWalk walk;
        ForEachEvaluatedDay(firstDate, until, [&](unsigned day) {
            walk.Add(std::int64_t(cashOn(day)) + valueOn(day), investedOn(day));
            return true;
        });
        return walk.Value();
    }

    ZEvennessWalk walk;
    ForEachEvaluatedDay(firstDate, until, [&](unsigned day) {
        walk.Add(day, profit(day));
        return true;
    });
    return walk.Value();
}

int ZPerformanceWalk::Value() const
{
    if (m_changes == 0)
        return 0;
    double share = double(m_up) / m_changes;
    if (m_last < 0)
        share = 1 - share;
    return Truncated(double(m_last) * share * share / 100);
}

void ZEvennessWalk::Add(unsigned dayNumber, std::int64_t profit)
{
    static const double halfPi = std::atan(1e300);
    m_regression.AddPoint(static_cast<std::uint16_t>(dayNumber), profit);
    if (m_regression.IsFull()) {
        double slope = 0;
        const double fit = m_regression.Compute(&slope);
        // A flat window adds nothing: atan(0) is 0.
        if (slope != 0)
            m_sum += std::atan(slope) * fit / halfPi;
        ++m_count;
    }
}

ZReturnRiskWalk::ZReturnRiskWalk()
    : m_drawdowns([]() -> ZDrawdowns& {
          // One buffer per thread: an optimisation evaluates thousands of times.
          thread_local ZDrawdowns drawdowns;
          drawdowns.Reset();
          return drawdowns;
      }())
{
}

int ZReturnRiskWalk::Value()
{
    const double quantile = m_drawdowns.Quantile();
    return Truncated(1000 * (quantile != 0 ? m_cumulative / quantile : 0));
}

int ZEvennessWalk::Value() const
{
    const double mean = m_count > 0 ? m_sum / m_count : 0;
    return Truncated(mean * 1000 + 0.5);
}

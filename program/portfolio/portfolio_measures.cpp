// The measures that rank a portfolio: "Performance", "Rendement/Risico" and
// "Gelijkmatigheid".
#include "measure_walk.h"
#include "portfolio.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Walks the evaluated days: the trading days after firstDate up to until.
template <class Visit>
void ForEachEvaluatedDay(ZDate first, ZDate until, Visit visit)
{
    ZDate d = first;
    while (d.NextDay() == 0 && !(until < d)) {
        if (d.IsTradingDay() && !visit(d))
            return;
    }
}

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
    const auto profit = [this](ZDate d) {
        return std::int64_t(GetPositionValue(d)) + GetCash(d) - GetInvested(d);
    };

    if (criterion == kPerformance) {
        ZPerformanceWalk walk;
        std::int64_t best = 0;
        bool stopped = false;
        ForEachEvaluatedDay(firstDate, until, [&](ZDate d) {
            const std::int64_t p = profit(d);
            if (stopOnLoss) {
                best = std::max(best, p);
                if (p < best - GetInvested(d) / 2) {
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
        DrawdownQuantile(kResetDrawdowns);
        double previousCapital = 0, previousProfit = 0, cumulative = 0, quantile = 0;
        ForEachEvaluatedDay(firstDate, until, [&](ZDate d) {
            const double capital = (double(GetCash(d)) + GetPositionValue(d)) / 100.0;
            const double gain = capital - GetInvested(d) / 100.0;
            if (previousCapital != 0)
                cumulative += (gain - previousProfit) * 100 / previousCapital;
            previousCapital = capital;
            previousProfit = gain;
            quantile = DrawdownQuantile(cumulative);
            return true;
        });
        return Truncated(1000 * (quantile != 0 ? cumulative / quantile : 0));
    }

    ZEvennessWalk walk;
    ForEachEvaluatedDay(firstDate, until, [&](ZDate d) {
        walk.Add(d.GetDayNumber(), profit(d));
        return true;
    });
    return walk.Value();
}

void ZPerformanceWalk::Add(std::int64_t profit)
{
    m_last = profit;
    if (m_held == kWindow) {
        const std::int64_t p0 = m_window[m_oldest];
        m_up += p0 < profit;
        m_changes += profit != p0;
        m_window[m_oldest] = profit;
        m_oldest = (m_oldest + 1) % kWindow;
    } else {
        m_window[m_held++] = profit;
    }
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
    m_regression.AddPoint(dayNumber, profit / 100.0);
    if (m_regression.IsFull()) {
        double slope = 0, intercept = 0;
        const double fit = m_regression.Compute(&slope, &intercept);
        m_sum += std::atan(slope) * fit / halfPi;
        ++m_count;
    }
}

int ZEvennessWalk::Value() const
{
    const double mean = m_count > 0 ? m_sum / m_count : 0;
    return Truncated(mean * 1000 + 0.5);
}

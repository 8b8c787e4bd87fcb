// The measures that rank a portfolio: "Performance", "Rendement/Risico" and
// "Gelijkmatigheid".
#include "measures.h"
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
        constexpr int kWindow = 10;
        std::int64_t window[kWindow];
        int held = 0, oldest = 0;
        int up = 0, changes = 0;
        std::int64_t best = 0, last = 0;
        bool stopped = false;
        ForEachEvaluatedDay(firstDate, until, [&](ZDate d) {
            const std::int64_t p = profit(d);
            last = p;
            if (stopOnLoss) {
                best = std::max(best, p);
                if (p < best - GetInvested(d) / 2) {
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

    static const double halfPi = std::atan(1e300);
    ZRegression regression(10);
    double sum = 0;
    int n = 0;
    ForEachEvaluatedDay(firstDate, until, [&](ZDate d) {
        regression.AddPoint(d.GetDayNumber(), profit(d) / 100.0);
        if (regression.IsFull()) {
            double slope = 0, intercept = 0;
            const double fit = regression.Compute(&slope, &intercept);
            sum += std::atan(slope) * fit / halfPi;
            ++n;
        }
        return true;
    });
    if (n > 0)
        sum /= n;
    return Truncated(sum * 1000 + 0.5);
}

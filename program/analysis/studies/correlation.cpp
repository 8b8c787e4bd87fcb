/*
 * Measures how closely the closes of two stocks move together, for one pair or for a whole list.
 * AlignSeries comes first: it reduces two day series to the days on which both have a close, and
 * CorrelationOf and ScaleFactor work on that result alone. CorrelateAllPairs filters out stocks
 * without a recent close, then aligns and correlates the remaining pairs through one shared
 * buffer. The text functions turn the figures into what the grid shows.
 */
#include "correlation.h"

#include "day_series.h"
#include "number_text.h"
#include "stock.h"

#include <algorithm>
#include <cmath>
#include <limits>

void AlignSeries(const ZDaySeries& a, const ZDaySeries& b, int shift, ZAlignedSeries& out)
{
    out.days.clear();
    out.valuesA.clear();
    out.valuesB.clear();
    if (a.IsEmpty() || b.IsEmpty())
        return;
    // Only the days whose shifted partner lies in b's window can pair.
    const long long firstA = a.GetFirstDay();
    const long long lastA = a.GetLastDay();
    // Signed 64-bit arithmetic keeps a large shift from wrapping below day 0. With a on days 10 to
    // 20, b on 15 to 30 and shift 3, b's window becomes 12 to 27 and the common span 12 to 20,
    // nine days.
    const long long first = std::max(firstA, static_cast<long long>(b.GetFirstDay()) - shift);
    const long long last = std::min(lastA, static_cast<long long>(b.GetLastDay()) - shift);
    if (first > last)
        return;
    const auto span = static_cast<std::size_t>(last - first + 1);
    out.days.reserve(span);
    out.valuesA.reserve(span);
    out.valuesB.reserve(span);
    const std::int32_t* valuesA = a.ValuesFrom(static_cast<unsigned>(first));
    const std::int32_t* valuesB = b.ValuesFrom(static_cast<unsigned>(first + shift));
    for (std::size_t i = 0; i < span; ++i) {
        // A negative value means no close that day. The bitwise or has its sign bit set when
        // either value is negative, so one test covers both.
        if ((valuesA[i] | valuesB[i]) < 0)
            continue;
        out.days.push_back(static_cast<unsigned>(first) + static_cast<unsigned>(i));
        out.valuesA.push_back(valuesA[i]);
        out.valuesB.push_back(valuesB[i]);
    }
}

double CorrelationOf(const ZAlignedSeries& aligned)
{
    const int count = aligned.Count();
    // Without common days the means below would divide by zero.
    if (count == 0)
        return 0;
    double sumX = 0;
    double sumY = 0;
    for (int i = 0; i < count; ++i) {
        sumX += aligned.valuesA[i] / 100.0;
        sumY += aligned.valuesB[i] / 100.0;
    }
    const double meanX = sumX / count;
    const double meanY = sumY / count;
    double sxx = 0;
    double syy = 0;
    double sxy = 0;
    for (int i = 0; i < count; ++i) {
        const double dx = aligned.valuesA[i] / 100.0 - meanX;
        const double dy = aligned.valuesB[i] / 100.0 - meanY;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    // A series without spread has no defined correlation; CorrelationText turns the NaN into
    // "n/a".
    if (sxx == 0 || syy == 0)
        return std::numeric_limits<double>::quiet_NaN();
    return (sxy / count) / (std::sqrt(sxx / count) * std::sqrt(syy / count));
}

double ScaleFactor(const ZAlignedSeries& aligned)
{
    double sumXY = 0;
    double sumYY = 0;
    for (int i = 0; i < aligned.Count(); ++i) {
        const double x = aligned.valuesA[i] / 100.0;
        const double y = aligned.valuesB[i] / 100.0;
        sumXY += x * y;
        sumYY += y * y;
    }
    // Closes of 3 and 6 against 1 and 2 give 15 / 5 = 3. A zero sum covers both the empty and the
    // all-zero series.
    return sumYY == 0 ? 1 : sumXY / sumYY;
}

std::string CorrelationText(double coefficient)
{
    if (!std::isfinite(coefficient))
        return "n/a";
    std::string text = FixedText(coefficient, 4);
    if (text.size() < 6)
        text.insert(0, 6 - text.size(), ' ');
    return text;
}

std::string ShiftText(int shift)
{
    return shift == 0 ? std::string() : std::to_string(shift);
}

namespace {

// A close within the last ten calendar days up to today.
bool IsRecent(const ZStock& stock, unsigned today)
{
    if (!stock.prices || stock.prices->IsEmpty() || stock.prices->GetFirstDay() > today)
        return false;
    // The limit is signed because it falls below zero when today is under 10; the day >= 0 test
    // then ends the loop before the cast to unsigned.
    const long long limit = static_cast<long long>(today) - 10;
    for (long long day = std::min(today, stock.prices->GetLastDay()); day >= limit && day >= 0; --day)
        if (stock.prices->GetValue(static_cast<unsigned>(day)) >= 0)
            return true;
    return false;
}

}  // namespace

ZAllPairsResult CorrelateAllPairs(const std::vector<const ZStock*>& stocks, int shift, unsigned today,
                                  const std::function<bool(int index, int total)>& step)
{
    std::vector<char> recent(stocks.size());
    // Recency is settled once per stock rather than once per pair. It also guarantees that prices
    // is not null where the pairs are aligned.
    for (std::size_t i = 0; i < stocks.size(); ++i)
        recent[i] = IsRecent(*stocks[i], today);
    ZAllPairsResult result;
    ZAlignedSeries aligned;
    const int total = static_cast<int>(stocks.size());
    for (int index = 0; index < total && !result.stopped; ++index) {
        if (!recent[index])
            continue;
        // The answer is stored before the inner loop but only tested by the outer one, so this
        // stock's pairs are still completed. An empty step counts as "go on".
        result.stopped = step && step(index, total);
        const ZStock& a = *stocks[index];
        for (std::size_t j = 0; j < stocks.size(); ++j) {
            const ZStock& b = *stocks[j];
            // Comparing names also drops a stock paired with itself or with a namesake. At shift 0
            // the pair (B, A) is skipped because (A, B) yields the same coefficient.
            if (!recent[j] || a.name == b.name || (shift == 0 && !(a.name < b.name)))
                continue;
            AlignSeries(*a.prices, *b.prices, shift, aligned);
            result.rows.push_back({CorrelationOf(aligned), a.name, b.name, shift});
        }
    }
    return result;
}

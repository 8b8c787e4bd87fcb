#include "measures.h"

#include "measure_walk.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <span>

namespace {

constexpr double kNoMaximum = -9999999999.0;

// The drawdowns split at the quantile: the count / 20 + 1 largest in a
// min-heap, the rest in a max-heap, so the quantile is the first's top.
struct DrawdownState {
    std::vector<double> largest;
    std::vector<double> rest;
    double maximum = kNoMaximum;
};

// One state per thread, so that optimisations running side by side do not mix their series.
DrawdownState& Drawdowns()
{
    thread_local DrawdownState state;
    return state;
}

constexpr int kGrowBy = 1000;

} // namespace

double DrawdownQuantile(double value)
{
    DrawdownState& state = Drawdowns();
    if (value == kResetDrawdowns) {
        state.largest.clear();
        state.rest.clear();
        state.maximum = kNoMaximum;
        return 0;
    }
    state.maximum = std::max(state.maximum, value);
    const double drawdown = state.maximum - value;
    const auto minHeap = std::greater<double>();
    const auto maxHeap = std::less<double>();
    if (!state.largest.empty() && drawdown > state.largest.front()) {
        state.largest.push_back(drawdown);
        std::push_heap(state.largest.begin(), state.largest.end(), minHeap);
    } else {
        state.rest.push_back(drawdown);
        std::push_heap(state.rest.begin(), state.rest.end(), maxHeap);
    }
    const std::size_t count = state.largest.size() + state.rest.size();
    const std::size_t wanted = count / 20 + 1;
    while (state.largest.size() > wanted) {
        std::pop_heap(state.largest.begin(), state.largest.end(), minHeap);
        state.rest.push_back(state.largest.back());
        state.largest.pop_back();
        std::push_heap(state.rest.begin(), state.rest.end(), maxHeap);
    }
    while (state.largest.size() < wanted && !state.rest.empty()) {
        std::pop_heap(state.rest.begin(), state.rest.end(), maxHeap);
        state.largest.push_back(state.rest.back());
        state.rest.pop_back();
        std::push_heap(state.largest.begin(), state.largest.end(), minHeap);
    }
    return count >= 20 ? state.largest.front() : 0;
}

void ZDrawdowns::Reset()
{
    m_runs.clear();
    m_count = 0;
    m_maximum = kNoMaximum;
}

namespace {

// The drawdown at index k of the runs' drawdowns largest first, each run
// counted as often as it repeats: a selection that splits the runs three
// ways around a pivot and goes on in the part holding index k.
double SelectDrawdown(std::span<ZDrawdowns::Run> runs, std::size_t k)
{
    for (;;) {
        const double pivot = runs[runs.size() / 2].drawdown;
        // [0, above): larger than the pivot; [above, same): equal; [below, end): smaller.
        std::size_t above = 0, same = 0, below = runs.size();
        std::size_t aboveCount = 0, sameCount = 0;
        while (same < below) {
            const ZDrawdowns::Run run = runs[same];
            if (run.drawdown > pivot) {
                aboveCount += run.count;
                std::swap(runs[above++], runs[same++]);
            } else if (run.drawdown < pivot) {
                std::swap(runs[same], runs[--below]);
            } else {
                sameCount += run.count;
                ++same;
            }
        }
        if (k < aboveCount) {
            runs = runs.first(above);
        } else if (k < aboveCount + sameCount || below == runs.size()) {
            return pivot;
        } else {
            k -= aboveCount + sameCount;
            runs = runs.subspan(below);
        }
    }
}

} // namespace

double ZDrawdowns::Quantile()
{
    if (m_count < 20)
        return 0;
    return SelectDrawdown(m_runs, m_count / 20);
}

ZRegression::ZRegression(int window) : capacity(window > 0 ? window : kGrowBy), window(std::max(window, 0))
{
    xs.resize(static_cast<std::size_t>(capacity));
    ys.resize(static_cast<std::size_t>(capacity));
}

void ZRegression::AddPoint(double x, double y)
{
    if (count >= capacity) {
        if (window > 0) {
            full = true;
            count = 0;
        } else {
            capacity += kGrowBy;
            xs.resize(static_cast<std::size_t>(capacity));
            ys.resize(static_cast<std::size_t>(capacity));
        }
    }
    xs[static_cast<std::size_t>(count)] = x;
    ys[static_cast<std::size_t>(count)] = y;
    ++count;
}

double ZRegression::Compute(double* slope, double* intercept) const
{
    const int n = full ? capacity : count;
    if (n <= 0) {
        *slope = 0;
        *intercept = 0;
        return 1.0;
    }
    double mx = 0, my = 0;
    for (int i = 0; i < n; ++i) {
        mx += xs[std::size_t(i)];
        my += ys[std::size_t(i)];
    }
    mx /= n;
    my /= n;
    double sxx = 0, sxy = 0;
    for (int i = 0; i < n; ++i) {
        const double dx = xs[std::size_t(i)] - mx;
        sxx += dx * dx;
        sxy += dx * ys[std::size_t(i)];
    }
    *slope = sxx == 0 ? 0 : sxy / sxx;
    *intercept = my - *slope * mx;
    double sff = 0, syy = 0, sfy = 0;
    for (int i = 0; i < n; ++i) {
        const double f = (xs[std::size_t(i)] - mx) * *slope;
        const double dy = ys[std::size_t(i)] - my;
        sff += f * f;
        syy += dy * dy;
        sfy += f * dy;
    }
    const double sf = std::sqrt(sff / n);
    const double sy = std::sqrt(syy / n);
    if (sf < 1e-10 || sy < 1e-10)
        return 1.0;
    return (sfy / n) / (sf * sy);
}

ZSlidingRegression::ZSlidingRegression(int window)
    : m_window(std::clamp(window, 1, kMaxWindow))
{
}

void ZSlidingRegression::Account(const Point& point)
{
    m_sumX += point.x;
    m_sumXX += point.x * point.x;
    m_sumY += point.y;
    m_sumXY += point.x * point.y;
    m_sumYY += Int128(point.y) * point.y;
}

namespace {

// The double nearest to v: through 64 bits when it fits there, which rounds
// alike and spares the slow 128-bit conversion.
__extension__ using Int128 = __int128;

double ToDouble(Int128 v)
{
    if (v >= INT64_MIN && v <= INT64_MAX)
        return double(static_cast<std::int64_t>(v));
    return double(v);
}

} // namespace

void ZSlidingRegression::AddChangingPoint(std::uint16_t x, std::int64_t cents)
{
    m_flat = m_count > 0 && cents == m_lastY ? std::min(m_flat + 1, m_window) : 1;
    m_lastY = cents;
    const Point point{x, cents};
    Point& slot = m_points[m_oldest];
    if (m_count < m_window) {
        ++m_count;
        Account(point);
        slot = point;
    } else if (m_sumsStale) {
        slot = point;
        m_sumX = m_sumXX = m_sumY = m_sumXY = 0;
        m_sumYY = 0;
        for (int i = 0; i < m_window; ++i)
            Account(m_points[i]);
        m_full = true;
    } else {
        // The sums move by the difference of the new point and the one it replaces: exact in integers.
        m_sumX += point.x - slot.x;
        m_sumXX += point.x * point.x - slot.x * slot.x;
        m_sumY += point.y - slot.y;
        m_sumXY += point.x * point.y - slot.x * slot.y;
        m_sumYY += Int128(point.y) * point.y - Int128(slot.y) * slot.y;
        m_full = true;
        slot = point;
    }
    if (++m_oldest == m_window)
        m_oldest = 0;
    // The points added while the window is flat skip the sums: they are made again from the points after.
    m_sumsStale = m_flat == m_window;
}

double ZSlidingRegression::ComputeFromSums(double* slope) const
{
    const std::int64_t n = m_count;
    // n times the centred sums, exact.
    const std::int64_t nxy = n * m_sumXY - m_sumX * m_sumY;
    const std::int64_t nxx = n * m_sumXX - m_sumX * m_sumX;
    if (n == 0 || nxy == 0 || nxx == 0) {
        *slope = 0;
        return 1.0;  // a flat line fits
    }
    // The same steps as ZRegression from here.
    const double sxx = double(nxx) / double(n);
    const double sxy = double(nxy) / double(n) / 100.0;
    const double syy = ToDouble(n * m_sumYY - Int128(m_sumY) * m_sumY) / double(n) / 10000.0;
    *slope = sxy / sxx;
    const double sff = *slope * *slope * sxx;
    const double sfy = *slope * sxy;
    const double sf = std::sqrt(sff / double(n));
    const double sy = std::sqrt(syy / double(n));
    if (sf < 1e-10 || sy < 1e-10)
        return 1.0;
    return (sfy / double(n)) / (sf * sy);
}

// ---- the walks of the portfolio measures

namespace {

// A measure as an int; one beyond the range (a near-zero quantile) saturates.
int Truncated(double measure)
{
    if (std::isnan(measure))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(measure), double(INT32_MIN), double(INT32_MAX)));
}

} // namespace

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

ZReturnRiskWalk::ZReturnRiskWalk(ZDrawdowns& drawdowns) : m_drawdowns(drawdowns)
{
    m_drawdowns.Reset();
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

#pragma once
// The helpers of the portfolio measures and charts: the 5 % quantile of
// drawdowns, and least-squares lines over a sliding window.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Feeds one value of a series and returns the current quantile; kResetDrawdowns
// starts a new series and returns 0. The state is kept per thread: one series
// at a time on each. Each value costs O(log n).
inline constexpr double kResetDrawdowns = -999991234;
double DrawdownQuantile(double value);

// The drawdowns of a series below its running maximum, and their 5 %
// quantile at the end: the value at index count / 20 of the drawdowns
// largest first, 0 below 20 values. The same quantile as DrawdownQuantile
// after the last value, found by one selection instead of a sorted insert a
// day. A value equal to the one before repeats its drawdown, so runs of equal
// drawdowns (the flat days without a position) are kept as one entry.
class ZDrawdowns {
public:
    void Reset();
    void Add(double value)
    {
        if (value == m_last && !m_runs.empty()) {
            ++m_runs.back().count;
            ++m_count;
            return;
        }
        m_last = value;
        // Without a branch: the value comes at the end of a chain of divisions,
        // and a new maximum is hard to foresee.
        m_maximum = std::max(m_maximum, value);
        m_runs.push_back({m_maximum - value, 1});
        ++m_count;
    }
    // The value before, once more: its drawdown again. After one Add at least.
    void Repeat(std::size_t times = 1)
    {
        m_runs.back().count += times;
        m_count += times;
    }
    // Reorders the stored drawdowns.
    double Quantile();

    struct Run {
        double drawdown;
        std::size_t count;
    };

private:
    static constexpr double kNoMaximum = -9999999999.0;
    std::vector<Run> m_runs;
    std::size_t m_count = 0;
    double m_maximum = kNoMaximum;
    double m_last = 0;
};

class ZRegression {
public:
    // 0 keeps every point; n > 0 keeps the last n.
    explicit ZRegression(int window);

    void AddPoint(double x, double y);
    // The least-squares line through the stored points; returns the quality
    // of the fit (the correlation of the line with the points, 0..1).
    double Compute(double* slope, double* intercept) const;
    bool IsFull() const { return full; }

    int count = 0;
    std::vector<double> xs;
    std::vector<double> ys;
    int capacity;
    int window;
    bool full = false;
};

// The least-squares line through the last `window` points (at most
// kMaxWindow) of day numbers x and y in cents, kept as exact integer sums so
// that each new point costs O(1). Its slope and fit are ZRegression's for
// y / 100, computed from exact sums instead of rounded ones. A full window of
// one y (the days without a position) has slope 0 and fit 1 whatever its x:
// it only stores its points, and the sums are made again from them when a
// point differs.
class ZSlidingRegression {
public:
    // Sums of this many points of 16-bit x and 34-bit y stay inside 64 bits.
    static constexpr int kMaxWindow = 16;

    explicit ZSlidingRegression(int window);

    void AddPoint(std::uint16_t x, std::int64_t cents)
    {
        if (IsFlatAt(cents))
            AddFlatPoint(x);
        else
            AddChangingPoint(x, cents);
    }
    // Whether the window is full of points of this y, so that another one keeps it flat.
    bool IsFlatAt(std::int64_t cents) const { return m_flat == m_window && cents == m_lastY; }
    // AddPoint for a y at which the window is flat.
    void AddFlatPoint(std::uint16_t x)
    {
        m_points[m_oldest].x = x;  // every stored y is this one already
        m_oldest = m_oldest + 1 == m_window ? 0 : m_oldest + 1;
        m_full = true;
    }
    int Window() const { return m_window; }
    // Like ZRegression's: once a point has fallen out of the window.
    bool IsFull() const { return m_full; }
    // The slope of y / 100 over x; returns the quality of the fit as ZRegression does.
    double Compute(double* slope) const
    {
        if (m_flat == m_window) {
            *slope = 0;
            return 1.0;  // a flat line fits
        }
        return ComputeFromSums(slope);
    }

private:
    __extension__ using Int128 = __int128;
    struct Point {
        std::int64_t x;
        std::int64_t y;
    };
    void AddChangingPoint(std::uint16_t x, std::int64_t cents);
    void Account(const Point& point);
    double ComputeFromSums(double* slope) const;

    int m_window;
    int m_count = 0;
    int m_oldest = 0;
    int m_flat = 0;  // the last points of one y, at most the window
    bool m_full = false;
    bool m_sumsStale = false;
    std::int64_t m_lastY = 0;
    Point m_points[kMaxWindow] = {};
    std::int64_t m_sumX = 0;
    std::int64_t m_sumXX = 0;
    std::int64_t m_sumY = 0;
    std::int64_t m_sumXY = 0;
    Int128 m_sumYY = 0;
};

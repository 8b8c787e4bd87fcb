#pragma once
// The helpers of the portfolio measures and charts: a running 5 % quantile of
// drawdowns and a least-squares line over a sliding window.
#include <cstdint>
#include <vector>

// Feeds one value of a series and returns the current quantile; kResetDrawdowns
// starts a new series and returns 0. Process-wide state: one series at a time.
inline constexpr double kResetDrawdowns = -999991234;
double DrawdownQuantile(double value);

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

#pragma once
// The running state of the measures "Performance" and "Gelijkmatigheid" over
// the evaluated days of a portfolio: after each day fed, Value() is the
// measure up to that day. Evaluate gives the value of one date; the chart
// takes it after every day, in one pass.
#include "measures.h"

#include <cstdint>

class ZPerformanceWalk {
public:
    void Add(std::int64_t profit);
    int Value() const;

private:
    static constexpr int kWindow = 10;
    std::int64_t m_window[kWindow] = {};
    int m_held = 0;
    int m_oldest = 0;
    int m_up = 0;
    int m_changes = 0;
    std::int64_t m_last = 0;
};

class ZEvennessWalk {
public:
    void Add(unsigned dayNumber, std::int64_t profit);
    int Value() const;

private:
    ZSlidingRegression m_regression{10};
    double m_sum = 0;
    int m_count = 0;
};

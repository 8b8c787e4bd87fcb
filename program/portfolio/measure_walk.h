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

// Inline: the measures and the chart feed it once a day.
inline void ZPerformanceWalk::Add(std::int64_t profit)
{
    m_last = profit;
    if (m_held == kWindow) {
        const std::int64_t p0 = m_window[m_oldest];
        m_up += p0 < profit;
        m_changes += profit != p0;
        m_window[m_oldest] = profit;
        if (++m_oldest == kWindow)
            m_oldest = 0;
    } else {
        m_window[m_held++] = profit;
    }
}

class ZEvennessWalk {
public:
    void Add(unsigned dayNumber, std::int64_t profit);
    int Value() const;

private:
    ZSlidingRegression m_regression{10};
    double m_sum = 0;
    int m_count = 0;
};

#pragma once
// The running state of the measures "Performance" and "Gelijkmatigheid" over
// the evaluated days of a portfolio: after each day fed, Value() is the
// measure up to that day. Evaluate gives the value of one date; the chart
// takes it after every day, in one pass.
#include "measures.h"

#include <climits>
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

// "Rendement/Risico": the cumulative percentage return over the 5 % quantile
// of its drawdowns. Fed the cash plus position value and the invested capital
// of each day, in cents.
class ZReturnRiskWalk {
public:
    ZReturnRiskWalk();
    void Add(std::int64_t capitalCents, std::int64_t investedCents);
    // Reorders the stored drawdowns: call once, at the end.
    int Value();

private:
    ZDrawdowns& m_drawdowns;
    double m_previousCapital = 0;
    double m_previousProfit = 0;
    double m_cumulative = 0;
    std::int64_t m_previousCents = INT64_MIN;
    std::int64_t m_previousInvested = 0;
};

inline void ZReturnRiskWalk::Add(std::int64_t capitalCents, std::int64_t investedCents)
{
    // A day with the capital and the invested money of the day before adds a
    // zero step (cumulative is never -0, so it stays as it is) and repeats
    // the drawdown before: it costs no division.
    if (capitalCents == m_previousCents && investedCents == m_previousInvested) {
        m_drawdowns.Repeat();
        return;
    }
    const double capital = double(capitalCents) / 100.0;
    const double gain = capital - double(investedCents) / 100.0;
    if (m_previousCapital != 0)
        m_cumulative += (gain - m_previousProfit) * 100 / m_previousCapital;
    m_previousCapital = capital;
    m_previousProfit = gain;
    m_previousCents = capitalCents;
    m_previousInvested = investedCents;
    m_drawdowns.Add(m_cumulative);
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

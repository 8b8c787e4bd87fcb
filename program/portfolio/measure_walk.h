#pragma once
// The running state of the measures "Performance" and "Gelijkmatigheid" over
// the evaluated days of a portfolio: after each day fed, Value() is the
// measure up to that day. Evaluate gives the value of one date; the chart
// takes it after every day, in one pass.
#include "measures.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

// The trading days from first to last, by day number in tradingDays (1 for a
// trading day, 0 for another, as ZCalendar::TradingDayFlags()); last is
// inside it. Still stretches span years: the flags are summed eight at a time.
inline std::size_t TradingDaysBetween(unsigned first, unsigned last, std::span<const std::uint8_t> tradingDays)
{
    if (first > last)
        return 0;
    const std::uint8_t* day = tradingDays.data() + first;
    const std::uint8_t* const end = tradingDays.data() + last + 1;
    std::size_t count = 0;
    for (; end - day >= 8; day += 8) {
        std::uint64_t flags;
        std::memcpy(&flags, day, sizeof flags);
        count += (flags * 0x0101010101010101u) >> 56;  // the sum of the eight bytes
    }
    for (; day < end; ++day)
        count += *day;
    return count;
}

class ZPerformanceWalk {
public:
    void Add(std::int64_t profit);
    // Add(profit) on each trading day from firstDay to lastDay.
    void AddRun(std::int64_t profit, unsigned firstDay, unsigned lastDay, std::span<const std::uint8_t> tradingDays);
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

inline void ZPerformanceWalk::AddRun(std::int64_t profit, unsigned firstDay, unsigned lastDay,
                                     std::span<const std::uint8_t> tradingDays)
{
    // Once the window holds this profit only, a further day changes nothing.
    const std::size_t days = std::min<std::size_t>(TradingDaysBetween(firstDay, lastDay, tradingDays), kWindow);
    for (std::size_t i = 0; i < days; ++i)
        Add(profit);
}

// "Rendement/Risico": the cumulative percentage return over the 5 % quantile
// of its drawdowns. Fed the cash plus position value and the invested capital
// of each day, in cents.
class ZReturnRiskWalk {
public:
    // The drawdowns go into the given store, emptied first: an engine keeps
    // one for all its evaluations, so that none allocates.
    explicit ZReturnRiskWalk(ZDrawdowns& drawdowns);
    void Add(std::int64_t capitalCents, std::int64_t investedCents);
    // Add(capitalCents, investedCents) on each trading day from firstDay to lastDay.
    void AddRun(std::int64_t capitalCents, std::int64_t investedCents, unsigned firstDay, unsigned lastDay,
                std::span<const std::uint8_t> tradingDays);
    // Reorders the stored drawdowns: call once, at the end.
    int Value();

private:
    ZDrawdowns& m_drawdowns;
    double m_previousCapital = 0;
    double m_previousProfit = 0;
    double m_cumulative = 0;
    std::int64_t m_previousCents = INT64_MIN;
    std::int64_t m_previousInvested = 0;
    double m_investedUnits = 0;  // m_previousInvested / 100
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
    // The invested capital changes only with a deposit or withdrawal: divided once.
    if (investedCents != m_previousInvested)
        m_investedUnits = double(investedCents) / 100.0;
    const double gain = capital - m_investedUnits;
    if (m_previousCapital != 0)
        m_cumulative += (gain - m_previousProfit) * 100 / m_previousCapital;
    m_previousCapital = capital;
    m_previousProfit = gain;
    m_previousCents = capitalCents;
    m_previousInvested = investedCents;
    m_drawdowns.Add(m_cumulative);
}

inline void ZReturnRiskWalk::AddRun(std::int64_t capitalCents, std::int64_t investedCents, unsigned firstDay,
                                    unsigned lastDay, std::span<const std::uint8_t> tradingDays)
{
    const std::size_t days = TradingDaysBetween(firstDay, lastDay, tradingDays);
    if (days == 0)
        return;
    Add(capitalCents, investedCents);
    // The days after add zero steps: their drawdown is the first one's.
    if (days > 1)
        m_drawdowns.Repeat(days - 1);
}

class ZEvennessWalk {
public:
    void Add(unsigned dayNumber, std::int64_t profit);
    // Add(day, profit) on each trading day from firstDay to lastDay.
    void AddRun(std::int64_t profit, unsigned firstDay, unsigned lastDay, std::span<const std::uint8_t> tradingDays);
    int Value() const;

private:
    ZSlidingRegression m_regression{10};
    double m_sum = 0;
    int m_count = 0;
};

inline void ZEvennessWalk::AddRun(std::int64_t profit, unsigned firstDay, unsigned lastDay,
                                  std::span<const std::uint8_t> tradingDays)
{
    unsigned day = firstDay;
    for (; day <= lastDay && !m_regression.IsFlatAt(profit); ++day) {
        if (tradingDays[day])
            Add(day, profit);
    }
    if (day > lastDay)
        return;
    // The window stays flat: each day counts with slope 0, and only the
    // window's last day numbers stay for the lines after.
    m_count += static_cast<int>(TradingDaysBetween(day, lastDay, tradingDays));
    std::uint16_t kept[ZSlidingRegression::kMaxWindow];
    int count = 0;
    for (unsigned back = lastDay + 1; back > day && count < m_regression.Window();) {
        if (tradingDays[--back])
            kept[count++] = static_cast<std::uint16_t>(back);
    }
    while (count > 0)
        m_regression.AddFlatPoint(kept[--count]);
}

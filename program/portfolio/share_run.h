#pragma once
// A run of days between two transactions on which a portfolio holds no
// position or whole shares of one stock: every trading day has the same
// cost, cash and invested capital, and its value is the shares times the
// day's close. A back-test keeps its runs as they are and walks them for its
// measure; they are written into the day series only when a day is read.
#include "day_series.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

struct ZShareRun {
    unsigned firstDay = 0;
    unsigned lastDay = 0;
    const ZDaySeries* closes = nullptr;  // null: nothing held
    // 0 <= shares <= ZPortfolio::kMaxShares, which 32 bits hold: a back-test
    // keeps a run per trade, walked at every evaluation, so a run fills half a cache line.
    std::int32_t shares = 0;
    std::int32_t cost = 0;
    std::int32_t cash = 0;
    std::int32_t invested = 0;

    bool Covers(unsigned day) const { return firstDay <= day && day <= lastDay; }
    // The same holding, cost, cash and invested capital.
    bool HoldsAs(const ZShareRun& other) const
    {
        return closes == other.closes && shares == other.shares && cost == other.cost && cash == other.cash &&
               invested == other.invested;
    }
    // The value of the shares on a trading day of the run, held to 32 bits of
    // cents; a day without a close takes the close before it.
    std::int32_t ValueOn(unsigned day) const
    {
        if (!closes)
            return 0;
        std::int32_t close = closes->GetValue(day);
        if (close < 0)
            close = closes->GetValueAtOrBefore(day);
        // Below 2^62: the product needs no saturation before it is held to 32 bits.
        return close > 0 ? std::int32_t(std::min<std::int64_t>(std::int64_t(shares) * close, INT32_MAX)) : 0;
    }
    // Writes the trading days of the run into the series.
    void WriteTo(ZDaySeries& values, ZDaySeries& costs, ZDaySeries& cashes, ZDaySeries& investeds,
                 ZDaySeries& margins) const;
};

// A back-test's runs not yet written into the day series, in day order; a
// later run that starts on the last days of an earlier one holds them.
class ZDeferredRuns {
public:
    bool Empty() const { return m_runs.empty(); }
    const ZShareRun& Newest() const { return m_runs.back(); }
    const std::vector<ZShareRun>& Runs() const { return m_runs; }
    void Clear() { m_runs.clear(); }

    // Whether a run covers a day of firstDay..lastDay.
    bool AnyCovers(unsigned firstDay, unsigned lastDay) const
    {
        return !m_runs.empty() && firstDay <= m_runs.back().lastDay && AnyCoversSlow(firstDay, lastDay);
    }
    // Adds a run, joined to the last one when it goes on with the same holding.
    void Add(const ZShareRun& run);
    // Before a transaction writes the day, the runs give it up; false when
    // the day lies inside a run, which the caller must write out instead.
    bool GiveUpDay(unsigned day);

private:
    bool AnyCoversSlow(unsigned firstDay, unsigned lastDay) const;

    std::vector<ZShareRun> m_runs;
};

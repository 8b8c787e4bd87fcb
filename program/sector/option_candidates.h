#pragma once
// ZOptionCandidates: the option series (expiry, strike in cents) that the
// sector engine may open for one member stock, with the daily upkeep that
// follows the exchange's listings. Expiries are always the 1st of a month.
//
// The upkeep adds five strikes around the price to every listed month on
// every day, and a run walks hundreds of days per stock: per expiry month
// the strikes are kept as runs of neighbouring multiples of the strike step
// they were added with, so that a price that stays among the strikes a
// month already has costs a comparison instead of five ordered inserts.
#include "dated_series.h"

#include <array>
#include <cstdint>
#include <vector>

class ZStock;

class ZOptionCandidates {
public:
    // Month numbers count months: year × 12 + month − 1.
    static int MonthOf(ZDate date) { return date.Year() * 12 + date.Month() - 1; }
    static ZDate FirstOf(int month);

    // The upkeep of the day for the stock's option settings: on the 15th the
    // expiries of this month and earlier go; on the 20th the months of the
    // option cycles are listed; every day each listed month of the coming
    // year gets the strikes around the close (of the day or of one of the
    // four days before it).
    void Update(const ZStock& stock, unsigned day);
    // The same for each day from first to last: the days between the 1st,
    // the 15th and the 20th of a month only look at their close. The range
    // gives what it gave the last time when the candidates, the stock's
    // closes and its option settings are the same again: repeated runs over
    // one period (an optimisation, the advice after a run) skip the walk.
    void Update(const ZStock& stock, unsigned first, unsigned last);

    // A single candidate; the expiry's month counts.
    void Add(ZDate expiry, int strike);
    // The strikes of the month in ascending order.
    std::vector<int> Strikes(int month) const;
    // Every candidate, by expiry and then strike.
    ZDatedSeries List() const;

private:
    // Multiples first..last of a step, inclusive.
    struct Run {
        int first;
        int last;
        bool operator==(const Run&) const = default;
    };
    struct Grid {
        int step;
        std::vector<Run> runs;  // ascending, neither overlapping nor touching
        bool operator==(const Grid&) const = default;
    };
    struct Month {
        int month;
        std::vector<Grid> grids;
        bool operator==(const Month&) const = default;
    };
    // The strikes the days of this month have added around their closes
    // since the last listing, on the far months' grid and on the near
    // months': every listed month holds them, so a day whose strikes are
    // among them adds nothing.
    struct Applied {
        int month = -1;
        Grid far{0, {}};
        Grid near{0, {}};
        int base = 0;  // the last day's
    };

    // A range upkeep with what it read and what it left: the candidates
    // before and after, and the closes from four days before the range (the
    // look-back for a close).
    struct RangeMemo {
        unsigned first = 1;
        unsigned last = 0;
        std::array<std::int16_t, 8> settings{};
        std::vector<std::int32_t> closes;
        std::vector<Month> before;
        std::vector<Month> after;

        bool Repeats(const ZStock& stock, unsigned from, unsigned to, const std::vector<Month>& months) const;
    };
    static std::array<std::int16_t, 8> OptionSettings(const ZStock& stock);
    static unsigned LookBackStart(unsigned first) { return first >= 4 ? first - 4 : 0; }

    void UpdateRange(const ZStock& stock, unsigned first, unsigned last);
    // The day's upkeep on its date; the stock has a strike step and closes.
    void UpdateOn(const ZStock& stock, unsigned day, ZDate date);
    const Month* FindMonth(int month) const;
    // The month, listed empty when it was not.
    Month& MonthAt(int month);
    // base + i × step for i = −2..2, those above 0; base is a multiple of step.
    // A month is listed only when it gets a strike.
    void AddAround(int month, int base, int step);
    static Run Around(int base, int step);
    static void AddMultiples(Month& month, int step, Run multiples);
    static void AddRun(Grid& grid, int first, int last);
    static bool Contains(const Grid& grid, Run multiples);
    void RemoveBefore(int month);

    std::vector<Month> m_months;  // ascending
    Applied m_applied;
    // A run's preparation and simulation ranges.
    std::array<RangeMemo, 2> m_memos;
    std::size_t m_nextMemo = 0;
};

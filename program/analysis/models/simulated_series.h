#pragma once
// ZSimulatedSeriesList: the option series that an exchange would have listed
// for one stock, day by day over its whole history, simulated from the
// stock's option settings (first and second terms, start month, strike step)
// and its closes. Built once per stock and settings by one walk over every
// calendar day up to today; a model asks it which strikes of a month were
// listed before a given day. A month's strikes only ever grow, so that
// answer does not depend on when the month left the list.
#include "date.h"

#include <cstdint>
#include <vector>

class ZStock;

class ZSimulatedSeriesList {
public:
    // Whether a stock's settings allow a simulation: a strike step above 0.
    static bool CanSimulate(const ZStock& stock) { return StrikeStepOf(stock) > 0; }
    static int StrikeStepOf(const ZStock& stock);

    // Walks 1996-03-01 .. today for stock; an empty list when it cannot be simulated.
    void Build(const ZStock& stock);
    bool IsBuiltFor(const ZStock& stock) const;

    // The listed strike of month (first day of the month) nearest to price,
    // among the strikes listed before day beforeDay; the lower one wins a tie.
    // 0 when the month held none.
    int NearestStrike(ZDate month, unsigned beforeDay, int price) const;
    // The strikes of the month listed before beforeDay, ascending.
    std::vector<int> StrikesOf(ZDate month, unsigned beforeDay) const;

private:
    struct Strike {
        std::int32_t strike;
        std::uint16_t firstDay;  // the day number on which it was first listed
    };
    struct Month {
        std::vector<Strike> strikes;  // ascending
        bool listed = false;          // still in the exchange's list
    };
    struct Settings {
        const ZStock* stock = nullptr;
        int strikeStep = 0;
        std::int16_t firstTerms[3] = {};
        std::int16_t secondTerms[3] = {};
        std::int16_t startMonth = 0;
        unsigned today = 0;
        bool operator==(const Settings&) const = default;
    };
    static Settings SettingsOf(const ZStock& stock);

    // One calendar day of the walk.
    void UpdateDay(const ZStock& stock, ZDate date, unsigned day);
    void AddFive(int monthIndex, int base, int step, unsigned day);
    Month* MonthAt(int monthIndex);
    const Month* MonthAt(int monthIndex) const;
    static int MonthIndex(int year, int month) { return (year - ZDate::kFirstYear) * 12 + month - 1; }

    Settings m_settings;
    std::vector<Month> m_months;  // by month index from January 1996
};

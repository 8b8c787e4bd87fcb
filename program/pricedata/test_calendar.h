#pragma once
// Test helpers: a calendar whose today is fixed on a manual clock.
#include "clock.h"
#include "date.h"

#include <ctime>

namespace pricedata_testing {

inline std::time_t LocalTime(int year, int month, int day, int hour = 12, int minute = 0)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

inline ZDate MakeDate(int year, int month, int day)
{
    return ZDate().Set(year, month, day, false);
}

// Today of every test: the tables reach up to 2033-12-16.
inline ZDate FixedToday()
{
    return MakeDate(2026, 12, 17);
}

inline ZManualClock& TestClock()
{
    static ZManualClock clock(LocalTime(2026, 12, 17, 14, 35));
    return clock;
}

// Builds the calendar (once per process) with today fixed at FixedToday().
inline void InitTestCalendar()
{
    ZCalendar::UseClock(TestClock());
    TestClock().SetNow(LocalTime(2026, 12, 17, 14, 35));
    ZCalendar::Init();
}

} // namespace pricedata_testing

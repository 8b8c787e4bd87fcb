#pragma once
// How the calendar's tables are built, apart from the calendar that holds
// them, so that a build for any today can be checked.
#include "date.h"

#include <array>
#include <cstdint>
#include <vector>

namespace calendar_tables {

struct Days {
    std::vector<ZDate> dates;            // date of each day number
    std::vector<std::uint8_t> trading;   // 1 for a trading day
};
using DayNumbers = std::array<std::uint16_t, 1 << 16>;

// The days from 1996-03-01 up to the day before today's date seven years on
// (at most up to 2117-12-31), and the day number of every 16 bits at their
// sort key: 0 for the null date, a zero field and dates before 1996-03-01;
// a date that does not exist takes the day that follows it; a month past 12
// counts as 31 December; dates past the days take the last day.
void Build(ZDate today, Days& days, DayNumbers& numbers);

} // namespace calendar_tables

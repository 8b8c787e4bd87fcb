/*
 * Runs the three step functions through one table of start and expected dates, covering weekends,
 * holidays and both ends of the calendar. The fixture sets up the test calendar before the table
 * is walked, since the expected days depend on its holidays and its today.
 */
#include "working_date.h"

#include "test_calendar.h"

#include <gtest/gtest.h>

using namespace pricedata_testing;

class WorkingDate : public ::testing::Test {
protected:
    void SetUp() override { InitTestCalendar(); }
};

TEST_F(WorkingDate, StepsOverWeekendsHolidaysAndStopsAtTheEnds)
{
    // Today of the tests is Thursday 2026-12-17.
    const struct {
        // A function pointer lets one loop serve all three steps. From 2025-12-26,
        // PreviousTradingDay lands on the 25th, finds it closed and goes on to the 24th.
        ZDate (*step)(ZDate);
        ZDate from;
        ZDate expected;
    } cases[] = {
        {TradingDayAtOrBefore, MakeDate(2026, 12, 12), MakeDate(2026, 12, 11)},  // Saturday -> Friday
        {TradingDayAtOrBefore, MakeDate(2026, 12, 14), MakeDate(2026, 12, 14)},  // Monday stays
        {TradingDayAtOrBefore, MakeDate(2024, 1, 1), MakeDate(2023, 12, 29)},    // New Year -> Friday before
        {PreviousTradingDay, MakeDate(2026, 12, 14), MakeDate(2026, 12, 11)},    // Monday -> Friday
        {PreviousTradingDay, MakeDate(2025, 12, 26), MakeDate(2025, 12, 24)},    // over Christmas
        {PreviousTradingDay, MakeDate(1996, 3, 1), MakeDate(1996, 3, 1)},        // the first day
        {NextTradingDay, MakeDate(2026, 12, 11), MakeDate(2026, 12, 14)},        // Friday -> Monday
        {NextTradingDay, MakeDate(2026, 12, 17), MakeDate(2026, 12, 17)},        // today stays
        {NextTradingDay, MakeDate(2026, 12, 16), MakeDate(2026, 12, 17)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.step(c.from).Format(), c.expected.Format()) << c.from.Format();
}

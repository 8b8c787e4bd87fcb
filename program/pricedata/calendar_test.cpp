/*
 * Checks the calendar's day numbers, trading days, clamping and today against answers reached by
 * other routes. One test walks the whole calendar beside std::chrono, and another compares the
 * table builder with a slower reference build for several values of today. The rest pin down edge
 * cases: damaged bit patterns, dates beyond the tables, holidays and a second Init. Tests on the
 * fixture share the calendar's static state, which its set-up prepares before each of them; the
 * builder's test passes in tables of its own.
 */
#include "date.h"

#include "calendar_tables.h"
#include "test_calendar.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace pricedata_testing;
using namespace std::chrono;

namespace {

class ZCalendarTest : public ::testing::Test {
protected:
    void SetUp() override { InitTestCalendar(); }
};

ZDate FromCivil(const year_month_day& ymd)
{
    return MakeDate(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
}

// The expected table comes from the standard library's civil calendar, not
// from the calendar's own date arithmetic.
TEST_F(ZCalendarTest, EveryDayAgreesWithTheCivilCalendar)
{
    const sys_days first = 1996y / March / 1;
    const sys_days end = 2033y / December / 17;  // today's date seven years on
    // A wrong count ends the test here, since the loop below takes its bound from the same
    // DayCount. From 1996-03-01 up to but not including 2033-12-17 there are 13805 days, numbered
    // 0 to 13804.
    ASSERT_EQ(ZCalendar::DayCount(), (end - first).count());

    for (int number = 0; number < ZCalendar::DayCount(); ++number) {
        const sys_days day = first + days(number);
        const year_month_day ymd(day);
        const ZDate expected = FromCivil(ymd);
        ASSERT_EQ(*ZCalendar::GetDate(number), expected) << number;
        ASSERT_EQ(expected.GetDayNumber(), number) << expected.Format();

        const weekday wd(day);
        const bool holiday =
            (ymd.month() == January && ymd.day() == 1d) || (ymd.month() == December && ymd.day() == 25d);
        const bool trading = wd != Saturday && wd != Sunday && !holiday;
        ASSERT_EQ(expected.IsTradingDay(), trading) << expected.Format();
        // IsWorkday works out the weekday from the date itself and reads no table, so this checks
        // the rule separately from the stored days.
        ASSERT_EQ(ZCalendar::IsWorkday(&expected), trading) << expected.Format();
    }
}

// The tables as they were built before, slot by slot and date by date: the
// reference that a faster build must match for every today.
void ReferenceTables(ZDate today, calendar_tables::Days& days, calendar_tables::DayNumbers& numbers)
{
    const int endYear = today.Year() + 7;
    const ZDate end = endYear <= ZDate::kLastYear ? ZDate().Set(endYear, today.Month(), today.Day(), false)
                                                  : ZDate().Set(ZDate::kLastYear, 12, 31, false);
    const int years = end.Year() - (ZDate::kFirstYear - 1);
    // Every month gets 31 slots, whatever its length, so dates that do not exist have a slot too.
    // Day and month must not be 0, or the subtraction would land in an earlier slot; the loop over
    // all bit patterns tests for that first.
    const auto slotOf = [](ZDate date) {
        return unsigned((date.Year() - ZDate::kFirstYear) * ZCalendar::kSlotsPerYear + (date.Month() - 1) * 31 +
                        (date.Day() - 1));
    };
    // No day number can be 0xffff: even 122 years of 366 days make only 44652.
    constexpr std::uint16_t unfilled = 0xffff;
    std::vector<std::uint16_t> slots(years * ZCalendar::kSlotsPerYear, unfilled);
    std::uint16_t number = 0;
    for (ZDate date = MakeDate(ZDate::kFirstYear, 3, 1); date < end; date.AddDay(), ++number) {
        days.dates.push_back(date);
        days.trading.push_back(ZCalendar::IsWorkday(&date) ? 1 : 0);
        slots[slotOf(date)] = number;
    }
    const std::uint16_t lastDay = number - 1;
    // Going backwards, each empty slot takes the number of the next real day. The slot of 31 April
    // 2003 gets the number of 1 May, those of January and February 1996 get 0, and those after the
    // last day get lastDay.
    std::uint16_t next = lastDay;
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot)
        next = *slot == unfilled ? (*slot = next) : *slot;
    for (unsigned bits = 0; bits < numbers.size(); ++bits) {
        ZDate date = ZDate::FromBits(static_cast<std::uint16_t>(bits));
        // The key is taken before a month past 12 is changed below, so the value lands at the key
        // of the original bits.
        const unsigned key = date.SortKey();
        std::uint16_t value = 0;
        if (date.Day() != 0 && date.Month() != 0 && date.Year() >= ZDate::kFirstYear) {
            // Keeps the year in the low seven bits and puts month 12 and day 31 in the fields
            // above it.
            if (date.Month() > 12)
                date = ZDate::FromBits(static_cast<std::uint16_t>((bits & 0x7f) | 12 << 7 | 31 << 11));
            const unsigned slot = slotOf(date);
            value = slot < slots.size() ? slots[slot] : lastDay;
        }
        numbers[key] = value;
    }
}

// The reference fills slots and searches backwards, while Build works from month starts, so a slip
// in either one shows up as a difference. In the 2095 case the days include 29 February 2100; both
// sides must give it the weekday of 1 March, a Monday.
TEST(CalendarTables, MatchTheSlotBySlotBuildForEveryToday)
{
    const ZDate todays[] = {
        FixedToday(),
        MakeDate(1996, 3, 1),
        MakeDate(2028, 2, 29),   // seven years on is a day that does not exist
        MakeDate(2026, 12, 31),
        MakeDate(2095, 3, 1),    // the days pass 2100, which day steps take as a leap year
        MakeDate(2112, 5, 5),    // seven years on is past the last year
    };
    for (const ZDate today : todays) {
        calendar_tables::Days expectedDays;
        // Each table takes 128 KiB, so both live on the heap and not on the test's stack.
        auto expectedNumbers = std::make_unique<calendar_tables::DayNumbers>();
        ReferenceTables(today, expectedDays, *expectedNumbers);
        calendar_tables::Days days;
        auto numbers = std::make_unique<calendar_tables::DayNumbers>();
        calendar_tables::Build(today, days, *numbers);
        EXPECT_EQ(days.dates, expectedDays.dates) << today.Format();
        EXPECT_EQ(days.trading, expectedDays.trading) << today.Format();
        for (unsigned key = 0; key < numbers->size(); ++key)
            ASSERT_EQ((*numbers)[key], (*expectedNumbers)[key]) << today.Format() << " sort key " << key;
    }
}

TEST_F(ZCalendarTest, DayNumbers)
{
    EXPECT_EQ(MakeDate(1996, 3, 1).GetDayNumber(), 0);
    EXPECT_EQ(MakeDate(1996, 3, 2).GetDayNumber(), 1);
    // 365 and not 366, because 29 February 1996 lies before day 0.
    EXPECT_EQ(MakeDate(1997, 3, 1).GetDayNumber(), 365);
    EXPECT_EQ(MakeDate(1996, 2, 20).GetDayNumber(), 0);
    EXPECT_EQ(ZDate().GetDayNumber(), 0);
}

// Tries all 65536 values a date can hold, since a day number serves as an index and must not pass
// the last day. IsTradingDay is called just to show that it copes with each value; its answer is
// not judged in the loop.
TEST_F(ZCalendarTest, DamagedDatesStayInsideTheTables)
{
    const auto lastDay = static_cast<std::uint16_t>(ZCalendar::DayCount() - 1);
    for (unsigned bits = 0; bits <= 0xffff; ++bits) {
        const ZDate date = ZDate::FromBits(static_cast<std::uint16_t>(bits));
        ASSERT_LE(date.GetDayNumber(), lastDay) << bits;
        (void)date.IsTradingDay();
    }

    // Packs the fields without any check, so that months 0 and 13 to 15 and day 0 can be made.
    const auto bitsOf = [](int year, int month, int day) {
        return ZDate::FromBits(static_cast<std::uint16_t>((year - 1990) | month << 7 | day << 11));
    };
    EXPECT_EQ(bitsOf(2003, 13, 5).GetDayNumber(), MakeDate(2003, 12, 31).GetDayNumber());
    EXPECT_EQ(bitsOf(2003, 15, 31).GetDayNumber(), MakeDate(2003, 12, 31).GetDayNumber());
    EXPECT_EQ(bitsOf(2003, 0, 5).GetDayNumber(), 0);
    EXPECT_EQ(bitsOf(2003, 5, 0).GetDayNumber(), 0);
    EXPECT_EQ(bitsOf(2117, 1, 1).GetDayNumber(), lastDay);
    EXPECT_EQ(bitsOf(2033, 12, 17).GetDayNumber(), lastDay);  // the first day past the calendar
    EXPECT_EQ(MakeDate(2003, 4, 31).GetDayNumber(), MakeDate(2003, 5, 1).GetDayNumber());
    EXPECT_EQ(MakeDate(2003, 2, 30).GetDayNumber(), MakeDate(2003, 3, 1).GetDayNumber());

    EXPECT_FALSE(bitsOf(2003, 0, 5).IsTradingDay());
    EXPECT_FALSE(bitsOf(2003, 5, 0).IsTradingDay());
    EXPECT_FALSE(MakeDate(1996, 2, 20).IsTradingDay());
}

// Past the tables the day number stays at the last day, 2033-12-16, which is a Friday. Taking that
// day's answer would make Saturday the 17th a trading day, so these dates have to be judged by
// their own weekday and holiday.
TEST_F(ZCalendarTest, DatesPastTheCalendarFollowTheRule)
{
    EXPECT_FALSE(MakeDate(2033, 12, 17).IsTradingDay());  // a Saturday, the first day past the tables
    EXPECT_TRUE(MakeDate(2033, 12, 19).IsTradingDay());
    EXPECT_FALSE(MakeDate(2040, 1, 7).IsTradingDay());    // a Saturday
    EXPECT_TRUE(MakeDate(2040, 1, 9).IsTradingDay());
    EXPECT_FALSE(MakeDate(2040, 12, 25).IsTradingDay());
}

TEST_F(ZCalendarTest, HolidaysAreNewYearAndChristmasOnly)
{
    EXPECT_FALSE(MakeDate(2004, 1, 1).IsTradingDay());    // a Thursday
    EXPECT_FALSE(MakeDate(2003, 12, 25).IsTradingDay());  // a Thursday
    EXPECT_TRUE(MakeDate(2003, 12, 26).IsTradingDay());
    EXPECT_TRUE(MakeDate(2004, 4, 12).IsTradingDay());    // Easter Monday
    EXPECT_FALSE(MakeDate(2004, 4, 10).IsTradingDay());   // a Saturday
    EXPECT_FALSE(ZCalendar::IsWorkday(nullptr));
}

TEST_F(ZCalendarTest, GetDateClampsToTheCalendar)
{
    EXPECT_EQ(*ZCalendar::GetDate(-5), MakeDate(1996, 3, 1));
    EXPECT_EQ(*ZCalendar::GetDate(1000000), MakeDate(2033, 12, 16));
}

// Init builds the tables only while they are empty, but publishes today on each call. The number
// of days therefore stays the same when the clock moves to 2027, and a clock set to 1990 gives the
// first day of the calendar.
TEST_F(ZCalendarTest, SecondInitMovesTodayButKeepsTheTables)
{
    const int days = ZCalendar::DayCount();
    TestClock().SetNow(LocalTime(2027, 2, 1, 9, 0));
    ZCalendar::Init();
    EXPECT_EQ(ZCalendar::Today(), MakeDate(2027, 2, 1));
    EXPECT_EQ(ZCalendar::DayCount(), days);

    TestClock().SetNow(LocalTime(1990, 5, 1));
    ZCalendar::Init();
    EXPECT_EQ(ZCalendar::Today(), MakeDate(1996, 3, 1));
    // Today is static state that outlives this test, so the set-up runs again after the clock was
    // moved.
    InitTestCalendar();
}

} // namespace

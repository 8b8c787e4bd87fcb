/*
 * Pins down ZDate: its packed bits and stored bytes, conversion from and to text and time values,
 * ordering, and stepping by days and months. Several tests are tables of inputs and expected text,
 * with Text making a null result comparable too. MakeDate has to keep a day such as 30 February as
 * given, because some cases start from one. Only the NextDay test sets up the test calendar, as
 * its result depends on today.
 */
#include "date.h"

#include "archive.h"
#include "test_calendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

using namespace pricedata_testing;

namespace {

// Gives the null date a word of its own, which no eight-digit date text can equal.
std::string Text(ZDate date)
{
    return date.IsNull() ? "null" : date.Format();
}

TEST(ZDate, BitLayoutIsYearMonthDayFromTheLowestBit)
{
    const ZDate date = MakeDate(2004, 3, 7);
    EXPECT_EQ(date.Bits(), (2004 - 1990) | (3 << 7) | (7 << 11));
    EXPECT_EQ(ZDate::FromBits(date.Bits()), date);
    EXPECT_TRUE(ZDate().IsNull());

    Archive out;
    WriteDate(out, date);
    // 14 + 3 * 128 + 7 * 2048 is 14734, or 0x398e, and the archive holds the low byte first.
    ASSERT_EQ(out.bytes(), (std::vector<std::uint8_t>{0x8e, 0x39}));
    Archive in(out.bytes());
    EXPECT_EQ(ReadDate(in), date);
}

TEST(ZDate, SetValidatesAndNormalises)
{
    struct Case {
        int year, month, day;
        bool normalise;
        const char* expected;
    };
    // Year 2117 is offset 127, the most seven bits hold, so 2118 gives null. 10 February 1996 has
    // a valid year but lies before day number 0: normalising lifts it to 1 March, and without
    // normalising it is stored as given, as is 31 April 2003.
    const Case cases[] = {
        {1996, 2, 10, true, "19960301"},  {1996, 2, 10, false, "19960210"}, {2001, 2, 29, true, "20010301"},
        {2000, 2, 30, true, "20000229"},  {2000, 2, 29, true, "20000229"},  {2100, 2, 29, true, "21000301"},
        {2003, 4, 31, true, "20030501"},  {2003, 4, 29, true, "20030429"},  {2003, 4, 30, true, "20030430"},
        {2003, 4, 31, false, "20030431"}, {2003, 12, 31, true, "20031231"}, {2003, 13, 1, false, "null"},
        {2003, 0, 1, false, "null"},      {1995, 5, 1, false, "null"},      {2003, 5, 0, false, "20030501"},
        {2003, 5, 32, false, "20030501"}, {2117, 12, 31, true, "21171231"}, {2118, 1, 1, false, "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(ZDate().Set(c.year, c.month, c.day, c.normalise)), c.expected)
            << c.year << "-" << c.month << "-" << c.day << " normalise " << c.normalise;
    }
}

TEST(ZDate, ParseReadsYyyymmddAndRollsPastTheMonthEnd)
{
    // 30 February 2003 is two days past the 28th and becomes 2 March; in leap year 2000 it is one
    // day past and becomes 1 March. An earlier date in 1996 is raised to 1 March, and text after
    // the eighth character is ignored.
    const std::pair<const char*, const char*> cases[] = {
        {"20040307", "20040307"}, {"19960115", "19960301"}, {"21010101", "null"},     {"2003", "null"},
        {"20030230", "20030302"}, {"19990230", "19990302"}, {"19990431", "19990501"}, {"20000230", "20000301"},
        {"21000229", "21000301"}, {"1999ab01", "null"},     {"19991300", "null"},     {"20031232", "null"},
        {"20040307xyz", "20040307"}, {"", "null"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Text(ZDate().Parse(text)), expected) << text;
    EXPECT_TRUE(ZDate().Parse(nullptr).IsNull());
}

TEST(ZDate, DateTextIsOnlyAFormattedDate)
{
    // 20230229 and 19960115 parse to other dates than they spell, so they are refused. 19900000
    // spells the fields of the null date, year offset 0 with month and day 0, and is refused as
    // well.
    const std::pair<const char*, bool> cases[] = {
        {"20040307", true},  {"19960301", true},  {"20240229", true},   {"20230229", false}, {"19960115", false},
        {"19900000", false}, {"00000000", false}, {"2004037", false},   {"200403071", false}, {"", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(IsDateText(text), expected) << text;
}

TEST(ZDate, FormatThenParseGivesEveryDateBack)
{
    EXPECT_EQ(MakeDate(2004, 3, 7).Format(), "20040307");
    // Day stepping takes 2100 as a leap year, so the walk ends before it.
    for (ZDate date = MakeDate(1996, 3, 1); date < MakeDate(2100, 1, 1); date.AddDay())
        ASSERT_EQ(ZDate().Parse(date.Format().c_str()), date) << date.Format();
}

TEST(ZDate, FormatPatternFollowsTheLettersRuns)
{
    const ZDate date = MakeDate(2004, 3, 7);
    EXPECT_EQ(date.FormatPattern("dd-MMM-jj", 0), "07-MRT-04");
    EXPECT_EQ(date.FormatPattern("dd-MMM-jj", 1), "07-MAR-04");
    EXPECT_EQ(date.FormatPattern("d/m/jjjj", 0), "7/3/2004");
    EXPECT_EQ(date.FormatPattern("ddd.mmmm.jjj", 0), "07.03.04");
    EXPECT_EQ(MakeDate(2004, 10, 17).FormatPattern("MMM d, jjjj", 0), "OKT 17, 2004");
    EXPECT_EQ(date.FormatPattern("x", 0), "x");
    // Month 13 fits the four-bit field but has no name, so the pattern yields nothing.
    EXPECT_EQ(ZDate::FromBits(static_cast<std::uint16_t>(14 | 13 << 7 | 1 << 11)).FormatPattern("MMM", 0), "");
    EXPECT_EQ(date.FormatPattern(nullptr, 0), "");
}

TEST(ZDate, MonthNames)
{
    EXPECT_STREQ(MonthName(MonthNames::DutchShort, 5), "MEI");
    EXPECT_STREQ(MonthName(MonthNames::EnglishShort, 10), "OCT");
    EXPECT_STREQ(MonthName(MonthNames::DutchFull, 3), "MAART");
    EXPECT_STREQ(MonthName(MonthNames::DutchFull, 0), "");
    EXPECT_STREQ(MonthName(MonthNames::DutchFull, 13), "");
}

TEST(ZDate, OrderIsByYearThenMonthThenDay)
{
    // Compared as raw bits this pair would come out reversed, 65037 against 2190, because the day
    // sits highest. The sort keys are 7071 and 7201.
    EXPECT_LT(MakeDate(2003, 12, 31), MakeDate(2004, 1, 1));
    EXPECT_LT(MakeDate(2004, 1, 31), MakeDate(2004, 2, 1));
    EXPECT_LT(MakeDate(2004, 2, 1), MakeDate(2004, 2, 2));
    EXPECT_FALSE(MakeDate(2004, 2, 2) < MakeDate(2004, 2, 2));
    EXPECT_NE(MakeDate(2004, 2, 2), MakeDate(2004, 2, 3));
}

// Every 16 bits, valid or damaged (month 0 or 13-15, day 0), order as the
// calendar's year, month and day: sorted that way, each is less than the next.
TEST(ZDate, OrderHoldsForEveryBitPattern)
{
    std::vector<ZDate> dates;
    // The counter is wider than 16 bits; a 16-bit one would wrap to 0 after 0xffff and the loop
    // would not end.
    for (unsigned bits = 0; bits <= 0xffff; ++bits)
        dates.push_back(ZDate::FromBits(static_cast<std::uint16_t>(bits)));
    // Built from the field accessors and not from SortKey, so the expected order is independent of
    // the comparison under test. The three fields cover all 16 bits, so no two patterns tie.
    const auto calendarKey = [](ZDate d) { return std::tuple(d.Year(), d.Month(), d.Day()); };
    std::ranges::sort(dates, {}, calendarKey);
    for (std::size_t i = 1; i < dates.size(); ++i) {
        ASSERT_TRUE(dates[i - 1] < dates[i]) << dates[i - 1].Bits() << " " << dates[i].Bits();
        ASSERT_FALSE(dates[i] < dates[i - 1]) << dates[i - 1].Bits() << " " << dates[i].Bits();
    }
    EXPECT_FALSE(dates[7] < dates[7]);
}

TEST(ZDate, StepsByDaysAndMonths)
{
    struct Case {
        ZDate from;
        void (*step)(ZDate&);
        const char* expected;
    };
    const auto prevDay = [](ZDate& d) { d.PrevDay(); };
    const auto addDay = [](ZDate& d) { d.AddDay(); };
    const auto prevMonth = [](ZDate& d) { d.PrevMonth(); };
    const auto nextMonth = [](ZDate& d) { d.NextMonth(); };
    // Month steps shorten the day to fit the target month, so 31 January 2004 gives 29 February.
    // From a day past its month's end, such as 30 February 2003, AddDay goes to the first of the
    // next month. At the end of 2117 both forward steps leave the date unchanged.
    const Case cases[] = {
        {MakeDate(2004, 3, 1), prevDay, "20040229"},    {MakeDate(2003, 3, 1), prevDay, "20030228"},
        {MakeDate(2003, 1, 1), prevDay, "20021231"},    {MakeDate(2003, 5, 1), prevDay, "20030430"},
        {MakeDate(2004, 2, 28), addDay, "20040229"},    {MakeDate(2003, 2, 28), addDay, "20030301"},
        {MakeDate(2003, 4, 30), addDay, "20030501"},    {MakeDate(2003, 12, 31), addDay, "20040101"},
        {MakeDate(2003, 2, 30), addDay, "20030301"},    {MakeDate(2117, 12, 31), addDay, "21171231"},
        {MakeDate(2004, 1, 31), nextMonth, "20040229"}, {MakeDate(2003, 12, 15), nextMonth, "20040115"},
        {MakeDate(2003, 5, 31), prevMonth, "20030430"}, {MakeDate(2004, 1, 10), prevMonth, "20031210"},
        {MakeDate(2003, 3, 31), prevMonth, "20030228"}, {MakeDate(2117, 12, 5), nextMonth, "21171205"},
    };
    for (const Case& c : cases) {
        ZDate date = c.from;
        c.step(date);
        EXPECT_EQ(Text(date), c.expected) << "from " << c.from.Format();
    }
}

TEST(ZDate, PrevDayStopsAtTheFirstDay)
{
    ZDate first = MakeDate(1996, 3, 1);
    EXPECT_EQ(first.PrevDay(), 1);
    EXPECT_EQ(first, MakeDate(1996, 3, 1));

    ZDate before = MakeDate(1996, 2, 10);  // stored without normalising; must not walk into the 1990s
    EXPECT_EQ(before.PrevDay(), 1);
    ZDate null;
    EXPECT_EQ(null.PrevDay(), 1);
    EXPECT_TRUE(null.IsNull());

    ZDate second = MakeDate(1996, 3, 2);
    EXPECT_EQ(second.PrevDay(), 0);
    EXPECT_EQ(second, first);
}

TEST(ZDate, NextDayStopsAtToday)
{
    // NextDay stops at the calendar's today, so that has to be fixed first; the steps below place
    // it at 17 December 2026.
    InitTestCalendar();
    ZDate today;
    today.SetToday();
    ASSERT_EQ(today, FixedToday());
    EXPECT_EQ(today.NextDay(), 1);
    EXPECT_EQ(today, FixedToday());

    ZDate null;
    EXPECT_EQ(null.NextDay(), 1);
    EXPECT_TRUE(null.IsNull());

    ZDate yesterday = MakeDate(2026, 12, 16);
    EXPECT_EQ(yesterday.NextDay(), 0);
    EXPECT_EQ(yesterday, FixedToday());

    ZDate pastToday = FixedToday();
    pastToday.AddDay();
    EXPECT_EQ(pastToday, MakeDate(2026, 12, 18));
}

TEST(ZDate, TimeValuesAreLocalNoon)
{
    // Times outside the supported range move to its nearest end, even 29 February 1996, which is
    // just one day short.
    EXPECT_EQ(ZDate().SetTime(LocalTime(1995, 6, 15)), MakeDate(1996, 3, 1));
    EXPECT_EQ(ZDate().SetTime(LocalTime(1996, 2, 29)), MakeDate(1996, 3, 1));
    EXPECT_EQ(ZDate().SetTime(LocalTime(2004, 3, 7, 0, 1)), MakeDate(2004, 3, 7));
    EXPECT_EQ(ZDate().SetTime(LocalTime(2004, 3, 7, 23, 59)), MakeDate(2004, 3, 7));
    EXPECT_EQ(ZDate().SetTime(LocalTime(2200, 1, 1)), MakeDate(2117, 12, 31));

    const ZDate date = MakeDate(2004, 3, 7);
    EXPECT_EQ(date.GetTime(), LocalTime(2004, 3, 7, 12, 0));
    EXPECT_EQ(ZDate().SetTime(date.GetTime()), date);
}

} // namespace

/*
 * Checks a series of values by day number against a fixed test calendar: how its window of days
 * grows and shrinks, how the searches back and forward move the caller's date, and how the stored
 * form is written and read. The loading tests fill one Archive, build a second from its bytes and
 * serialize from that. A load has a quick pass for ascending pairs and a slower one that sets pair
 * by pair, and the results are held against plain SetValue calls. The fixture sets up the calendar
 * before each test, because dates get their day numbers from it.
 */
#include "day_series.h"

#include "archive.h"
#include "series_storage.h"
#include "test_calendar.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pricedata_testing;

namespace {

class ZDaySeriesTest : public ::testing::Test {
protected:
    void SetUp() override { InitTestCalendar(); }

    // Both ends are inclusive. On an empty series the last day is one less than the first, which
    // for first day 0 wraps around to 4294967295, so callers compare windows of series that hold
    // days.
    static std::pair<unsigned, unsigned> Window(const ZDaySeries& series)
    {
        return {series.GetFirstDay(), series.GetLastDay()};
    }
    static unsigned DayOf(int year, int month, int day) { return MakeDate(year, month, day).GetDayNumber(); }
};

TEST_F(ZDaySeriesTest, WindowGrowsByWholeSteps)
{
    ZDaySeries series;
    EXPECT_EQ(series.GetDayCount(), 0);
    // The first value fixes the start of the window at its own day, not at a multiple of 100, and
    // opens one step from there.
    series.SetValue(500, 10);
    EXPECT_EQ(Window(series), std::make_pair(500u, 599u));
    // Day 450 lies 50 before the window: 50 / 100 + 1 gives one step, so the first day moves from
    // 500 to 400.
    series.SetValue(450, 11);
    EXPECT_EQ(Window(series), std::make_pair(400u, 599u));
    // The distance is 400 - 300 = 100, and 100 / 100 + 1 makes two steps, hence 200 and not 300.
    // Loading has to arrive at the same windows, so this rounding is part of the behaviour.
    series.SetValue(300, 12);  // one step more than needed
    EXPECT_EQ(Window(series), std::make_pair(200u, 599u));
    EXPECT_EQ(series.GetDayCount(), 400);
    EXPECT_EQ(series.GetValue(500), 10);
    EXPECT_EQ(series.GetValue(450), 11);
    EXPECT_EQ(series.GetValue(300), 12);
    EXPECT_EQ(series.GetValue(301), -1);

    // In the first case 549 lies 300 past day 249, which adds four steps and gives 150..649. Day
    // 40 then asks for 200 days in front, more than the 150 there are, so the window starts at 0.
    // For day 700 the distance from 599 is 101, which makes two steps; for 600 it is 1, which
    // makes one.
    struct Case {
        unsigned first, setFirst, day;
        std::pair<unsigned, unsigned> expected;
    };
    // Each case builds the window first..last from two values, then sets day.
    const Case cases[] = {
        {150, 549, 40, {0, 649}},    // never below day 0
        {500, 500, 700, {500, 799}},
        {500, 500, 600, {500, 699}},
        {500, 500, 599, {500, 599}},
    };
    for (const Case& c : cases) {
        ZDaySeries grown;
        grown.SetValue(c.first, 1);
        grown.SetValue(c.setFirst, 1);
        grown.SetValue(c.day, 7);
        EXPECT_EQ(Window(grown), c.expected) << c.day;
        EXPECT_EQ(grown.GetValue(c.day), 7);
        EXPECT_EQ(grown.GetValue(c.first), 1);
    }
}

TEST_F(ZDaySeriesTest, ValuesOutsideTheWindowAndClearedDaysAreMissing)
{
    ZDaySeries series;
    EXPECT_EQ(series.GetValue(0), -1);
    series.SetValue(1000, 5);
    EXPECT_EQ(series.GetValue(999), -1);
    EXPECT_EQ(series.GetValue(1100), -1);
    // The offset is computed unsigned: 0xffffffff - 1000 is still far beyond the 100 values held,
    // so one comparison covers both sides of the window.
    EXPECT_EQ(series.GetValue(0xffffffffu), -1);
    // Setting -1 clears the day but leaves the window as it is.
    series.SetValue(1000, -1);
    EXPECT_EQ(series.GetValue(1000), -1);

    series.SetValue(0, 3);  // a null date's day number
    EXPECT_EQ(series.GetValue(0), 3);
    // A null date shares day number 0 with 1996-03-01. GetValueAt tests for the null date before
    // it asks for the number, otherwise it would return the 3 stored above.
    EXPECT_EQ(series.GetValueAt(ZDate()), -1);
    EXPECT_EQ(series.GetValueAt(MakeDate(1996, 3, 1)), 3);
}

TEST_F(ZDaySeriesTest, ValueAtOrBeforeWalksBackAndMovesTheDate)
{
    ZDaySeries series;
    series.SetValueAt(MakeDate(2004, 3, 5), 100);  // a Friday
    series.SetValueAt(MakeDate(2004, 3, 8), 101);

    ZDate date = MakeDate(2004, 3, 7);
    EXPECT_EQ(series.GetValueAtOrBefore(date), 100);
    EXPECT_EQ(date, MakeDate(2004, 3, 5));

    date = MakeDate(2004, 3, 8);
    EXPECT_EQ(series.GetValueAtOrBefore(date), 101);
    EXPECT_EQ(date, MakeDate(2004, 3, 8));

    date = MakeDate(2005, 1, 1);  // after the window: from its last day back
    EXPECT_EQ(series.GetValueAtOrBefore(date), 101);
    EXPECT_EQ(date, MakeDate(2004, 3, 8));

    // The walk back starts below the first day, so it ends at once and the date stays where it
    // was.
    date = MakeDate(2004, 3, 1);  // before the window
    EXPECT_EQ(series.GetValueAtOrBefore(date), -1);
    EXPECT_EQ(date, MakeDate(2004, 3, 1));

    ZDaySeries first;
    first.SetValue(50, 1);
    // Day 10 lies 40 before 50; one step of 100 would pass day 0, so the window is cut off there.
    // The walk from day 5 then finds nothing and must stop at day 0, as an unsigned day cannot go
    // below it. The date moves along to that day even though no value was found.
    first.SetValue(10, 2);  // window 0..149
    date = *ZCalendar::GetDate(5);
    EXPECT_EQ(first.GetValueAtOrBefore(date), -1);
    EXPECT_EQ(date, MakeDate(1996, 3, 1));

    // An empty series answers before it touches the date.
    ZDaySeries empty;
    EXPECT_EQ(empty.GetValueAtOrBefore(date), -1);
}

TEST_F(ZDaySeriesTest, ValueAtOrAfterWalksForwardButNotPastToday)
{
    ZDaySeries series;
    series.SetValueAt(MakeDate(2004, 3, 5), 100);
    series.SetValueAt(MakeDate(2004, 3, 8), 101);

    ZDate date = MakeDate(2004, 3, 6);
    EXPECT_EQ(series.GetValueAtOrAfter(date), 101);
    EXPECT_EQ(date, MakeDate(2004, 3, 8));

    date = MakeDate(2003, 1, 1);  // before the window: from its first day on
    EXPECT_EQ(series.GetValueAtOrAfter(date), 100);
    EXPECT_EQ(date, MakeDate(2004, 3, 5));

    // No later value exists, so the walk runs to the end of the window. The date is then left one
    // day past the last day of the window, not on the day asked for.
    date = MakeDate(2004, 3, 9);
    EXPECT_EQ(series.GetValueAtOrAfter(date), -1);

    ZDaySeries recent;
    recent.SetValueAt(MakeDate(2026, 12, 10), 5);
    recent.SetValueAt(MakeDate(2026, 12, 20), 6);  // after today: the walk stops before it
    // The value on the 20th lies inside the window but after today. The walk tests today itself,
    // stops there, and leaves the date on it.
    date = MakeDate(2026, 12, 11);
    EXPECT_EQ(recent.GetValueAtOrAfter(date), -1);
    EXPECT_EQ(date, FixedToday());
}

TEST_F(ZDaySeriesTest, RemoveBeforeDropsTheEarlierDays)
{
    ZDaySeries series;
    series.SetValue(DayOf(2004, 3, 5), 1);
    series.SetValue(DayOf(2004, 3, 9), 2);
    // Removing days in front leaves the last day in place; only the first day and the count
    // change.
    const unsigned last = series.GetLastDay();

    series.RemoveBefore(MakeDate(2004, 3, 1));  // before the window: nothing
    EXPECT_EQ(series.GetFirstDay(), DayOf(2004, 3, 5));

    series.RemoveBefore(MakeDate(2004, 3, 8));
    EXPECT_EQ(Window(series), std::make_pair(DayOf(2004, 3, 8), last));
    EXPECT_EQ(series.GetValue(DayOf(2004, 3, 5)), -1);
    EXPECT_EQ(series.GetValue(DayOf(2004, 3, 9)), 2);

    // One day past the window is the least date that empties the series as a whole, giving up its
    // memory too.
    series.RemoveBefore(*ZCalendar::GetDate(static_cast<int>(last) + 1));
    EXPECT_TRUE(series.IsEmpty());
    EXPECT_EQ(series.GetValue(DayOf(2004, 3, 9)), -1);
}

TEST_F(ZDaySeriesTest, StoredFormHoldsOnlyDaysWithAValue)
{
    ZDaySeries series;
    series.SetValueAt(MakeDate(2004, 3, 7), 1234);
    // Zero is a value and is stored; the -1 on the 8th is not, so the count is 2 although the
    // window spans 100 days.
    series.SetValueAt(MakeDate(2004, 3, 9), 0);
    series.SetValueAt(MakeDate(2004, 3, 8), -1);

    Archive out;
    series.Serialize(out, 8);
    EXPECT_EQ(out.bytes(), (std::vector<std::uint8_t>{2, 0, 0, 0, 0x8e, 0x39, 0xd2, 0x04, 0, 0,  //
                                                      0x8e, 0x49, 0, 0, 0, 0}));

    ZDaySeries read;
    // A value from before the load, to show that loading replaces the series and does not merge
    // into it.
    read.SetValue(10, 10);
    Archive in(out.bytes());
    read.Serialize(in, 8);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(read.GetValueAt(MakeDate(2004, 3, 7)), 1234);
    EXPECT_EQ(read.GetValueAt(MakeDate(2004, 3, 8)), -1);
    EXPECT_EQ(read.GetValueAt(MakeDate(2004, 3, 9)), 0);
    EXPECT_EQ(read.GetValue(10), -1);

    // The window holds 100 days but none with a value: what is stored is a count of zero and no
    // pairs.
    ZDaySeries onlyMissing;
    onlyMissing.SetValue(300, -1);
    Archive empty;
    onlyMissing.Serialize(empty, 8);
    EXPECT_EQ(empty.bytes(), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST_F(ZDaySeriesTest, FilesBeforeVersion8HoldNoSeries)
{
    ZDaySeries series;
    series.SetValue(100, 1);
    // The bytes look like a count of one. An older version must not read them, so the position
    // stays at 0 and whatever reads next starts in the right place.
    Archive in(std::vector<std::uint8_t>{1, 0, 0, 0});
    series.Serialize(in, 7);
    EXPECT_TRUE(series.IsEmpty());
    EXPECT_EQ(in.position(), 0u);
}

TEST_F(ZDaySeriesTest, RoundTripOfALongSeries)
{
    ZDaySeries series;
    // Weekends and other days without trading leave gaps, so the load has to skip days as well as
    // follow them. Equal windows show that it reserves the same whole steps past the last day as
    // setting the values did.
    for (int day = 0; day < ZCalendar::DayCount(); ++day) {
        if (ZCalendar::GetDate(day)->IsTradingDay())
            series.SetValue(day, day * 3);
    }
    Archive out;
    series.Serialize(out, 8);
    ZDaySeries read;
    Archive in(out.bytes());
    read.Serialize(in, 8);
    EXPECT_EQ(Window(read), Window(series));
    for (int day = 0; day < ZCalendar::DayCount(); ++day)
        ASSERT_EQ(read.GetValue(day), series.GetValue(day)) << day;
}

TEST_F(ZDaySeriesTest, DamagedCountsAreRefusedBeforeAllocating)
{
    const std::vector<std::uint8_t> cases[] = {
        {0xff, 0xff, 0xff, 0xff},                    // negative
        {0xff, 0xff, 0xff, 0x7f, 0x8e, 0x39, 1, 0},  // far more than the file holds
        {2, 0, 0, 0, 0x8e, 0x39, 1, 0, 0, 0, 0x8e},  // one pair and a bit
    };
    // The count is checked before the buffer is sized from it, so a damaged one raises BadFormat
    // and does not lead to a huge allocation. The series is cleared before the count is read and
    // is still empty after the throw.
    for (const auto& bytes : cases) {
        ZDaySeries series;
        Archive in(bytes);
        try {
            series.Serialize(in, 8);
            ADD_FAILURE() << "no error for " << bytes.size() << " bytes";
        } catch (const ArchiveException& error) {
            EXPECT_EQ(error.cause(), ArchiveException::BadFormat);
        }
        EXPECT_TRUE(series.IsEmpty());
    }

    // Here the count itself is cut short: two bytes where four are needed.
    Archive shortCount(std::vector<std::uint8_t>{1, 0});
    ZDaySeries series;
    EXPECT_THROW(series.Serialize(shortCount, 8), ArchiveException);
}

TEST_F(ZDaySeriesTest, PairsOutOfOrderStillLoad)
{
    Archive out;
    out.writeInt32(3);
    // The last pair's day is before the first pair's, so the ascending pass gives up before it
    // opens a window, and each pair is set on its own.
    const std::pair<ZDate, int> pairs[] = {{MakeDate(2004, 3, 9), 9}, {MakeDate(2001, 1, 2), 2}, {MakeDate(2004, 3, 7), 7}};
    for (const auto& [date, value] : pairs) {
        WriteDate(out, date);
        out.writeInt32(value);
    }
    ZDaySeries series;
    Archive in(out.bytes());
    series.Serialize(in, 8);
    EXPECT_EQ(series.GetValueAt(MakeDate(2004, 3, 9)), 9);
    EXPECT_EQ(series.GetValueAt(MakeDate(2001, 1, 2)), 2);
    EXPECT_EQ(series.GetValueAt(MakeDate(2004, 3, 7)), 7);
}

// What a load must give: the series that setting each pair the calendar
// holds, in stored order, builds, and a skipped record for every other pair.
TEST_F(ZDaySeriesTest, LoadGivesWhatSettingEachStoredPairGives)
{
    using Pairs = std::vector<std::pair<ZDate, std::int32_t>>;
    // Values derive from the day number, so a value that lands on the wrong day shows up in the
    // comparison.
    const auto onDays = [](std::initializer_list<unsigned> days) {
        Pairs pairs;
        for (const unsigned day : days)
            pairs.emplace_back(*ZCalendar::GetDate(static_cast<int>(day)), static_cast<std::int32_t>(day * 7));
        return pairs;
    };
    Pairs tradingYear;
    for (ZDate date = MakeDate(2004, 1, 1); date < MakeDate(2005, 1, 1); date.AddDay()) {
        if (date.IsTradingDay())
            tradingYear.emplace_back(date, 1000 + date.Day());
    }
    const unsigned lastDay = static_cast<unsigned>(ZCalendar::DayCount() - 1);
    // 30 February 2004: the bits hold the year since 1990, the month from bit 7 and the day from
    // bit 11. MakeDate is not used, as the date has to be one the calendar does not hold.
    const ZDate notADay = ZDate::FromBits(static_cast<std::uint16_t>((2004 - 1990) | 2 << 7 | 30 << 11));
    // The cases with 4199 pin down how the window grows. By way of 4150 it goes from 100 days to
    // 200, already covers 4199, and reaches 500 at 4450. Straight to 4199 it goes from 100 to 300,
    // since offset 199 is 100 past the last day, and then to 500. Repeated, descending or unknown
    // dates make the ascending pass drop what it has written and leave the work to the slower one.
    const struct {
        const char* name;
        Pairs pairs;
    } cases[] = {
        {"a year of trading days", tradingYear},
        {"one pair", onDays({4000})},
        {"first day and last day", onDays({0, lastDay})},
        {"inside the first step", onDays({4000, 4099})},
        {"just past the first step", onDays({4000, 4100})},
        {"a step grown by the way", onDays({4000, 4150, 4199, 4450})},
        {"the same day straight after the first step", onDays({4000, 4199, 4450})},
        {"the same day twice", onDays({4000, 4001, 4001, 4002})},
        {"descending", onDays({4300, 4200, 4100})},
        {"one pair out of order", onDays({4000, 4010, 4005, 4020})},
        {"a stored missing value", {{MakeDate(2004, 3, 8), 5}, {MakeDate(2004, 3, 9), -1}, {MakeDate(2004, 3, 10), 6}}},
        {"a day that does not exist",
         {{MakeDate(2004, 2, 27), 1}, {notADay, 2}, {MakeDate(2004, 3, 2), 3}}},
        {"the null date first", {{ZDate(), 1}, {MakeDate(2004, 3, 2), 3}}},
        {"a date past the calendar last", {{MakeDate(2004, 3, 2), 3}, {MakeDate(2040, 1, 2), 4}}},
        {"a date before the calendar", {{MakeDate(1996, 2, 1), 4}, {MakeDate(2004, 3, 2), 3}}},
    };
    for (const auto& c : cases) {
        ZDaySeries expected;
        std::size_t damaged = 0;
        Archive out;
        out.writeInt32(static_cast<std::int32_t>(c.pairs.size()));
        for (const auto& [date, value] : c.pairs) {
            WriteDate(out, date);
            out.writeInt32(value);
            if (ZCalendar::HoldsDate(date))
                expected.SetValueAt(date, value);
            else
                ++damaged;
        }

        // Loads add to this counter and do not reset it, so each case starts it from zero.
        series_storage::SkippedRecords() = 0;
        ZDaySeries read;
        Archive in(out.bytes());
        read.Serialize(in, 8);
        EXPECT_TRUE(in.atEnd()) << c.name;
        EXPECT_EQ(series_storage::SkippedRecords(), damaged) << c.name;
        ASSERT_EQ(read.IsEmpty(), expected.IsEmpty()) << c.name;
        // Without values there is no window to compare, and the last day of an empty series that
        // starts at 0 wraps around, which would make the loop below run over four billion days.
        if (expected.IsEmpty())
            continue;
        ASSERT_EQ(Window(read), Window(expected)) << c.name;
        for (unsigned day = expected.GetFirstDay(); day <= expected.GetLastDay(); ++day)
            ASSERT_EQ(read.GetValue(day), expected.GetValue(day)) << c.name << " day " << day;
    }
}

} // namespace

/*
 * Checks ZDatedSeries through its public methods: the order Add keeps, out-of-range access,
 * storage growth and reuse, trimming by date, the stored form and copying. Entries turns a series
 * into a list of text and value pairs, so one comparison covers content, order and count.
 */
#include "dated_series.h"

#include "archive.h"
#include "test_calendar.h"

#include <gtest/gtest.h>

using namespace pricedata_testing;

namespace {

using EntryList = std::vector<std::pair<std::string, int>>;

EntryList Entries(const ZDatedSeries& series)
{
    EntryList entries;
    for (int i = 0; i < series.GetCount(); ++i)
        entries.emplace_back(series.GetDate(i).Format(), series.GetValue(i));
    return entries;
}

TEST(ZDatedSeries, AddKeepsDateThenValueOrderWithoutDuplicates)
{
    const ZDate d = MakeDate(2004, 3, 7);
    ZDatedSeries series;
    series.Add(d, 7);
    series.Add(d, 3);
    series.Add(MakeDate(2004, 5, 1), 1);
    series.Add(MakeDate(2003, 1, 1), 9);
    series.Add(d, 5);
    // Passes 3 and 5, meets the equal 7 and returns without inserting.
    series.Add(d, 7);
    EXPECT_EQ(Entries(series),
              (EntryList{{"20030101", 9}, {"20040307", 3}, {"20040307", 5}, {"20040307", 7}, {"20040501", 1}}));

    // With several values on one date, the first in order is the lowest.
    EXPECT_EQ(series.Find(d), 3);
    EXPECT_EQ(series.Find(MakeDate(2004, 3, 8)), -1);
}

TEST(ZDatedSeries, OutOfRangeAccessGivesNothing)
{
    ZDatedSeries series;
    EXPECT_EQ(series.GetValue(0), -1);
    EXPECT_TRUE(series.GetDate(0).IsNull());
    series.Add(MakeDate(2004, 3, 7), 5);
    // Index 1 equals the count, so this write is ignored, while index 0 below is replaced.
    series.SetAt(1, MakeDate(2005, 1, 1), 6);
    series.SetAt(0, MakeDate(2004, 3, 8), 4);
    EXPECT_EQ(Entries(series), (EntryList{{"20040308", 4}}));
    EXPECT_EQ(series.GetValue(1), -1);
    EXPECT_TRUE(series.GetDate(0xffffffffu).IsNull());
}

TEST(ZDatedSeries, CapacityGrowsByHundredsAndIsReused)
{
    ZDatedSeries series;
    EXPECT_EQ(series.GetCapacity(), 0);
    ZDate date = MakeDate(2000, 1, 1);
    // A hundred entries exactly fill the first step, and date ends on the day after them, ready
    // for the entry that forces the second step.
    for (int i = 0; i < 100; ++i, date.AddDay())
        series.Add(date, i);
    EXPECT_EQ(series.GetCapacity(), 100);
    series.Add(date, 100);
    EXPECT_EQ(series.GetCapacity(), 200);
    EXPECT_EQ(series.GetValue(100), 100);
    EXPECT_EQ(series.GetValue(0), 0);

    series.RemoveAll();
    EXPECT_EQ(series.GetCount(), 0);
    series.Add(date, 1);
    EXPECT_EQ(series.GetCapacity(), 200);
    EXPECT_EQ(Entries(series), (EntryList{{date.Format(), 1}}));
}

TEST(ZDatedSeries, RemoveBeforeDropsEarlierEntries)
{
    ZDatedSeries series;
    series.Add(MakeDate(2004, 1, 1), 1);
    series.Add(MakeDate(2004, 2, 1), 2);
    series.Add(MakeDate(2004, 3, 1), 3);
    series.RemoveBefore(MakeDate(2003, 1, 1));
    EXPECT_EQ(series.GetCount(), 3);
    // The cutoff date itself stays; only earlier entries go.
    series.RemoveBefore(MakeDate(2004, 2, 1));
    EXPECT_EQ(Entries(series), (EntryList{{"20040201", 2}, {"20040301", 3}}));
    series.RemoveBefore(MakeDate(2005, 1, 1));
    EXPECT_EQ(series.GetCount(), 0);

    ZDatedSeries empty;
    empty.RemoveBefore(MakeDate(2005, 1, 1));
    EXPECT_EQ(empty.GetCount(), 0);
}

TEST(ZDatedSeries, StoredFormRoundTripsAndSizesTheStorage)
{
    InitTestCalendar();
    ZDatedSeries series;
    series.Add(MakeDate(2004, 3, 7), 1234);
    Archive out;
    series.Serialize(out, 1);
    // The count 1 in four bytes, then the date 0x398e and the value 1234, which is 0x04d2, each
    // low byte first.
    EXPECT_EQ(out.bytes(), (std::vector<std::uint8_t>{1, 0, 0, 0, 0x8e, 0x39, 0xd2, 0x04, 0, 0}));

    // The storage is sized to the next hundred above the count, so a full 300 goes to 400.
    const std::pair<int, int> capacities[] = {{250, 300}, {300, 400}, {1, 100}};
    for (const auto& [count, capacity] : capacities) {
        Archive stored;
        stored.writeInt32(count);
        for (int i = 0; i < count; ++i) {  // deliberately descending: read as it comes
            WriteDate(stored, *ZCalendar::GetDate(count - i));
            stored.writeInt32(i);
        }
        ZDatedSeries read;
        Archive in(stored.bytes());
        read.Serialize(in, 8);
        EXPECT_EQ(read.GetCount(), count);
        EXPECT_EQ(read.GetCapacity(), capacity);
        // The value read last is still last although its date is the earliest, so loading did not
        // sort.
        EXPECT_EQ(read.GetValue(count - 1), count - 1);
        EXPECT_TRUE(in.atEnd());
    }
}

TEST(ZDatedSeries, ReadingNoEntriesKeepsTheStorage)
{
    ZDatedSeries series;
    // The values differ, so all 150 entries on the one date are kept and the capacity reaches 200.
    for (int i = 0; i < 150; ++i)
        series.Add(MakeDate(2004, 3, 7), i);
    Archive in(std::vector<std::uint8_t>{0, 0, 0, 0});
    series.Serialize(in, 8);
    EXPECT_EQ(series.GetCount(), 0);
    EXPECT_EQ(series.GetCapacity(), 200);
}

TEST(ZDatedSeries, DamagedCountsAreRefused)
{
    // The first count is -2. The second is 1073741824, followed by six bytes, enough for a single
    // date and value.
    for (const std::vector<std::uint8_t>& bytes : {std::vector<std::uint8_t>{0xfe, 0xff, 0xff, 0xff},
                                                  std::vector<std::uint8_t>{0, 0, 0, 0x40, 1, 2, 3, 4, 5, 6}}) {
        ZDatedSeries series;
        series.Add(MakeDate(2004, 3, 7), 1);
        Archive in(bytes);
        EXPECT_THROW(series.Serialize(in, 8), ArchiveException);
        // The entry added before the failed read is gone too.
        EXPECT_EQ(series.GetCount(), 0);
    }
}

TEST(ZDatedSeries, CopiesAreIndependent)
{
    ZDatedSeries series;
    series.Add(MakeDate(2004, 3, 7), 1);
    ZDatedSeries copy = series;
    copy.Add(MakeDate(2004, 3, 8), 2);
    EXPECT_EQ(series.GetCount(), 1);
    EXPECT_EQ(copy.GetCount(), 2);
}

} // namespace

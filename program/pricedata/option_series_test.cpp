/*
 * Checks option series on their own, in a sorted list, in stored form and in the block pool. The
 * identity tests compare expiry and strike, and the list tests show that the same two fields
 * decide order and lookup. The pool tests read the process-wide pool before and after a delete and
 * compare differences in free counts, because other tests in the same process share that pool.
 */
#include "option_series.h"

#include "archive.h"
#include "test_calendar.h"
#include "zlist.h"

#include <gtest/gtest.h>

#include <memory>

using namespace pricedata_testing;

namespace {

TEST(ZOptionSeries, SameSeriesMeansSameExpiryDayAndStrike)
{
    const ZOptionSeries first(MakeDate(2004, 3, 1), 2500);
    const ZOptionSeries fifteenth(MakeDate(2004, 3, 15), 2500);
    const ZOptionSeries same(MakeDate(2004, 3, 1), 2500);
    EXPECT_TRUE(first.IsEqual(&same));
    EXPECT_FALSE(first.Differs(&same));
    EXPECT_FALSE(first.IsEqual(&fifteenth));
    EXPECT_TRUE(first.Differs(&fifteenth));
    EXPECT_FALSE(first.IsLess(&same));
}

// Flattens a list to expiry and strike pairs in iteration order, so a single comparison checks
// both content and sorting.
std::vector<std::pair<std::string, int>> Keys(const ZList<ZOptionSeries>& list)
{
    std::vector<std::pair<std::string, int>> keys;
    auto iter = std::make_unique<ZListIter<ZOptionSeries>>(&list);
    for (ZOptionSeries* series = iter->First(); series; series = iter->Next())
        keys.emplace_back(series->expiry.Format(), series->strike);
    return keys;
}

TEST(ZOptionSeries, ListKeepsExpiryThenStrikeOrder)
{
    ZList<ZOptionSeries> calls;
    calls.Add(new ZOptionSeries(MakeDate(2004, 3, 1), 2500));
    // The April series has the lowest strike, so sorting by strike alone would wrongly put it at
    // the front.
    calls.Add(new ZOptionSeries(MakeDate(2004, 4, 1), 1000));
    calls.Add(new ZOptionSeries(MakeDate(2004, 3, 1), 2000));
    calls.Add(new ZOptionSeries(MakeDate(2004, 3, 1), 3000));
    EXPECT_EQ(Keys(calls), (std::vector<std::pair<std::string, int>>{
                               {"20040301", 2000}, {"20040301", 2500}, {"20040301", 3000}, {"20040401", 1000}}));

    // A stack object serves as the key, since matching looks at expiry and strike and not at the
    // address or the prices.
    const ZOptionSeries key(MakeDate(2004, 3, 1), 3000);
    ASSERT_TRUE(calls.Find(&key));
    EXPECT_EQ(calls.Find(&key)->strike, 3000);
    const ZOptionSeries otherDay(MakeDate(2004, 3, 15), 3000);
    EXPECT_FALSE(calls.Find(&otherDay));
    calls.Remove(&key);
    EXPECT_EQ(calls.GetCount(), 3);
    EXPECT_FALSE(calls.Find(&key));
}

TEST(ZOptionSeries, StoredFormCarriesPricesFromVersion8)
{
    // Prices are kept by day number, so the calendar must be set up before dates are converted.
    InitTestCalendar();
    ZOptionSeries series(MakeDate(2004, 3, 1), 2500);
    series.SetPriceAt(MakeDate(2004, 2, 2), 120);
    // One price goes in by date and one by day number; both are read back by date below.
    series.SetPrice(MakeDate(2004, 2, 3).GetDayNumber(), 130);

    Archive out;
    series.Serialize(out, 8);

    ZOptionSeries read;
    Archive in(out.bytes());
    read.Serialize(in, 8);
    EXPECT_TRUE(read.IsEqual(&series));
    EXPECT_EQ(read.prices.GetValueAt(MakeDate(2004, 2, 2)), 120);
    EXPECT_EQ(read.prices.GetValueAt(MakeDate(2004, 2, 3)), 130);
    EXPECT_TRUE(in.atEnd());

    // A version 7 record is expiry and strike alone.
    Archive old(std::vector<std::uint8_t>(out.bytes().begin(), out.bytes().begin() + 6));
    ZOptionSeries oldRead;
    oldRead.Serialize(old, 7);
    EXPECT_TRUE(oldRead.IsEqual(&series));
    EXPECT_TRUE(oldRead.prices.IsEmpty());
    // Reaching the end after 6 bytes, 2 for the expiry and 4 for the strike, shows that no price
    // count was expected.
    EXPECT_TRUE(old.atEnd());
}

TEST(ZOptionSeries, LivesInThePoolUnderItsType)
{
    const auto classOf = [] {
        for (const auto& sizeClass : ZPool::Process().SizeClasses()) {
            if (sizeClass.size == sizeof(ZOptionSeries))
                return sizeClass;
        }
        return ZBlockPool::SizeClassInfo{};
    };
    // make_unique uses a plain new expression, which picks the class's own operator new and so the
    // pool.
    auto series = std::make_unique<ZOptionSeries>(MakeDate(2004, 3, 1), 2500);
    const auto afterNew = classOf();
    EXPECT_EQ(afterNew.blocksPerChunk, 25000);

    void* const block = series.get();
    series.reset();
    EXPECT_EQ(classOf().freeCount, afterNew.freeCount + 1);

    auto again = std::make_unique<ZOptionSeries>();
    EXPECT_EQ(again.get(), block);  // the block freed last is handed out first
}

TEST(ZOptionSeries, DeletingAListReturnsItsBlocksToThePool)
{
    // Must come before the list is made with new, or the list's own block would not come from the
    // pool.
    ASSERT_TRUE(ZPool::InstallForContainers());
    const auto freeBlocks = [](std::size_t size) {
        for (const auto& sizeClass : ZPool::Process().SizeClasses()) {
            if (sizeClass.size == size)
                return sizeClass.freeCount;
        }
        // Minus one means that the pool has no class of this size, which the ASSERT_GE checks
        // below turn into a failure.
        return -1;
    };

    auto* list = new ZList<ZOptionSeries>;
    for (int strike : {1000, 2000, 3000})
        list->Add(new ZOptionSeries(MakeDate(2004, 3, 1), strike));
    // Counted after the allocations, so that a chunk added for them cannot disturb the difference
    // measured around the delete.
    const int optionBlocks = freeBlocks(sizeof(ZOptionSeries));
    const int listBlocks = freeBlocks(sizeof(ZList<ZOptionSeries>));
    ASSERT_GE(listBlocks, 0);
    static_assert(sizeof(ZOptionSeries) != sizeof(ZList<ZOptionSeries>), "the two classes are told apart by size");

    delete list;
    EXPECT_EQ(freeBlocks(sizeof(ZOptionSeries)), optionBlocks + 3);
    EXPECT_EQ(freeBlocks(sizeof(ZList<ZOptionSeries>)), listBlocks + 1);

    auto* iter = new ZListIter<ZOptionSeries>(nullptr);
    const int iterBlocks = freeBlocks(sizeof(ZListIter<ZOptionSeries>));
    ASSERT_GE(iterBlocks, 0);
    delete iter;
    EXPECT_EQ(freeBlocks(sizeof(ZListIter<ZOptionSeries>)), iterBlocks + 1);
    // List and iterator are both deleted by now, so the allocator can be taken out again for later
    // tests.
    EXPECT_TRUE(SetContainerAllocator(nullptr));
}

} // namespace

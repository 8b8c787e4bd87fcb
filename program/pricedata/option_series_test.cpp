#include "option_series.h"

#include "archive.h"
#include "test_calendar.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(ZOptionSeries, OrderIsExpiryThenStrike)
{
    std::vector<ZOptionSeries> series;
    series.emplace_back(MakeDate(2004, 3, 1), 2500);
    series.emplace_back(MakeDate(2004, 4, 1), 1000);
    series.emplace_back(MakeDate(2004, 3, 1), 2000);
    series.emplace_back(MakeDate(2004, 3, 1), 3000);
    std::sort(series.begin(), series.end(), [](const ZOptionSeries& a, const ZOptionSeries& b) { return a.IsLess(&b); });
    std::vector<std::pair<std::string, int>> keys;
    for (const ZOptionSeries& s : series)
        keys.emplace_back(s.expiry.Format(), s.strike);
    EXPECT_EQ(keys, (std::vector<std::pair<std::string, int>>{
                        {"20040301", 2000}, {"20040301", 2500}, {"20040301", 3000}, {"20040401", 1000}}));
}

TEST(ZOptionSeries, StoredFormCarriesPricesFromVersion8)
{
    InitTestCalendar();
    ZOptionSeries series(MakeDate(2004, 3, 1), 2500);
    series.SetPriceAt(MakeDate(2004, 2, 2), 120);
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
    auto series = std::make_unique<ZOptionSeries>(MakeDate(2004, 3, 1), 2500);
    const auto afterNew = classOf();
    EXPECT_EQ(afterNew.blocksPerChunk, 25000);

    void* const block = series.get();
    series.reset();
    EXPECT_EQ(classOf().freeCount, afterNew.freeCount + 1);

    auto again = std::make_unique<ZOptionSeries>();
    EXPECT_EQ(again.get(), block);  // the block freed last is handed out first
}

} // namespace

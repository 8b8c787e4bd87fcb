// The sample sector file: the committed file is what the generator writes,
// and it loads on the sample prices with every stock found.
#include "sample_prices.h"
#include "sample_sectors.h"

#include "archive.h"
#include "message_box.h"
#include "quorin_doc.h"
#include "sector_doc.h"
#include "test_calendar.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// Tests the sector document by its bytes and then in use with the sample prices. The helper builds
// a new document on each call, so two calls with the same date show whether generation repeats
// itself. The second test builds prices and sectors for one end date, binds them and only then
// computes the indexes, from which the mean correlations follow.
std::vector<std::uint8_t> sectorBytes(ZDate end)
{
    ZSectorDoc doc;
    sample_sectors::Build(doc, end);
    Archive ar;
    doc.Serialize(ar);
    return ar.bytes();
}

}  // namespace

TEST(SampleSectors, TheCommittedFileIsWhatTheGeneratorWrites)
{
    pricedata_testing::InitTestCalendar();
    ZDate end;
    end.Parse(SAMPLE_END);
    std::ifstream file(quorin::testing::sourceDir() / "samples" / "sample.asr", std::ios::binary);
    ASSERT_TRUE(file) << "samples/sample.asr";
    const std::vector<std::uint8_t> committed{std::istreambuf_iterator<char>(file), {}};
    EXPECT_TRUE(committed == sectorBytes(end)) << "rebuild it with: cmake --build build --target samples";
    EXPECT_TRUE(sectorBytes(end) == sectorBytes(end));
}

TEST(SampleSectors, EveryStockOfTheSampleIsInOneSectorWithCorrelatedIndexes)
{
    pricedata_testing::InitTestCalendar();
    // Created before the documents, so that the check at the end covers messages from all the
    // steps between.
    MessageCapture capture;
    const ZDate end = pricedata_testing::FixedToday();
    // Declared before the sector document, which is bound to its address, and therefore destroyed
    // after it.
    CQuorinDoc prices;
    sample_prices::Build(prices, end);
    ZSectorDoc doc;
    sample_sectors::Build(doc, end);
    doc.BindPriceDocument(&prices);
    doc.ComputeAllIndexes();
    std::vector<std::string> names = sample_prices::StockNames();
    names.erase(names.begin());  // the index is no sector's
    std::vector<std::string> stocks = doc.stockNames;
    // The sectors group the stocks in another order than the price table. Comparing sorted lists
    // also shows a stock that is missing or listed twice.
    std::sort(stocks.begin(), stocks.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(stocks, names);
    int trading = 0;
    for (const auto& sector : doc.sectors) {
        ASSERT_TRUE(sector->index);
        EXPECT_FALSE(sector->index->IsEmpty()) << sector->name;
        EXPECT_GT(sector->GetMeanCorrelation(), 0.0) << sector->name;
        // The comparison adds 1 or 0, so trading counts the sectors that reach the system's
        // threshold; two to four of the five must.
        trading += sector->GetMeanCorrelation() >= doc.systems[0].threshold;
    }
    EXPECT_GT(trading, 1) << "the sample system trades in several sectors";
    EXPECT_LT(trading, 5) << "and its threshold keeps one out";
    EXPECT_TRUE(capture.texts().empty());
}

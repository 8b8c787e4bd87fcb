/*
 * Tests the generated price document in two ways: its bytes against the committed file, and its
 * content after a round trip through an archive. The content test looks at the loaded document,
 * not at the built one, so it covers reading as well as generating. Both tests set up the calendar
 * before they build, as the generator takes its days from it.
 */
#include "sample_prices.h"

#include "archive.h"
#include "quorin_doc.h"
#include "test_calendar.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using pricedata_testing::MakeDate;

namespace {

std::vector<std::uint8_t> sampleBytes(ZDate end)
{
    CQuorinDoc doc;
    sample_prices::Build(doc, end);
    Archive ar;
    doc.Serialize(ar);
    return ar.bytes();
}

}  // namespace

TEST(SamplePrices, TheCommittedFileIsWhatTheGeneratorWrites)
{
    pricedata_testing::InitTestCalendar();
    ZDate end;
    end.Parse(SAMPLE_END);
    std::ifstream file(quorin::testing::sourceDir() / "samples" / "sample.qrd", std::ios::binary);
    ASSERT_TRUE(file) << "samples/sample.qrd";
    const std::vector<std::uint8_t> committed{std::istreambuf_iterator<char>(file), {}};
    EXPECT_TRUE(committed == sampleBytes(end)) << "rebuild it with: cmake --build build --target samples";
}

TEST(SamplePrices, StocksDividendsAndOptionsValuedByTheProgram)
{
    pricedata_testing::InitTestCalendar();
    const ZDate end = MakeDate(2026, 12, 16);
    CQuorinDoc doc;
    Archive written;
    {
        // The built document is gone at the end of this block; from there on only the archive's
        // bytes carry the data.
        CQuorinDoc built;
        sample_prices::Build(built, end);
        built.Serialize(written);
    }
    Archive read(written.bytes());
    doc.Serialize(read);
    ASSERT_FALSE(doc.IsPartial());
    EXPECT_EQ(doc.GetStockCount(), 21);
    EXPECT_EQ(doc.navigationOrder, sample_prices::StockNames());

    // The import wizard offers the stocks that take part in automatic imports.
    ZListIter<ZStock> stocks(doc.stocks.get());
    for (const ZStock* stock = stocks.First(); stock; stock = stocks.Next()) {
        EXPECT_EQ(stock->autoImport, 1) << stock->name;
        EXPECT_EQ(stock->importNames, std::vector<std::string>{stock->name});
        EXPECT_EQ(stock->loadType, kLoadImport) << "no teletext page, so no teletext load type";
    }

    const ZStock* start = doc.FindStock(sample_prices::kStartStock);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->prices->GetValue(0), 2150) << "from 1996-03-01";
    // One day past the end date. The lookup goes back to the last close and writes the day it
    // found into this variable, which the Format check below relies on.
    ZDate last = MakeDate(2026, 12, 17);
    EXPECT_GT(start->prices->GetValueAtOrBefore(last), 0);
    EXPECT_EQ(last.Format(), "20261216");
    EXPECT_GT(start->dividends->GetCount(), 25);

    const ZStock* index = doc.FindStock(sample_prices::kIndexName);
    ASSERT_NE(index, nullptr);
    ASSERT_GT(index->calls->GetCount(), 50);
    ZListIter<ZOptionSeries> calls(index->calls.get());
    const ZOptionSeries* call = calls.First();
    int checked = 0;
    for (; call; call = calls.Next()) {
        // The range can hold days without a quote, which read as negative and are skipped.
        for (unsigned day = call->prices.GetFirstDay(); day <= call->prices.GetLastDay(); ++day) {
            const std::int32_t price = call->prices.GetValue(day);
            if (price < 0)
                continue;
            // Takes the same inputs as the generator, including the stored, rounded close, so the
            // match must be exact and needs no tolerance.
            EXPECT_EQ(price, doc.OptionValue(index->prices->GetValue(day), call, *ZCalendar::GetDate(int(day)),
                                             sample_prices::Volatility(index->name), 1, index->dividends.get()));
            ++checked;
        }
    }
    // Without this count the test would also pass if no quote had been compared at all.
    EXPECT_GT(checked, 1000);
}

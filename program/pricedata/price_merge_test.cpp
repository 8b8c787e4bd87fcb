/*
 * Builds small price files in memory, writes them to disk and merges them into a document with
 * MergePriceFile, then checks the result code, the merged data and the modified flag. One test
 * takes two stocks through a full merge and repeats it twice with other dividends; the others
 * cover a file that does not exist and files that load only in part.
 */
#include "quorin_doc.h"

#include "message_box.h"
#include "price_file_fixture.h"
#include "test_calendar.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using pricedata_testing::MakeDate;

namespace {

std::string WriteFile(const std::vector<std::uint8_t>& bytes)
{
    const std::string path = (quorin::testing::makeTempDir() / "dag.qrd").string();
    // The stream is a local, so it is flushed and closed on return, before MergePriceFile opens
    // the path.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    return path;
}

std::string DailyArchive(const price_fixture::Stock& stock)
{
    // Header, tariffs, categories and then records is the order in which ReadFile takes them; in
    // another order the fields would be misread.
    price_fixture::FileWriter w(11);
    w.Header({}, {});
    w.Tariffs({}, "");
    w.Categories({});
    w.Record(stock);
    return WriteFile(w.Bytes());
}

} // namespace

TEST(PriceMerge, MergesPricesNamesOptionsAndDividendsByDate)
{
    pricedata_testing::InitTestCalendar();
    CQuorinDoc doc;
    ZStock* aex = NewStock("AEX");
    // Five dividends worth 10 to 50 that the file lacks; with the one of 8 March 2004 the merge
    // must give six.
    for (int month = 1; month <= 5; ++month)
        aex->dividends->Add(MakeDate(2003, month, 10), 10 * month);
    aex->SetPriceAt(MakeDate(2004, 3, 4), 40000);
    aex->SetPriceAt(MakeDate(2004, 3, 5), 40100);
    aex->importNames = {"AEX-index"};
    doc.AddStock(aex);

    price_fixture::Stock day;
    day.name = "AEX";
    day.prices = {{MakeDate(2004, 3, 5), 0}, {MakeDate(2004, 3, 8), 40200}};
    day.dividends = {{MakeDate(2004, 3, 8), 77}};
    day.calls = {{MakeDate(2004, 6, 1), 40000, {{MakeDate(2004, 3, 8), 950}}}};
    // The first name is already there and the empty one is skipped, so MergeNames adds just the
    // third.
    day.importNames = {"AEX-index", "", "AEX INDEX"};
    price_fixture::Stock fresh;
    fresh.name = "NIEUW";
    fresh.prices = {{MakeDate(2004, 3, 8), 555}};

    price_fixture::FileWriter w(11);
    w.Header({}, {});
    w.Tariffs({}, "");
    w.Categories({});
    w.Record(day);
    w.Record(fresh);
    ASSERT_EQ(doc.MergePriceFile(WriteFile(w.Bytes())), 0);

    EXPECT_EQ(aex->dividends->GetCount(), 6);
    EXPECT_EQ(aex->dividends->Find(MakeDate(2003, 2, 10)), 20);
    EXPECT_EQ(aex->dividends->Find(MakeDate(2004, 3, 8)), 77);
    EXPECT_EQ(aex->prices->GetValueAt(MakeDate(2004, 3, 5)), 40100);  // a 0 changes nothing
    EXPECT_EQ(aex->prices->GetValueAt(MakeDate(2004, 3, 8)), 40200);
    EXPECT_EQ(aex->importNames, (std::vector<std::string>{"AEX-index", "AEX INDEX"}));
    ASSERT_EQ(aex->calls->GetCount(), 1);
    ZListIter<ZOptionSeries> calls(aex->calls.get());
    EXPECT_EQ(calls.First()->prices.GetValueAt(MakeDate(2004, 3, 8)), 950);
    ASSERT_NE(doc.FindStock("NIEUW"), nullptr);
    EXPECT_EQ(doc.FindStock("NIEUW")->prices->GetValueAt(MakeDate(2004, 3, 8)), 555);
    EXPECT_TRUE(doc.IsModified());

    // The merged file's dividend of a date wins; an archive without
    // dividends leaves the history as it is.
    day.dividends = {{MakeDate(2004, 3, 8), 80}};
    ASSERT_EQ(doc.MergePriceFile(DailyArchive(day)), 0);
    // Still six: 80 took the place of 77 on 8 March instead of standing beside it.
    EXPECT_EQ(aex->dividends->GetCount(), 6);
    EXPECT_EQ(aex->dividends->Find(MakeDate(2004, 3, 8)), 80);
    day.dividends.clear();
    ASSERT_EQ(doc.MergePriceFile(DailyArchive(day)), 0);
    EXPECT_EQ(aex->dividends->GetCount(), 6);
}

TEST(PriceMerge, AFileThatCannotBeOpenedGivesOne)
{
    CQuorinDoc doc;
    EXPECT_EQ(doc.MergePriceFile((quorin::testing::makeTempDir() / "nergens.qrd").string()),
              CQuorinDoc::kMergeUnreadable);
    EXPECT_FALSE(doc.IsModified());
}

// A truncated file or one of an unknown version merges nothing and says so
// by its own result, so a download does not mistake a fragment for a day.
TEST(PriceMerge, APartlyReadFileMergesNothing)
{
    pricedata_testing::InitTestCalendar();
    MessageCapture messages;
    price_fixture::Stock one;
    one.name = "AEX";
    one.prices = {{MakeDate(2004, 3, 8), 40200}};
    price_fixture::Stock two = one;
    two.name = "ING";

    price_fixture::FileWriter whole(11);
    whole.Header({}, {});
    whole.Tariffs({}, "");
    whole.Categories({});
    whole.Record(one);
    whole.Record(two);
    std::vector<std::uint8_t> truncated = whole.Bytes();
    // Six bytes off the end damage the tail alone, so AEX can still be read whole into the
    // temporary document; the stock count of 0 below shows that not even that stock is passed on.
    truncated.resize(truncated.size() - 6);

    // ReadFile refuses the version before it gets to ReadHeader, so this file needs nothing after
    // its header.
    price_fixture::FileWriter future(CQuorinDoc::kFileVersion + 1);
    future.Header({}, {});

    for (const auto& bytes : {truncated, future.Bytes()}) {
        CQuorinDoc doc;
        EXPECT_EQ(doc.MergePriceFile(WriteFile(bytes)), CQuorinDoc::kMergeIncomplete);
        EXPECT_EQ(doc.GetStockCount(), 0);
        EXPECT_FALSE(doc.IsModified());
    }
}

// The document's name index: the same stock as a walk of the lists through
// every way the lists change, and one index for many readers at once.
#include "quorin_doc.h"

#include "message_box.h"
#include "price_file_fixture.h"
#include "test_calendar.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <latch>
#include <thread>

using pricedata_testing::MakeDate;

namespace {

// What FindStock answered before it had an index: the first stock of that
// name in the document's list, else in the derived list.
ZStock* WalkFor(const CQuorinDoc& doc, const std::string& name)
{
    // The first comparison runs before any stock is added, when stocks.get() is still null, so the
    // iterator has to accept a null list.
    for (const ZList<ZStock>* list : {doc.stocks.get(), doc.derivedStocks.get()}) {
        ZListIter<ZStock> it(list);
        for (ZStock* stock = it.First(); stock; stock = it.Next())
            if (stock->name == name)
                return stock;
    }
    return nullptr;
}

::testing::AssertionResult FindsAsAWalk(const CQuorinDoc& doc, const std::vector<std::string>& names)
{
    // Pointers are compared, not names, so finding another stock of the same name fails too.
    for (const std::string& name : names)
        if (doc.FindStock(name) != WalkFor(doc, name))
            return ::testing::AssertionFailure() << "\"" << name << "\" is found elsewhere";
    return ::testing::AssertionSuccess();
}

ZStock* Priced(const std::string& name, int cents)
{
    ZStock* stock = NewStock(name);
    stock->SetPriceAt(MakeDate(2004, 3, 5), cents);
    return stock;
}

std::string WriteFile(const std::vector<std::uint8_t>& bytes)
{
    const std::string path = (quorin::testing::makeTempDir() / "extra.qrd").string();
    // The stream closes as the function returns, so the bytes are written out before the caller
    // opens the path.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    return path;
}

class StockIndex : public ::testing::Test {
protected:
    void SetUp() override { pricedata_testing::InitTestCalendar(); }
    MessageCapture capture;
};

} // namespace

TEST_F(StockIndex, FindsWhatAWalkFindsThroughEveryChangeOfTheLists)
{
    // Besides names that come and go, the probes hold near misses of AEX: another case, a prefix,
    // a trailing space and the empty name. None of these is ever added, so a lookup that ignored
    // case or trimmed would differ from the walk.
    const std::vector<std::string> probes = {"AEX", "aex", "AHOLD", "KPN", "NEW", "RENAMED", "SECTOR",
                                             "MERGED", "", "AE", "AEX "};
    CQuorinDoc doc;
    EXPECT_TRUE(FindsAsAWalk(doc, probes)) << "no list yet";

    for (const char* name : {"KPN", "AEX", "AHOLD"})
        doc.AddStock(Priced(name, 1000));
    EXPECT_TRUE(FindsAsAWalk(doc, probes)) << "added";

    // A second stock of a taken name goes before the first: the walk finds the newcomer.
    ZStock* second = Priced("AEX", 2000);
    // Both stocks are called AEX; their prices, 1000 and 2000, tell them apart after the removal
    // below.
    doc.AddStock(second);
    EXPECT_EQ(doc.FindStock("AEX"), second);
    EXPECT_TRUE(FindsAsAWalk(doc, probes)) << "duplicate added";

    // A rename changes the very key the index was built on: the old name must stop matching and
    // the new one must lead to the stock.
    ASSERT_EQ(doc.RenameStock(doc.FindStock("AHOLD"), "RENAMED"), 0);
    EXPECT_EQ(doc.FindStock("AHOLD"), nullptr);
    EXPECT_TRUE(FindsAsAWalk(doc, probes)) << "renamed";
    // A refused rename returns 1 and must leave RENAMED and KPN both findable.
    EXPECT_EQ(doc.RenameStock(doc.FindStock("RENAMED"), "KPN"), 1) << "a taken name is refused";
    EXPECT_TRUE(FindsAsAWalk(doc, probes)) << "rename refused";

    ZStock sector("SECTOR");
    // This KPN stays hidden while the document's own list has a KPN.
    ZStock shadow("KPN");
    doc.AddDerivedStock(&sector);
    doc.AddDerivedStock(&shadow);
    EXPECT_NE(doc.FindStock("SECTOR"), nullptr);
    EXPECT_TRUE(FindsAsAWalk(doc, probes)) << "derived added";

    // One name removes one stock: of the two named AEX the newcomer at 2000 goes and the one at
    // 1000 stays.
    doc.RemoveStocks({"AEX", "KPN"});
    EXPECT_EQ(doc.FindStock("AEX")->prices->GetValueAt(MakeDate(2004, 3, 5)), 1000) << "the older AEX is left";
    EXPECT_EQ(doc.FindStock("KPN"), doc.derivedStocks->Find(&shadow)) << "the derived KPN shows through";
    EXPECT_TRUE(FindsAsAWalk(doc, probes)) << "removed";

    doc.RemoveDerivedStock(&shadow);
    EXPECT_TRUE(FindsAsAWalk(doc, probes)) << "derived removed";

    price_fixture::Stock merged;
    merged.name = "MERGED";
    price_fixture::FileWriter other(11);
    other.Header({}, {});
    other.Tariffs({}, "");
    other.Categories({});
    other.Record(merged);
    // The check before this left a built index without MERGED, so the merge has to drop it.
    ASSERT_EQ(doc.MergePriceFile(WriteFile(other.Bytes())), CQuorinDoc::kMerged);
    EXPECT_NE(doc.FindStock("MERGED"), nullptr);
    EXPECT_TRUE(FindsAsAWalk(doc, probes)) << "merged";

    price_fixture::Stock onlyNew;
    onlyNew.name = "NEW";
    price_fixture::FileWriter file(11);
    file.Header({}, {});
    file.Tariffs({}, "");
    file.Categories({});
    file.Record(onlyNew);
    // Loading, unlike merging, replaces what was there: NEW is found and MERGED is gone.
    price_fixture::Load(doc, file.Bytes());
    EXPECT_NE(doc.FindStock("NEW"), nullptr);
    EXPECT_EQ(doc.FindStock("MERGED"), nullptr);
    EXPECT_TRUE(FindsAsAWalk(doc, probes)) << "loaded";

    // Resets the list directly, not through a method of the document. An index kept over this
    // would still hand out the deleted NEW.
    doc.stocks.reset();
    EXPECT_EQ(doc.FindStock("NEW"), nullptr);
    EXPECT_TRUE(FindsAsAWalk(doc, probes)) << "cleared";
    doc.AddStock(Priced("AEX", 3000));
    EXPECT_TRUE(FindsAsAWalk(doc, probes)) << "added after clearing";
}

// Run under ThreadSanitizer too (-DQUORIN_TSAN=ON): the first lookups after a
// change build the index while other threads look up at the same moment.
TEST_F(StockIndex, ManyThreadsLookUpAtOnceAfterEachChange)
{
    CQuorinDoc doc;
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) {
        names.push_back("Fonds " + std::to_string(i));
        doc.AddStock(NewStock(names.back()));
    }
    // Never added, so its expected answer is null and the threads look up a miss too.
    names.push_back("Niemand");
    constexpr int kThreads = 8;
    // Each pass renames a different stock, which drops the index, so the threads meet an unbuilt
    // one three times.
    for (int change = 0; change < 3; ++change) {
        SCOPED_TRACE(change);
        ASSERT_EQ(doc.RenameStock(WalkFor(doc, names[static_cast<std::size_t>(change)]), "Hernoemd " +
                                      std::to_string(change)), 0);
        names[static_cast<std::size_t>(change)] = "Hernoemd " + std::to_string(change);
        // The expected stocks come from WalkFor because a FindStock here would build the index
        // before the threads start.
        std::vector<ZStock*> expected;
        for (const std::string& name : names)
            expected.push_back(WalkFor(doc, name));

        // Holds every thread until all eight have arrived, so that their first lookups fall
        // together.
        std::latch start(kThreads);
        // Each thread counts in its own element, so the counters need no lock; the vector is not
        // resized while they run.
        std::vector<int> wrong(kThreads, 0);
        std::vector<std::thread> readers;
        for (int t = 0; t < kThreads; ++t)
            readers.emplace_back([&, t] {
                start.arrive_and_wait();
                for (int round = 0; round < 20; ++round)
                    for (std::size_t i = 0; i < names.size(); ++i)
                        wrong[static_cast<std::size_t>(t)] += doc.FindStock(names[i]) != expected[i];
            });
        for (std::thread& reader : readers)
            reader.join();
        EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
    }
}

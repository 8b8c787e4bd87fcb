/*
 * Tests loading and saving of price documents, from memory and through files on disk. Most tests
 * build bytes with the fixture's FileWriter, load them into a document and check the stocks, the
 * header data and the partial flag, which marks a load that lost something. MessageCapture
 * collects the messages shown and supplies the answers to questions. Profile settings and the
 * document host are shared by the whole process, so the tests that change them put them back.
 */
#include "quorin_doc.h"

#include "message_box.h"
#include "price_file_fixture.h"
#include "profile.h"
#include "quorin_doc_host.h"
#include "test_calendar.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using pricedata_testing::MakeDate;
namespace fs = std::filesystem;

namespace {

class PriceFile : public ::testing::Test {
protected:
    // Runs before each test, since the helpers below and the price series work with calendar
    // dates.
    void SetUp() override { pricedata_testing::InitTestCalendar(); }

    // Gives a stock two closes, the second 10 higher than the first, plus one dividend, one call
    // and one put. With 2150 the closes are 2150 and 2160.
    static price_fixture::Stock StockNamed(const std::string& name, int close)
    {
        price_fixture::Stock s;
        s.name = name;
        s.prices = {{MakeDate(2004, 3, 5), close}, {MakeDate(2004, 3, 8), close + 10}};
        s.dividends = {{MakeDate(2004, 4, 20), 55}};
        s.calls = {{MakeDate(2004, 6, 1), 2400, {{MakeDate(2004, 3, 5), 95}}}};
        s.puts = {{MakeDate(2004, 6, 1), 2000, {{MakeDate(2004, 3, 8), 40}}}};
        s.importNames = {name + " NV"};
        // Two letters, so "AHOLD" gets the abbreviation "AH".
        s.abbreviations = {name.substr(0, 2)};
        return s;
    }

    // A complete file of version 11 (or older, with what that version holds).
    static std::vector<std::uint8_t> SampleFile(int version = 11)
    {
        price_fixture::FileWriter w(version, 4711);
        // GONE has no record below: the navigation order is stored apart from the stocks and may
        // name one that is absent.
        if (version >= 5)
            w.Header({19, 16, 15}, {"AHOLD", "GONE", "AEX"});
        if (version >= 8) {
            ZTariff cheap("Cheap");
            // A value set by hand lets a test recognize this schema as the default without relying
            // on its name.
            cheap.shareFixed = 500;
            w.Tariffs({ZTariff("Bank"), cheap}, "Cheap");
        }
        if (version >= 9)
            w.Categories({"Banken", "", "Olie"});
        // AHOLD goes in before AEX, against name order, so that a test can see the list being
        // sorted.
        w.Record(StockNamed("AHOLD", 2150));
        w.Record(StockNamed("AEX", 40000));
        return w.Bytes();
    }
};

} // namespace

TEST_F(PriceFile, CurrentVersionRoundTripGivesTheSameDataAndBytes)
{
    CQuorinDoc doc;
    price_fixture::Load(doc, SampleFile());
    EXPECT_FALSE(doc.IsPartial());
    EXPECT_EQ(doc.stamp, 4711);
    EXPECT_EQ(doc.expirationDays, (std::vector<std::int16_t>{19, 16, 15}));
    EXPECT_EQ(doc.navigationOrder, (std::vector<std::string>{"AHOLD", "GONE", "AEX"}));
    EXPECT_EQ(doc.tariffs->GetCount(), 2);
    // The file stores the default as a name; after loading it must point to the schema of that
    // name.
    ASSERT_NE(doc.defaultTariff, nullptr);
    EXPECT_EQ(doc.defaultTariff->shareFixed, 500);
    EXPECT_EQ(doc.categories[2], "Olie");
    EXPECT_EQ(doc.categories.size(), 32u);
    ASSERT_EQ(doc.GetStockCount(), 2);
    ZListIter<ZStock> it(doc.stocks.get());
    EXPECT_EQ(it.First()->name, "AEX");  // ascending by name
    const ZStock* ahold = doc.FindStock("AHOLD");
    ASSERT_NE(ahold, nullptr);
    EXPECT_EQ(ahold->prices->GetValueAt(MakeDate(2004, 3, 8)), 2160);
    // The stock refers back to its document, so it must be this one and not a temporary.
    EXPECT_EQ(ahold->document, &doc);
    ASSERT_NE(ahold->volatilityCache, nullptr);

    // The writer puts the stocks in name order, so the second write of what
    // was read is the reference.
    const std::vector<std::uint8_t> first = price_fixture::Save(doc);
    CQuorinDoc again;
    price_fixture::Load(again, first);
    // Comparing bytes also catches differences that no single expectation here looks at.
    EXPECT_EQ(price_fixture::Save(again), first);
    EXPECT_EQ(again.stamp, 4711);
    EXPECT_EQ(again.defaultTariff->name, "Cheap");
}

// Each series of the bundled sample file, read, is the one that setting each
// of its stored pairs in turn gives, window and all; writing the file again
// gives its bytes, so the pairs compared are the stored ones.
TEST_F(PriceFile, TheSampleFileReadsAsSettingEachStoredPair)
{
    std::ifstream in(QUORIN_SAMPLE_PRICES, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty());
    CQuorinDoc doc;
    price_fixture::Load(doc, bytes);
    // A partial load would have dropped data, and the comparison below would then say little about
    // the file.
    ASSERT_FALSE(doc.IsPartial());
    ASSERT_EQ(price_fixture::Save(doc), bytes);

    int compared = 0;
    // Writes the series to an archive, reads the raw pairs back and sets them one at a time in a
    // fresh series. The loaded series must then match in first day, day count and each value
    // between.
    const auto expectAsSetPairByPair = [&compared](const ZDaySeries& read, const std::string& what) {
        Archive stored;
        // Serialize is not const, so it works on a copy of the series that was read.
        ZDaySeries copy = read;
        copy.Serialize(stored, ZStock::kCurrentVersion);
        Archive pairs(stored.bytes());
        ZDaySeries expected;
        for (std::int32_t count = pairs.readInt32(); count > 0; --count) {
            const ZDate date = ReadDate(pairs);
            expected.SetValueAt(date, pairs.readInt32());
        }
        ++compared;
        ASSERT_EQ(read.GetFirstDay(), expected.GetFirstDay()) << what;
        ASSERT_EQ(read.GetDayCount(), expected.GetDayCount()) << what;
        // Covers the days without a price too, so gaps have to agree as well as values.
        for (unsigned day = expected.GetFirstDay(); day <= expected.GetLastDay(); ++day)
            ASSERT_EQ(read.GetValue(day), expected.GetValue(day)) << what << " day " << day;
    };
    ZListIter<ZStock> stocks(doc.stocks.get());
    for (const ZStock* stock = stocks.First(); stock; stock = stocks.Next()) {
        expectAsSetPairByPair(*stock->prices, stock->name);
        for (const ZList<ZOptionSeries>* options : {stock->calls.get(), stock->puts.get()}) {
            ZListIter<ZOptionSeries> it(options);
            for (const ZOptionSeries* series = it.First(); series; series = it.Next())
                expectAsSetPairByPair(series->prices, stock->name + " " + std::to_string(series->strike));
        }
    }
    // Guards against a pass that compared next to nothing, for instance because the lists came out
    // empty.
    EXPECT_GT(compared, 100);
}

TEST_F(PriceFile, EachDocumentCostsWithItsOwnSchemas)
{
    CQuorinDoc doc;
    price_fixture::Load(doc, SampleFile());
    // An empty schema name asks for the document's default.
    EXPECT_DOUBLE_EQ(doc.feeTable.Calculate("", kFeeBuyStock, 100, 0, 50.0), 17.50);  // Cheap is the default

    price_fixture::FileWriter other(11);
    other.Header({}, {});
    ZTariff broker("Broker");
    broker.optionFixed = 0;
    // No schema is called Nobody, so the default stays null and the fee table falls back to slot
    // 0, which is Broker.
    other.Tariffs({broker}, "Nobody");
    other.Categories({});
    CQuorinDoc second;
    price_fixture::Load(second, other.Bytes());
    EXPECT_EQ(second.defaultTariff, nullptr);
    EXPECT_EQ(second.feeTable.DefaultSlot(), 0);
    EXPECT_DOUBLE_EQ(second.feeTable.Calculate("Broker", kFeeOpenBuy, 10, 0, 0.95), 47.50);
    EXPECT_DOUBLE_EQ(second.feeTable.Calculate("", kFeeOpenBuy, 10, 0, 0.95), 47.50) << "its first schema";
    // A name the document does not know costs nothing; it does not fall back to the default as the
    // empty name does.
    EXPECT_DOUBLE_EQ(second.feeTable.Calculate("Cheap", kFeeBuyStock, 100, 0, 50.0), 0) << "not its schema";

    // The first file's trades keep its own schemas whatever was loaded later.
    EXPECT_DOUBLE_EQ(doc.feeTable.Calculate("", kFeeBuyStock, 100, 0, 50.0), 17.50);
    // Broker belongs to the second document, so the lookup in the first one must not find it.
    EXPECT_DOUBLE_EQ(doc.feeTable.Calculate("Broker", kFeeOpenBuy, 10, 0, 0.95), 0);
}

TEST_F(PriceFile, OlderVersionsLoad)
{
    {
        CQuorinDoc doc;
        price_fixture::Load(doc, SampleFile(10));
        // Version 10 has no margin field, so this 50 comes from the stock's default and not from
        // the file.
        EXPECT_EQ(doc.FindStock("AEX")->marginPercent, 50);
        EXPECT_EQ(doc.stamp, 4711);
        // Byte 5 of the file header carries the version number.
        EXPECT_EQ(price_fixture::Save(doc)[5], 11);  // written as version 11
    }
    {
        CQuorinDoc doc;
        price_fixture::Load(doc, SampleFile(7));
        EXPECT_EQ(doc.stamp, 4711);
        // Tariffs and closes came with version 8, so a version 7 file leaves both empty.
        EXPECT_EQ(doc.tariffs->GetCount(), 0);
        EXPECT_TRUE(doc.FindStock("AEX")->prices->IsEmpty());
    }
    {
        CQuorinDoc doc;
        price_fixture::Load(doc, SampleFile(6));
        // The stamp came with version 7. The 4711 passed to the writer was never written, and the
        // document keeps 0.
        EXPECT_EQ(doc.stamp, 0);
        EXPECT_EQ(doc.expirationDays.size(), 3u);
        EXPECT_EQ(doc.FindStock("AHOLD")->abbreviations, std::vector<std::string>{"AH"});
    }
    {
        CQuorinDoc doc;
        price_fixture::Load(doc, SampleFile(4));
        EXPECT_FALSE(doc.IsPartial());
        // A version 4 file has no header section, so the 36 expiration days and 46 names are
        // values that the program supplies itself.
        ASSERT_EQ(doc.expirationDays.size(), 36u);
        EXPECT_EQ(doc.expirationDays[0], 19);
        EXPECT_EQ(doc.expirationDays[35], 18);
        ASSERT_EQ(doc.navigationOrder.size(), 46u);
        EXPECT_EQ(doc.navigationOrder.front(), "ASR VERZ GROEP");
        EXPECT_EQ(doc.navigationOrder.back(), "AEX");
        EXPECT_EQ(doc.tariffs->GetCount(), 0);
        EXPECT_EQ(doc.categories, std::vector<std::string>(32));
        const ZStock* aex = doc.FindStock("AEX");
        EXPECT_TRUE(aex->prices->IsEmpty());
        // Version 4 records stop after the option lists. The teletext page and the import name are
        // therefore filled in at load; the name is "AHOLD" and not the fixture's "AHOLD NV".
        EXPECT_EQ(aex->teletextPage, 577);
        EXPECT_EQ(doc.FindStock("AHOLD")->importNames, std::vector<std::string>{"AHOLD"});
    }
}

// Two kinds of unreadable file give the same message but a different document: a version that is
// too new leaves the expiration days empty, while foreign bytes leave the built-in days and order.
TEST_F(PriceFile, UnknownFileTypesAreReportedAndLeaveNoStocks)
{
    MessageCapture capture;
    CQuorinDoc newer;
    price_fixture::FileWriter v12(12);
    v12.Header({}, {});
    price_fixture::Load(newer, v12.Bytes());
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Dit is geen koersbestand dat Quorin kan lezen."});
    EXPECT_EQ(newer.GetStockCount(), 0);
    EXPECT_TRUE(newer.expirationDays.empty());
    EXPECT_TRUE(newer.IsPartial());

    capture.clear();
    CQuorinDoc other;
    // These bytes begin like a ZIP archive and are as long as a price file's header.
    price_fixture::Load(other, {'P', 'K', 3, 4, 0, 0, 0, 0, 0});
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Dit is geen koersbestand dat Quorin kan lezen."});
    ASSERT_NE(other.stocks, nullptr);
    EXPECT_EQ(other.GetStockCount(), 0);
    EXPECT_EQ(other.expirationDays.size(), 36u);
    EXPECT_EQ(other.navigationOrder.size(), 46u);
}

// The data ends exactly where the first record would begin. That counts as a whole file without
// stocks, so there is no message and no partial mark.
TEST_F(PriceFile, AFileEndingAfterTheCategoriesHoldsNoStocks)
{
    MessageCapture capture;
    price_fixture::FileWriter w(11);
    w.Header({20}, {"NOBODY"});
    w.Tariffs({}, "");
    w.Categories({});
    CQuorinDoc doc;
    price_fixture::Load(doc, w.Bytes());
    ASSERT_NE(doc.stocks, nullptr);
    EXPECT_EQ(doc.GetStockCount(), 0);
    EXPECT_EQ(doc.navigationOrder, std::vector<std::string>{"NOBODY"});
    EXPECT_TRUE(capture.texts().empty());
    EXPECT_FALSE(doc.IsPartial());
}

TEST_F(PriceFile, DamageKeepsTheWholeStocksAndMarksTheDocumentPartial)
{
    const std::vector<std::uint8_t> full = SampleFile();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int stocks;
    };
    // The last field of a version 11 record is the 4-byte margin. Removing 3 bytes breaks the AEX
    // record, and AHOLD before it survives.
    std::vector<std::uint8_t> cut(full.begin(), full.end() - 3);
    std::vector<std::uint8_t> inName(full.begin(), full.end());
    // Cut inside the name of the second record, AEX's.
    const std::vector<std::uint8_t> marker = {4, 0, 'A', 'E', 'X', 0};
    // The same bytes also occur in the navigation order, so the search takes the last match, which
    // is the record's name. Adding 3 keeps the two length bytes and the letter A.
    const auto at = std::find_end(full.begin(), full.end(), marker.begin(), marker.end());
    inName.resize(static_cast<std::size_t>(at - full.begin()) + 3);
    std::vector<std::uint8_t> hugeCount = full;
    // The expiration count right after header and stamp: claim 32767 days.
    hugeCount[13] = 0xff;
    // The low byte comes first, so ff 7f reads as 0x7fff. The header takes 9 bytes and the stamp
    // 4, which puts the count at offset 13.
    hugeCount[14] = 0x7f;
    const Case cases[] = {
        {"cut at the end", cut, 1},
        {"cut in a name", inName, 1},
        {"count beyond the data", hugeCount, 0},
        {"cut in the header", std::vector<std::uint8_t>(full.begin(), full.begin() + 7), 0},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the count of one message per load exact.
        MessageCapture capture;
        CQuorinDoc doc;
        price_fixture::Load(doc, c.bytes);
        EXPECT_TRUE(doc.IsPartial()) << c.what;
        EXPECT_EQ(doc.GetStockCount(), c.stocks) << c.what;
        ASSERT_EQ(capture.texts().size(), 1u) << c.what;
        EXPECT_NE(capture.texts()[0].find("beschadigd of onvolledig"), std::string::npos) << c.what;
    }
}

TEST_F(PriceFile, PricesOnDaysThatDoNotExistAreSkippedAsDamage)
{
    // Packs a date without checking it: the year from 1990 in the low 7 bits, the month from bit 7
    // and the day from bit 11. For 30 February 2005 that is 15 + 256 + 61440 = 61711. Going
    // through the raw bits allows dates that do not exist.
    const auto bits = [](int year, int month, int day) {
        return ZDate::FromBits(static_cast<std::uint16_t>((year - 1990) | month << 7 | day << 11));
    };
    price_fixture::Stock stock = StockNamed("AHOLD", 2150);
    stock.prices.push_back({bits(2005, 2, 30), 1});   // no 30 February
    stock.prices.push_back({bits(2005, 13, 1), 2});   // no month 13
    stock.prices.push_back({bits(2100, 1, 4), 3});    // after the calendar's last day
    stock.prices.push_back({bits(1995, 5, 2), 4});    // before its first
    price_fixture::FileWriter w(11);
    w.Header({19}, {"AHOLD"});
    w.Tariffs({}, "");
    w.Categories({});
    w.Record(stock);
    MessageCapture capture;
    CQuorinDoc doc;
    price_fixture::Load(doc, w.Bytes());
    ASSERT_EQ(doc.GetStockCount(), 1);
    const ZDaySeries& prices = *doc.FindStock("AHOLD")->prices;
    EXPECT_EQ(prices.GetValueAt(MakeDate(2004, 3, 5)), 2150);
    EXPECT_EQ(prices.GetValueAt(MakeDate(2004, 3, 8)), 2160);
    // A reader that corrected bad dates would put the prices on other days. 30 February 2005, for
    // example, rolls over to 2 March or is cut back to 28 February. These days must all be empty.
    for (const ZDate moved : {MakeDate(2005, 3, 2), MakeDate(2005, 2, 28), MakeDate(2005, 12, 31),
                              MakeDate(2033, 12, 16), MakeDate(1996, 3, 1)})
        EXPECT_EQ(prices.GetValueAt(moved), ZDaySeries::kNoValue) << moved.Format();
    // The record itself is whole, but skipped prices are a loss too, so the document counts as
    // partial.
    EXPECT_TRUE(doc.IsPartial());
    ASSERT_EQ(capture.texts().size(), 1u);
    EXPECT_NE(capture.texts()[0].find("4 koersen op een datum die niet bestaat"), std::string::npos);
}

TEST_F(PriceFile, SavingNothingFailsAndKeepsTheFile)
{
    const fs::path dir = quorin::testing::makeTempDir();
    const fs::path path = dir / "leeg.qrd";
    // The temporary stream closes at the end of this statement, so the three bytes are on disk
    // before the save is tried.
    std::ofstream(path) << "old";
    MessageCapture capture;
    CQuorinDoc doc;
    // Nothing was loaded into this document, so the save must stop before it touches the existing
    // file.
    EXPECT_FALSE(doc.OnSaveDocument(path.string()));
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Er is geen informatie om op te slaan"});
    EXPECT_EQ(fs::file_size(path), 3u);
}

TEST_F(PriceFile, SaveAndOpenThroughTheDocument)
{
    const fs::path dir = quorin::testing::makeTempDir();
    const fs::path path = dir / "koersen.qrd";
    {
        // The inner block closes the stream, so the file is complete before the document opens it.
        std::ofstream out(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes = SampleFile();
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    }
    // Set explicitly, because the backup expectations below depend on it.
    WriteProfileInt("Data", "QDRbackup", 1);
    CQuorinDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path.string()));
    // The first stock is the first by name, so AEX is shown although AHOLD comes first in the
    // file.
    EXPECT_EQ(doc.GetTitle(), "koersen (AEX)") << "an opened file shows its first stock";
    EXPECT_EQ(GetProfileString("General", "LastUsed", ""), path.string());
    const auto oldSize = fs::file_size(path);

    // One extra close adds a pair of 6 bytes, which lets the sizes below tell the new file from
    // the backup.
    doc.FindStock("AEX")->SetPriceAt(MakeDate(2004, 3, 9), 40100);
    ASSERT_TRUE(doc.OnSaveDocument(path.string()));
    EXPECT_EQ(fs::file_size(path.string() + ".backup"), oldSize);
    EXPECT_GT(fs::file_size(path), oldSize);

    WriteProfileInt("Data", "QDRbackup", 0);
    // The first save left a backup behind; it has to go, or its presence would say nothing about
    // the second save.
    fs::remove(path.string() + ".backup");
    ASSERT_TRUE(doc.OnSaveDocument(path.string()));
    EXPECT_FALSE(fs::exists(path.string() + ".backup"));
    // Turns backups on again for tests that run later in the same process.
    WriteProfileInt("Data", "QDRbackup", 1);

    CQuorinDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(path.string()));
    EXPECT_EQ(reread.FindStock("AEX")->prices->GetValueAt(MakeDate(2004, 3, 9)), 40100);
}

TEST_F(PriceFile, AFileFarLargerThanItsContentIsRefusedWithoutReadingIt)
{
    const fs::path path = quorin::testing::makeTempDir() / "opgeblazen.qrd";
    {
        std::ofstream out(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes = SampleFile();
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    }
    // A sparse gigabyte of zeros after a whole price file.
    fs::resize_file(path, std::uintmax_t(1) << 30);
    // The argument is the answer given to any question that comes up.
    MessageCapture capture(0);
    CQuorinDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(path.string()));
    // A refused file must not become the document's path, or a later save could go to it.
    EXPECT_TRUE(doc.GetPathName().empty());
}

TEST_F(PriceFile, APartialDocumentAsksBeforeItReplacesItsFile)
{
    const fs::path dir = quorin::testing::makeTempDir();
    const fs::path path = dir / "kapot.qrd";
    std::vector<std::uint8_t> bytes = SampleFile();
    // Cuts into the margin of the last record, so the document opens with AHOLD alone and is
    // partial.
    bytes.resize(bytes.size() - 3);
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    }
    MessageCapture capture(0);
    CQuorinDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path.string()));
    ASSERT_TRUE(doc.IsPartial());
    // Drops the message from the load, so that what is counted next comes from the save.
    capture.clear();
    EXPECT_FALSE(doc.OnSaveDocument(path.string()));
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0].kind, MessageBoxKind::YesNo);
    // Answering no leaves the damaged file at its full length, with whatever can still be
    // recovered from it.
    EXPECT_EQ(fs::file_size(path), bytes.size());

    // Another path needs no question; agreeing replaces the file and the
    // document is whole again.
    EXPECT_TRUE(doc.OnSaveDocument((dir / "elders.qrd").string()));
    // The file this document came from still holds more than the document does, so saving a copy
    // elsewhere does not clear the mark.
    EXPECT_TRUE(doc.IsPartial());
    EXPECT_EQ(capture.messages().size(), 1u);
    // From here on the question is answered with yes.
    capture.setAnswer(1);
    EXPECT_TRUE(doc.OnSaveDocument(path.string()));
    EXPECT_FALSE(doc.IsPartial());
}

TEST_F(PriceFile, StoppingTheLoadKeepsTheStocksReadSoFar)
{
    // Stands in for the user interface: it records when progress begins and ends, and asks to stop
    // in the second round.
    struct StoppingHost : QuorinDocHost {
        void BeginProgress(const std::string& text) override { texts.push_back(text); }
        bool StepProgress(std::size_t position, std::size_t length) override
        {
            EXPECT_LE(position, length);
            // True asks the loader to stop. Counting first makes the second call the one that
            // does.
            return ++steps == 2;
        }
        void EndProgress() override { texts.push_back("end"); }
        int steps = 0;
        std::vector<std::string> texts;
    } host;
    // The host is global and this one lives on the stack, so the previous one is kept and put back
    // before the test ends.
    QuorinDocHost* previous = SetQuorinDocHost(&host);
    MessageCapture capture;
    price_fixture::FileWriter w(11);
    w.Header({}, {});
    w.Tariffs({}, "");
    w.Categories({});
    for (const char* name : {"A", "B", "C"})
        w.Record(StockNamed(name, 100));
    CQuorinDoc doc;
    price_fixture::Load(doc, w.Bytes());
    SetQuorinDocHost(previous);

    EXPECT_EQ(doc.GetStockCount(), 2);  // the stock of the stopping round is still read
    EXPECT_TRUE(doc.IsPartial());
    // Stopping has its own message, different from the one for a damaged file, though both leave a
    // partial document.
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Niet alle koersen zijn geladen"});
    // The end call must come after a stopped load too, or the progress display would stay open.
    EXPECT_EQ(host.texts, (std::vector<std::string>{"Koersen laden", "end"}));
}

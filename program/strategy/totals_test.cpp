/*
 * Tests the totals table on its own and through the strategy calls that store, load and
 * recalculate it. Record builds the file bytes by hand, so the layout is compared with fixed bytes
 * and not with what Encode itself produces. The document, the host and the alerts stand for the
 * user: they supply answers and keep the messages shown. Answers have to be set before a ZTotals
 * is constructed from a path, because the constructor reads the file at once.
 */
#include "persistence_test_support.h"
#include "totals.h"

#include <gtest/gtest.h>

namespace {

// Strategy "Script-S": four money parameters (50 each) and three strategy parameters.
class Totals : public PersistenceTest {
protected:
    void SetUp() override
    {
        PersistenceTest::SetUp();
        // With these three names in the document, CheckStockName accepts their records without a
        // question; any other name needs a rename or an answer.
        for (const char* name : {"ASML", "KPN", "Shell"})
            AddStock(name, MakeDate(2000, 6, 1), MakeDate(2001, 6, 29), [](ZDate d) { return 1000 + d.Day(); });
    }

    std::unique_ptr<ZSy> Ready(const char* stock = "KPN")
    {
        // The leading numbers 1, 2 and 3 are the parameter values that later turn up as
        // strategyValues.
        auto strategy = Scripted('S', "p=1,0,9,1,0;p=2,0,9,1,0;p=3,0,9,1,0");
        strategy->SetEvaluation(0, 500.0, 1000, 60, 1);
        strategy->SelectStock(stock, MakeDate(2001, 6, 29));
        return strategy;
    }

    // One record: name, date, result, four money values and three strategy values.
    static Bytes& Record(Bytes& b, const std::string& name, std::int32_t result, std::int32_t first)
    {
        // The two raw bytes are the date bits 0x1234, low byte first.
        b.counted(name).raw({0x34, 0x12}).i32(result);
        // The seven values count up from first: 200 gives the money values 200 to 203 and the
        // strategy values 204 to 206.
        for (int i = 0; i < 7; ++i)
            b.i32(first + i);
        return b;
    }
    static Bytes ThreeRows()
    {
        Bytes b;
        Record(b, "ASML", 11, 100);
        Record(b, "KPN", 22, 200);
        Record(b, "Shell", 33, 300);
        // The end record: a length of 1, then the NUL of an empty name.
        return b.raw({0x01, 0x00, 0x00});
    }

    std::filesystem::path TotFile() const { return DataFile("Script-S.tot"); }
};

TEST_F(Totals, RecordLayoutAndEndRecord)
{
    ZTotals table(4, 3);
    ZTotalsRow& row = table.Row(table.AddRow());
    row.stockName = "KPN";
    row.date = ZDate::FromBits(0x1234);
    row.result = 22;
    row.moneyValues = {200, 201, 202, 203};
    row.strategyValues = {204, 205, 206};
    const std::vector<std::uint8_t> bytes = table.Encode();
    // "KPN" takes 2 bytes of length and 4 of text with its NUL. Date, result and the seven values
    // bring the record to 40 bytes, and the end record makes it 43.
    EXPECT_EQ(bytes.size(), (2 + 4 + 2 + 4 + 16 + 12) + 3u);
    Bytes expected;
    Record(expected, "KPN", 22, 200).raw({0x01, 0x00, 0x00});
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected.str());

    writeBytes(TotFile(), ThreeRows().str());
    const ZTotals read(TotFile().string(), 4, 3, &doc);
    EXPECT_FALSE(read.Failed());
    EXPECT_FALSE(read.IsIncomplete());
    ASSERT_EQ(read.GetCount(), 3);
    EXPECT_EQ(read.GetStockName(2), "Shell");
    EXPECT_EQ(read.Row(1).date.Bits(), 0x1234);
    EXPECT_EQ(read.Row(1).strategyValues, (std::vector<std::int32_t>{204, 205, 206}));
}

TEST_F(Totals, EmptyMissingAndUnendedFiles)
{
    // A file of zero bytes is a valid empty table, unlike a missing file, which sets the failed
    // flag.
    writeBytes(TotFile(), "");
    const ZTotals empty(TotFile().string(), 4, 3, &doc);
    EXPECT_FALSE(empty.Failed());
    EXPECT_EQ(empty.GetCount(), 0);

    const ZTotals missing(DataFile("absent.tot").string(), 4, 3, &doc);
    EXPECT_TRUE(missing.Failed());

    Bytes unended;
    // No end record follows, so the reader meets the end of the file where the next name would
    // start.
    Record(unended, "KPN", 22, 200);
    writeBytes(TotFile(), unended.str());
    const ZTotals atEnd(TotFile().string(), 4, 3, &doc);
    EXPECT_EQ(atEnd.GetCount(), 1);
    EXPECT_FALSE(atEnd.IsIncomplete()) << "the end of the file ends the table";
    EXPECT_TRUE(alerts.texts().empty());
}

TEST_F(Totals, StoreAppendsANewStockAndReplacesItsRowInPlace)
{
    Bytes two;
    Record(two, "ASML", 11, 100);
    Record(two, "Shell", 33, 300).raw({0x01, 0x00, 0x00});
    writeBytes(TotFile(), two.str());

    auto strategy = Ready("KPN");
    ASSERT_EQ(strategy->StoreInTotals(44), 0);
    ZTotals after(TotFile().string(), 4, 3, &doc);
    ASSERT_EQ(after.GetCount(), 3);
    EXPECT_EQ(after.GetStockName(2), "KPN");
    EXPECT_EQ(after.Row(2).result, 44);
    EXPECT_EQ(after.Row(2).date, ZCalendar::Today());
    EXPECT_EQ(after.Row(2).moneyValues, (std::vector<std::int32_t>{50, 50, 50, 50}));
    EXPECT_EQ(after.Row(2).strategyValues, (std::vector<std::int32_t>{1, 2, 3}));

    // KPN has a row by now, so this store must change that row and leave the count at three.
    strategy->SetParameter("P2", 8);
    ASSERT_EQ(strategy->StoreInTotals(45), 0);
    auto asml = Ready("ASML");
    asml->SetParameter("L Profit", 70);
    ASSERT_EQ(asml->StoreInTotals(55), 0);
    ZTotals again(TotFile().string(), 4, 3, &doc);
    ASSERT_EQ(again.GetCount(), 3);
    EXPECT_EQ(again.GetStockName(0), "ASML");
    EXPECT_EQ(again.Row(0).result, 55);
    EXPECT_EQ(again.Row(0).moneyValues[0], 70);
    // Shell lies between the two rewritten rows and was not stored, so its old result must
    // survive.
    EXPECT_EQ(again.Row(1).result, 33);
    EXPECT_EQ(again.GetStockName(2), "KPN");
    EXPECT_EQ(again.Row(2).result, 45);
    EXPECT_EQ(again.Row(2).strategyValues, (std::vector<std::int32_t>{1, 8, 3}));
    EXPECT_EQ(FilesInDataDir(), 1u) << "no temporary file left";

    int result = 0;
    ZDate date;
    // A fresh strategy object, so the 70 checked below can only come from the file and not from
    // the object that stored it.
    auto loader = Ready("ASML");
    EXPECT_EQ(loader->LoadFromTotals(1, &date, &result), 0);
    EXPECT_EQ(result, 55);
    EXPECT_EQ(loader->MoneyParams()[0].value, 70);
}

TEST_F(Totals, LoadAnswersForMissingStockRowAndFile)
{
    auto strategy = Ready("KPN");
    // There is no totals file yet, which gives 2; a file without a row for the stock gives 1
    // further down.
    EXPECT_EQ(strategy->LoadFromTotals(0, nullptr, nullptr), 2);
    EXPECT_EQ(host.totalsShown, 1);

    Bytes one;
    Record(one, "ASML", 11, 100).raw({0x01, 0x00, 0x00});
    writeBytes(TotFile(), one.str());
    EXPECT_EQ(strategy->LoadFromTotals(0, nullptr, nullptr), 1);
    EXPECT_EQ(alerts.texts().back(), "Kan KPN niet vinden");

    auto unselected = Scripted('S', "");
    EXPECT_EQ(unselected->LoadFromTotals(0, nullptr, nullptr), 1);
    EXPECT_EQ(alerts.texts().back(), "Selecteer eerst een fonds");
}

TEST_F(Totals, UnknownNamesAreRenamedChosenOrStopTheLoad)
{
    Bytes file;
    Record(file, "Old KPN", 22, 200);
    Record(file, "Gone", 33, 300);
    Record(file, "ASML", 11, 100).raw({0x01, 0x00, 0x00});
    writeBytes(TotFile(), file.str());
    // Settles the first name without a question, so only "Gone" reaches the chooser.
    doc.AddRename("Old KPN", "KPN", false);

    host.chosenStock = "Shell";
    alerts.setAnswer(1);
    const ZTotals chosen(TotFile().string(), 4, 3, &doc);
    ASSERT_EQ(chosen.GetCount(), 3);
    EXPECT_EQ(chosen.GetStockName(0), "KPN") << "renamed through the table";
    EXPECT_EQ(chosen.GetStockName(1), "Shell") << "chosen by the user";
    EXPECT_EQ(host.chooserShown, 1) << "only for the name the rename table does not know";
    std::string current;
    // The user's choice was added to the rename table, so a later read finds "Gone" there.
    EXPECT_TRUE(doc.FindRename("Gone", &current));
    EXPECT_EQ(current, "Shell");

    // With the renames gone, the very first record is unknown. The answer 0 then stops the reading
    // before any row is added.
    doc.renameOld.clear();
    doc.renameNew.clear();
    alerts.setAnswer(0);
    alerts.clear();
    const ZTotals stopped(TotFile().string(), 4, 3, &doc);
    EXPECT_EQ(stopped.GetCount(), 0);
    EXPECT_TRUE(stopped.IsIncomplete());
    EXPECT_EQ(alerts.texts().back(), "Inlezen Totaal-bestand onderbroken door gebruiker.");
    EXPECT_EQ(stopped.Write(TotFile().string()), ZTotals::kRefused);
}

TEST_F(Totals, IncompleteLoadIsNeverWrittenBack)
{
    const std::string three = ThreeRows().str();
    Bytes unknownFirst;
    Record(unknownFirst, "Gone", 9, 900);
    // Each file fails in another way. The second is cut at 32 bytes: the name "ASML" takes 7,
    // which leaves 25 of the 34 bytes that must follow. In the third, the bytes F0 FF read as the
    // length -16.
    const std::string files[] = {
        unknownFirst.str() + three,         // the user refuses to map "Gone"
        three.substr(0, 2 + 4 + 2 + 4 + 20), // a record cut off
        std::string("\xF0\xFF", 2) + three,   // a negative length
    };
    alerts.setAnswer(0);
    for (const std::string& bytes : files) {
        writeBytes(TotFile(), bytes);
        auto strategy = Ready("KPN");
        // Messages from earlier steps are dropped, so the text checked below comes from the store
        // call.
        alerts.clear();
        EXPECT_EQ(strategy->StoreInTotals(44), 1);
        ASSERT_FALSE(alerts.texts().empty());
        EXPECT_EQ(alerts.texts().back(),
                  "Het Totaal-bestand " + TotFile().string() + " is niet volledig ingelezen; het wordt niet overschreven.");
        strategy->RecalculateTotals();
        // Compares every byte, so neither the refused store nor the recalculation may have touched
        // the file.
        EXPECT_EQ(readBytes(TotFile()), bytes);
    }
}

TEST_F(Totals, RecalculationRecomputesEveryRowAndAStoppedOneChangesNothing)
{
    writeBytes(TotFile(), ThreeRows().str());
    auto strategy = Ready("KPN");
    // The three stocks share one price rule and period; this value is the result expected in each
    // recalculated row.
    const int value = strategy->Recalculate();

    // Makes the host stop the recalculation part way. The backup has been made by then, but the
    // totals file must still hold its old bytes.
    host.stopAt = 2;
    strategy->RecalculateTotals();
    EXPECT_EQ(readBytes(TotFile()), ThreeRows().str());
    EXPECT_EQ(readBytes(DataFile("Script-S.tot.backup")), ThreeRows().str());
    EXPECT_EQ(FilesInDataDir(), 2u) << "the file and its backup, no temporary file";

    host.stopAt = 0;
    strategy->RecalculateTotals();
    const ZTotals after(TotFile().string(), 4, 3, &doc);
    ASSERT_EQ(after.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(after.Row(i).result, value);
        EXPECT_EQ(after.Row(i).date.Bits(), 0x1234) << "the row keeps its date";
        // The first strategy value follows four money values, so the rows hold 104, 204 and 304.
        // Recalculating changes the result and not the parameters.
        EXPECT_EQ(after.Row(i).strategyValues[0], 104 + 100 * i);
    }
    EXPECT_EQ(strategy->StockName(), "KPN") << "the stock of before";
}

TEST_F(Totals, UnwritableFolderIsToldAndLeavesTheFile)
{
    auto strategy = Ready("KPN");
    // Nothing creates this subfolder, so the store fails at writing the file although the strategy
    // itself is ready.
    host.dir /= "missing";
    EXPECT_EQ(strategy->StoreInTotals(1), 1);
    EXPECT_EQ(alerts.texts().back(), "Probleem bij schrijven naar " + TotFile().string());
}

} // namespace

/*
 * Drives the services a price document offers around its stocks: selecting and stepping, change
 * notices, renames, removal, date and quote checks, and script commands. The fixture fills a
 * document with three stocks and puts a recording host in place of the real one, so that calls
 * leaving the document can be counted. Message boxes are captured, and a preset answer stands for
 * the user's choice. Several tests pass through a sequence in which each step relies on the
 * selection, order or messages left by the one before.
 */
#include "quorin_doc.h"

#include "current_date_file.h"
#include "english_resources.h"
#include "message_box.h"
#include "price_file_fixture.h"
#include "profile.h"
#include "quorin_doc_host.h"
#include "test_calendar.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using pricedata_testing::MakeDate;
namespace fs = std::filesystem;

namespace {

// Takes the calls a document makes to its surroundings and records them without acting on them, so
// a test can tell how often and with which file it was called.
class RecordingHost : public QuorinDocHost {
public:
    void PriceDocChanged(CQuorinDoc*) override { ++changes; }
    void RunImport(CQuorinDoc*, const std::string& file) override { imports.push_back(file); }
    void EditNavigationOrder(CQuorinDoc*) override { ++orderDialogs; }
    int changes = 0;
    int orderDialogs = 0;
    std::vector<std::string> imports;
};

// The document is declared last and therefore destroyed first, while the message capture still
// exists.
class DocServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        pricedata_testing::InitTestCalendar();
        // The host is registered for the whole process, so the one that was there is kept and put
        // back in TearDown. Otherwise later code would hold a pointer to a member of a destroyed
        // fixture.
        previousHost = SetQuorinDocHost(&host);
        for (const char* name : {"AEX", "AHOLD", "KPN"}) {
            ZStock* stock = NewStock(name);
            stock->SetPriceAt(MakeDate(2004, 3, 5), 1000);
            doc.AddStock(stock);
        }
        // GONE names no stock on purpose: stepping, renaming and removing each have to cope with
        // such an entry.
        doc.navigationOrder = {"AHOLD", "AEX", "GONE", "KPN"};
        doc.SetTitle("koersen");
    }
    void TearDown() override { SetQuorinDocHost(previousHost); }

    RecordingHost host;
    QuorinDocHost* previousHost = nullptr;
    MessageCapture capture;
    CQuorinDoc doc;
};

} // namespace

TEST_F(DocServices, SelectingKeepsOneTitleSuffix)
{
    doc.SelectStock("AHOLD");
    // The second selection has to replace the suffix of the first, not add to it.
    doc.SelectStock("AEX");
    EXPECT_EQ(doc.GetTitle(), "koersen (AEX)");
    EXPECT_EQ(doc.currentStock->name, "AEX");
    // A name that is not found gives a message and leaves the current stock as it was.
    doc.SelectStock("NIEMAND");
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Kan NIEMAND niet vinden"});
    EXPECT_EQ(doc.currentStock->name, "AEX");
    // The title comes from the file name without its extension. The dot in the directory name must
    // not cut it short, and the suffix of the selected stock stays.
    doc.SetPathName("/data/beurs.v2/prijzen.qrd", false);
    EXPECT_EQ(doc.GetTitle(), "prijzen (AEX)");
}

TEST_F(DocServices, ChangesReachViewsAndBoundDocuments)
{
    struct CountingView : DocumentView {
        void OnUpdate(DocumentView*, long, void*) override { ++updates; }
        int updates = 0;
    } sender, other;
    doc.AddView(&sender);
    doc.AddView(&other);
    doc.ResetStockCaches();
    WriteProfileInt("ShowVal", "UseOptionPrevValue", 3);

    // With true the views and the host are told, but the document stays unmodified and its caches
    // stay valid. The same call with false sets both flags. The sender is left out each time, so
    // only the other view counts two updates.
    doc.NotifyChanged(&sender, true);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.cachesStale);
    doc.NotifyChanged(&sender, false);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.cachesStale);
    EXPECT_EQ(doc.useOptionPrevValue, 3);
    EXPECT_EQ(sender.updates, 0);
    EXPECT_EQ(other.updates, 2);
    EXPECT_EQ(host.changes, 2);
    WriteProfileInt("ShowVal", "UseOptionPrevValue", 0);
    // The views are locals and end with this test body, while the document lives on until the
    // fixture is destroyed; it must not keep pointers to them.
    doc.RemoveView(&sender);
    doc.RemoveView(&other);
}

TEST_F(DocServices, SteppingThroughTheNavigationOrder)
{
    doc.StepStock(1);  // no current stock: the first entry
    EXPECT_EQ(doc.currentStock->name, "AHOLD");
    // Already at the first entry: a message appears and AHOLD stays current, so the next step
    // forward reaches AEX.
    doc.StepStock(-1);
    doc.StepStock(1);
    EXPECT_EQ(doc.currentStock->name, "AEX");
    doc.StepStock(1);  // GONE names no stock
    EXPECT_EQ(doc.currentStock->name, "AEX");
    // A step far beyond the end stops at the last entry, KPN. This step and the next one together
    // give a single message about the last stock.
    doc.StepStock(1000);
    EXPECT_EQ(doc.currentStock->name, "KPN");
    doc.StepStock(1);
    EXPECT_EQ(doc.currentStock->name, "KPN");
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{"Eerste fonds bereikt.", "Kan GONE niet vinden.",
                                                         "Laatste fonds bereikt."}));

    capture.clear();
    // The preset answer accepts the offer, which shows as one call to the host.
    capture.setAnswer(1);
    doc.navigationOrder = {"AEX"};
    doc.StepStock(1);  // KPN is not in the order: offer the order dialog
    EXPECT_EQ(host.orderDialogs, 1);
    // With no order at all there is nothing to step through, and the message points to the menu
    // where it is set.
    doc.navigationOrder.clear();
    doc.StepStock(1);
    EXPECT_EQ(capture.texts().back(), "Geef volgorde eerst aan met Fondsen --> Wijzig volgorde");
}

TEST_F(DocServices, DerivedStocksAreFoundAfterRealOnes)
{
    ZStock sector("SECTOR");
    sector.SetPriceAt(MakeDate(2004, 3, 5), 123);
    sector.calls->Add(new ZOptionSeries(MakeDate(2004, 6, 1), 100));
    doc.AddDerivedStock(&sector);
    ZStock* derived = doc.FindStock("SECTOR");
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->prices->GetValueAt(MakeDate(2004, 3, 5)), 123);
    EXPECT_EQ(derived->calls->GetCount(), 1);
    EXPECT_EQ(derived->document, &doc);

    // A derived stock with the name of a real one is kept in the derived list, but a search by
    // name still gives the real stock. The shadow serves here only as the key for looking that one
    // up.
    ZStock shadow("AEX");
    doc.AddDerivedStock(&shadow);
    EXPECT_EQ(doc.FindStock("AEX"), doc.stocks->Find(&shadow));
    EXPECT_EQ(doc.derivedStocks->GetCount(), 2);
    // Saving and loading again gives the three real stocks, though two derived ones were present
    // at the time.
    CQuorinDoc saved;  // derived stocks are never written
    price_fixture::Load(saved, price_fixture::Save(doc));
    EXPECT_EQ(saved.GetStockCount(), 3);
    EXPECT_EQ(saved.FindStock("SECTOR"), nullptr);

    doc.RemoveDerivedStock(&sector);
    EXPECT_EQ(doc.FindStock("SECTOR"), nullptr);
}

TEST_F(DocServices, RenameTable)
{
    EXPECT_EQ(doc.AddRename("P", "Q", true), 0);
    // P already leads to Q, so this turns the entry into P to R and adds none for Q. A single
    // lookup then gives the final name, without following a chain.
    EXPECT_EQ(doc.AddRename("Q", "R", true), 0);
    std::string out;
    ASSERT_TRUE(doc.FindRename("P", &out));
    EXPECT_EQ(out, "R");
    EXPECT_FALSE(doc.FindRename("Q", &out));
    EXPECT_EQ(doc.renameOld.size(), 1u);

    // Result 1: the new name belongs to a stock in the document. With false as the last argument,
    // as for Z below, the same target is accepted.
    EXPECT_EQ(doc.AddRename("X", "KPN", true), 1);
    // Result 2: P is itself an old name in the table.
    EXPECT_EQ(doc.AddRename("Y", "P", true), 2);
    // A rename also reaches the navigation order, where the third entry changes in place.
    EXPECT_EQ(doc.AddRename("GONE", "NEW", true), 0);
    EXPECT_EQ(doc.navigationOrder[2], "NEW");
    EXPECT_EQ(doc.AddRename("Z", "KPN", false), 0);
    ASSERT_TRUE(doc.FindRename("Z", &out));
    EXPECT_EQ(out, "KPN");
}

TEST_F(DocServices, RemovingStocks)
{
    doc.SelectStock("AEX");
    // Removing the current stock also clears the selection and the title suffix, and takes the
    // name out of the navigation order. GONE stays, as it was not among the names to remove. The
    // unknown name gives its own message and does not count in the total, and the host hears of
    // one change for the whole call.
    doc.RemoveStocks({"AEX", "NIEMAND"});
    EXPECT_EQ(doc.FindStock("AEX"), nullptr);
    EXPECT_EQ(doc.currentStock, nullptr);
    EXPECT_EQ(doc.GetTitle(), "koersen");
    EXPECT_EQ(doc.navigationOrder, (std::vector<std::string>{"AHOLD", "GONE", "KPN"}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(host.changes, 1);
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{"Kan NIEMAND niet vinden.", "Er zijn 1 fondsen verwijderd."}));
    capture.clear();
    doc.RemoveStocks({});
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Er zijn GEEN fondsen verwijderd uit het koersbestand."});
}

TEST_F(DocServices, MessagesFollowTheLanguage)
{
    // The English texts apply while this object lives, so it has to stay in scope until the last
    // message is captured.
    const quorin::testing::EnglishResources english;
    ASSERT_TRUE(english.Loaded());
    doc.RemoveStocks({"AEX", "NIEMAND"});
    doc.RemoveStocks({});
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{"Cannot find NIEMAND.", "1 stocks were removed.",
                                                         "NO stocks were removed from the price file."}));
}

TEST_F(DocServices, WorkingDateFollowsTheLatestPrices)
{
    host.SetWorkingDate(MakeDate(2004, 3, 9));
    doc.FindStock("KPN")->SetPriceAt(MakeDate(2004, 3, 8), 1010);
    ZDate out;
    // The working date of the 9th is after the latest price, on the 8th. Answer 0 keeps the 9th
    // when the last argument is false; with true the date moves to the 8th although the answer is
    // the same.
    capture.setAnswer(0);
    doc.CheckWorkingDate(&out, false);
    EXPECT_EQ(out, MakeDate(2004, 3, 9));
    EXPECT_EQ(capture.messages().size(), 1u);
    doc.CheckWorkingDate(&out, true);
    EXPECT_EQ(out, MakeDate(2004, 3, 8));
    // One stock with a close on the day is enough to keep it, even though KPN has a later price.
    host.SetWorkingDate(MakeDate(2004, 3, 5));  // a stock has a close there
    doc.CheckWorkingDate(&out, true);
    EXPECT_EQ(out, MakeDate(2004, 3, 5));
}

TEST_F(DocServices, ImplausibleOptionQuotesAreNamed)
{
    ZStock* aex = doc.FindStock("AEX");
    const ZDate day = MakeDate(2004, 3, 5);
    aex->SetPriceAt(day, 10000);
    std::string message;
    EXPECT_EQ(doc.CheckOptionPrices(aex, day, &message), 1);  // no current stock
    doc.SelectStock("AEX");
    auto* call = new ZOptionSeries(MakeDate(2004, 6, 1), 9000);
    // Prices are in hundredths: at 10000 a call with strike 9000 is worth at least 1000, so 1150
    // passes. With a null stock the check falls back on the current one, AEX.
    call->SetPriceAt(day, 1150);  // near its intrinsic value
    aex->calls->Add(call);
    EXPECT_EQ(doc.CheckOptionPrices(nullptr, day, &message), 1);
    auto* put = new ZOptionSeries(MakeDate(2004, 6, 1), 9000);
    // With the stock at 10000 a put at 9000 has no intrinsic value, so 2500 is reported: the
    // result becomes 0 and the message names the series, its strike and its quote.
    put->SetPriceAt(day, 2500);  // worth next to nothing
    aex->puts->Add(put);
    EXPECT_EQ(doc.CheckOptionPrices(nullptr, day, &message), 0);
    EXPECT_EQ(message, "pJUN2004 90.00: 25.00 (0.00)");
}

TEST_F(DocServices, CurrentDateFile)
{
    const ZDate monday = MakeDate(2004, 3, 8);
    // The eight digits of the date are replaced without asking whether such a file exists; a name
    // without a date comes back unchanged.
    EXPECT_EQ(CurrentDateFile("koers20040305.txt", monday), "koers20040308.txt");
    EXPECT_EQ(CurrentDateFile("koers20040308.txt", monday), "koers20040308.txt");
    EXPECT_EQ(CurrentDateFile("koers.txt", monday), "koers.txt");

    const fs::path dir = quorin::testing::makeTempDir();
    const std::string last = (dir / "k040305.txt").string();
    EXPECT_EQ(CurrentDateFile(last, monday), last);  // the shorter form only when the file exists
    // The temporary stream closes at the end of the statement, so the file is there when the name
    // is asked for again.
    std::ofstream(dir / "k040308.txt") << "x";
    EXPECT_EQ(CurrentDateFile(last, monday), (dir / "k040308.txt").string());
}

TEST_F(DocServices, ScriptImportPicksTheFile)
{
    // The remembered file is used when the command names none. It holds no date, and autocurdate
    // ends up at the same name.
    WriteProfileString("Import", "File", "laatste.txt");
    doc.RunScriptCommand(3, "dag.txt");
    doc.RunScriptCommand(3, nullptr);
    doc.RunScriptCommand(3, "autocurdate");
    EXPECT_EQ(host.imports, (std::vector<std::string>{"dag.txt", "laatste.txt", "laatste.txt"}));
}

TEST_F(DocServices, ScriptSaveIsASafeSave)
{
    const fs::path dir = quorin::testing::makeTempDir();
    const fs::path path = dir / "script.qrd";
    // The old content is much larger than what is saved, so its size identifies the backup, and
    // the size check on the new file shows that no old bytes remain behind the new ones.
    std::ofstream(path) << std::string(100000, 'x');
    WriteProfileInt("Data", "QDRbackup", 1);
    doc.SetPathName(path.string(), false);
    // Set beforehand, so that the cleared flag after the command shows that the save went through.
    doc.SetModifiedFlag(true);
    EXPECT_EQ(doc.RunScriptCommand(5, nullptr), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(fs::file_size(path.string() + ".backup"), 100000u);
    CQuorinDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(path.string()));
    EXPECT_EQ(reread.GetStockCount(), 3);
    EXPECT_EQ(fs::file_size(path), price_fixture::Save(doc).size());

    // A document without stocks gives a message when asked to save to the same path.
    CQuorinDoc empty;
    empty.SetPathName(path.string(), false);
    empty.RunScriptCommand(5, nullptr);
    EXPECT_EQ(capture.texts().back(), "Er is geen informatie om op te slaan");

    // The directory does not exist, so the file cannot be opened. Searching from position 0 and
    // expecting 0 tests how the message begins and leaves the rest of its wording open.
    doc.SetPathName((dir / "missing" / "x.qrd").string(), false);
    doc.RunScriptCommand(5, nullptr);
    // The reason follows on the next line.
    EXPECT_EQ(capture.texts().back().rfind("Kan " + (dir / "missing" / "x.qrd").string() +
                                               " niet openen om te schrijven\nDe map " + (dir / "missing").string(),
                                           0),
              0u)
        << capture.texts().back();
}

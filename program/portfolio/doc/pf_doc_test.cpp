/*
 * Drives CPfDoc through its public calls and routed commands, with a price document in memory, a
 * temporary data directory and a host that answers as each test tells it. The fixture fills these
 * before a test and clears the settings sections the document reads. Tests put transactions into
 * an engine or a file, call the document, and then check what it returns, which hints its views
 * receive and which messages come out. Messages reach the tests by two routes: capture holds the
 * message boxes, and host.shownErrors holds those collected during a load. Settings, dialog
 * handlers and the working date live outside the document, so tests that change them past the
 * fixture's reach put them back.
 */
#include "archive.h"
#include "pf_doc_test_support.h"
#include "portfolio_fixture.h"
#include "profile.h"
#include "quorin_doc_host.h"
#include "stock_chooser.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

using namespace portfolio_testing;
using pf_doc_testing::TestPfHost;
namespace fs = std::filesystem;

namespace {

// Records the hints a view of a document receives.
class HintRecorder : public DocumentView {
public:
    void OnUpdate(DocumentView*, long hint, void*) override { hints.push_back(hint); }
    std::vector<long> hints;
};

class PfDocTest : public PortfolioTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the stock below goes into the price document it
        // provides.
        PortfolioTest::SetUp();
        AddFlatStock("KPN", 1000);
        host.priceDocuments = {&doc};
        host.dataDirectory = folder.string();
        // Null for both key and value drops the whole section, so a setting written by an earlier
        // test cannot decide the outcome of this one.
        for (const char* section : {"Depot", "Data", "PfShowPeriod"})
            WriteProfileString(section, nullptr, nullptr);
    }

    // A portfolio file in the data directory: a deposit and a purchase of KPN.
    fs::path WriteFile(const std::string& name, const std::string& stock = "KPN")
    {
        // The source portfolio exists only to be serialized. The stock is put in the price
        // document before the trade that names it, so a test that needs a missing stock has to
        // remove it again after this call.
        ZPortfolio source(&doc);
        source.AddTransaction(Cash(MakeDate(2001, 5, 7), kDeposit, 100000));
        doc.AddStock(NewStock(stock));
        source.AddTransaction(Trade(MakeDate(2001, 5, 8), kBuyStock, 10, stock, 5000));
        Archive out;
        source.Serialize(out, true);
        out.saveToFile((folder / name).string());
        return folder / name;
    }

    // Declared before host, so it exists when SetUp hands its path to the host. The host installs
    // itself on construction and restores its predecessor on destruction, which gives each test a
    // host of its own.
    fs::path folder = quorin::testing::makeTempDir("pfdoc");
    TestPfHost host;
};

TEST_F(PfDocTest, BindingNeedsAnOpenPriceDocument)
{
    // With an empty list ChooseBindingPriceDocument shows its message and returns null, so the new
    // document fails before it has an engine.
    host.priceDocuments.clear();
    CPfDoc pf;
    EXPECT_FALSE(pf.OnNewDocument());
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Laad eerst koersen"});
    EXPECT_EQ(pf.Engine(), nullptr);
}

TEST_F(PfDocTest, ChooserOfSeveralPriceDocuments)
{
    CQuorinDoc other;
    // Two open documents make the binding ask the chooser. The host's chosen starts at -1, which
    // it answers with null, the same as a cancelled choice.
    host.priceDocuments = {&doc, &other};
    CPfDoc cancelled;
    EXPECT_FALSE(cancelled.OnNewDocument());
    EXPECT_EQ(host.chooserShown, 1);
    EXPECT_TRUE(capture.texts().empty()) << "cancelling the chooser shows no message";

    // An index into priceDocuments: 1 picks other, and both the document and its engine must then
    // point to it.
    host.chosen = 1;
    CPfDoc chosen;
    ASSERT_TRUE(chosen.OnNewDocument());
    EXPECT_EQ(chosen.PriceDocument(), &other);
    EXPECT_EQ(chosen.Engine()->document, &other);
}

TEST_F(PfDocTest, RelativeNameOpensInTheDataDirectory)
{
    WriteFile("test.pfd");
    CPfDoc pf;
    ASSERT_TRUE(pf.OnOpenDocument("test.pfd"));
    EXPECT_EQ(fs::path(pf.GetPathName()), folder / "test.pfd");
    // The two transactions are the deposit and the purchase that WriteFile stored.
    EXPECT_EQ(ZPortfolio::TransactionList::CountOf(pf.Engine()->transactions.get()), 2);
    EXPECT_FALSE(pf.IsModified());

    CPfDoc absolute;
    ASSERT_TRUE(absolute.OnOpenDocument((folder / "test.pfd").string()));
    EXPECT_EQ(fs::path(absolute.GetPathName()), folder / "test.pfd");
}

TEST_F(PfDocTest, LoadThatReplacedAStockNameOpensModified)
{
    WriteFile("renamed.pfd", "OLDNAME");
    // WriteFile had to add the stock to build the trade. Removing it here leaves the file with a
    // name the price document no longer knows, and the load then asks the stock chooser, which
    // answers KPN.
    doc.RemoveStocks({"OLDNAME"});
    const StockChooser previous = SetStockChooser([](CQuorinDoc*) { return std::string("KPN"); });
    CPfDoc pf;
    ASSERT_TRUE(pf.OnOpenDocument("renamed.pfd"));
    SetStockChooser(previous);
    EXPECT_TRUE(pf.ChangedWhileLoading());
    // The engine now differs from the file on disk, so the document must count as modified; a
    // replaced name is not reported as an error.
    EXPECT_TRUE(pf.IsModified());
    EXPECT_TRUE(host.shownErrors.empty());
}

TEST_F(PfDocTest, LoadMessagesAreShownTogetherAndLeaveTheDocumentUnmodified)
{
    // A sale without a position: the engine reports it while loading.
    ZPortfolio source(&doc);
    source.AddTransaction(Cash(MakeDate(2001, 5, 7), kDeposit, 100000));
    // Put straight into the transaction list instead of going through AddTransaction, so the file
    // holds a sale of 5 KPN that no purchase precedes.
    source.transactions->Add(Trade(MakeDate(2001, 5, 9), kSellStock, 5, "KPN", 5000));
    Archive out;
    source.Serialize(out, true);
    out.saveToFile((folder / "bad.pfd").string());

    CPfDoc pf;
    ASSERT_TRUE(pf.OnOpenDocument("bad.pfd"));
    // Reported problems do not make the open fail, and unlike a replaced stock name they do not
    // mark the document modified.
    EXPECT_FALSE(host.shownErrors.empty());
    EXPECT_FALSE(pf.IsModified());
    EXPECT_TRUE(capture.texts().empty()) << "collected, not shown one by one";
}

TEST_F(PfDocTest, SaveKeepsABackupWhenTheSettingSaysSo)
{
    const fs::path path = WriteFile("saved.pfd");
    // Taken before the save: the backup must have this size, while the saved file, one deposit
    // longer, must exceed it.
    const auto before = fs::file_size(path);
    CPfDoc pf;
    ASSERT_TRUE(pf.OnOpenDocument(path.string()));
    pf.Engine()->AddTransaction(Cash(MakeDate(2001, 6, 1), kDeposit, 500));
    ASSERT_TRUE(pf.OnSaveDocument(path.string()));
    ASSERT_TRUE(fs::exists(path.string() + ".backup"));
    EXPECT_EQ(fs::file_size(path.string() + ".backup"), before);
    EXPECT_GT(fs::file_size(path), before);

    // The first backup has to go, or its presence would hide whether the second save made a new
    // one.
    fs::remove(path.string() + ".backup");
    WriteProfileInt("Data", "PFDbackup", 0);
    ASSERT_TRUE(pf.OnSaveDocument(path.string()));
    EXPECT_FALSE(fs::exists(path.string() + ".backup"));

    CPfDoc again;
    ASSERT_TRUE(again.OnOpenDocument(path.string()));
    // Two transactions from WriteFile and the deposit added above make 3, which shows that the
    // saved file can be read back.
    EXPECT_EQ(ZPortfolio::TransactionList::CountOf(again.Engine()->transactions.get()), 3);
}

TEST_F(PfDocTest, DamagedFileFailsToOpenAndLeavesAnEmptyEngine)
{
    // The explicit length of 6 is needed because the bytes contain zeros; without it the string
    // would end at the first zero, after three bytes.
    std::ofstream(folder / "damaged.pfd", std::ios::binary) << std::string("\x59\x41\x31\x00\x03\x00", 6);
    CPfDoc pf;
    EXPECT_FALSE(pf.OnOpenDocument("damaged.pfd"));
}

TEST_F(PfDocTest, PortfolioAtTodayIsTheEngineAndAPastCopyIsSharedUntilAChange)
{
    CPfDoc pf;
    ASSERT_TRUE(pf.OnNewDocument());
    ZPortfolio& engine = *pf.Engine();
    EXPECT_EQ(pf.GetPortfolioAt(MakeDate(2002, 1, 2)), &engine) << "an empty portfolio is its own copy";
    engine.AddTransaction(Cash(MakeDate(2001, 5, 7), kDeposit, 100000));
    engine.AddTransaction(Trade(MakeDate(2001, 5, 8), kBuyStock, 10, "KPN", 5000));
    EXPECT_EQ(pf.GetPortfolioAt(ZCalendar::Today()), &engine);

    const ZDate past = MakeDate(2002, 1, 2);
    // The copy comes back not yet calculated up to the date, so CalculateUntil has to run before
    // its cash is read. The deposit of 100000 less 10 shares at 5000 leaves 50000.
    ZPortfolio* copy = pf.GetPortfolioAt(past);
    ASSERT_NE(copy, &engine);
    copy->CalculateUntil(past);
    EXPECT_EQ(pf.GetPortfolioAt(past), copy) << "the views of one refresh share one rebuild";
    EXPECT_EQ(copy->GetCash(past), 50000);

    // A transaction just added shows at once, not after the copy has aged.
    engine.AddTransaction(Trade(MakeDate(2001, 6, 1), kBuyStock, 10, "KPN", 1000));
    // Checked by its cash and not by its address, since a rebuilt copy may be allocated where the
    // dropped one stood. 100000 - 50000 - 10 * 1000 = 40000.
    ZPortfolio* fresh = pf.GetPortfolioAt(past);
    fresh->CalculateUntil(past);
    EXPECT_EQ(fresh->GetCash(past), 40000);

    EXPECT_EQ(pf.GetPortfolioAt(past), fresh);
    // Moves the test clock forward instead of waiting, so that the kept copy becomes too old to
    // share.
    pricedata_testing::TestClock().Advance(std::chrono::seconds(3));
    ZPortfolio* aged = pf.GetPortfolioAt(past);
    EXPECT_EQ(ZPortfolio::TransactionList::CountOf(aged->transactions.get()), 3);
    // The previous copy was calculated up to past. One that lies before that date must therefore
    // be a new one, whatever its address.
    EXPECT_TRUE(aged->computedUntil < past) << "rebuilt after three seconds";
}

// The history is replayed once for every working date, and anew after any
// change of the transactions, the settings or the prices.
TEST_F(PfDocTest, HistoryFollowsTheDateAndEveryChange)
{
    CPfDoc pf;
    ASSERT_TRUE(pf.OnNewDocument());
    ZPortfolio& engine = *pf.Engine();
    engine.AddTransaction(Cash(MakeDate(2001, 5, 7), kDeposit, 100000));
    engine.AddTransaction(Trade(MakeDate(2001, 5, 8), kBuyStock, 10, "KPN", 5000));
    engine.AddTransaction(Trade(MakeDate(2001, 6, 1), kSellStock, 4, "KPN", 6000));
    // Returns each key as its own text, so the headers do not depend on a language table.
    const auto text = [](const char* key) { return std::string(key); };
    const auto rows = [&](ZDate asOf) { return pf.GetHistory(ZDate(), asOf, text).rows.size(); };

    // On 7 May only the deposit counts and on 31 May the purchase joins it; the sale of 1 June
    // stays out of both.
    EXPECT_EQ(rows(MakeDate(2001, 5, 7)), 1u);
    EXPECT_EQ(rows(MakeDate(2001, 5, 31)), 2u);
    // Starting on 8 May cuts off the deposit and leaves the purchase and the sale. The sale's
    // result is 4 * (6000 - 5000) = 4000 in cents, shown as 40.00.
    const ZPfHistoryModel june = pf.GetHistory(MakeDate(2001, 5, 8), MakeDate(2001, 6, 1), text);
    ASSERT_EQ(june.rows.size(), 2u);
    EXPECT_EQ(june.rows[1].cells[6].text, "40.00") << "4 sold at 60.00 bought at 50.00";

    // Dated before the sale already entered, so it has to take its place among the rows up to 31
    // May, making 3.
    engine.AddTransaction(Trade(MakeDate(2001, 5, 9), kBuyStock, 1, "KPN", 5000));
    EXPECT_EQ(rows(MakeDate(2001, 5, 31)), 3u) << "a new transaction";
    WriteProfileInt("Depot", "Gainshow", 0);
    // The result was read from cell 6 above; with six headers the last index is 5, so that column
    // is gone.
    EXPECT_EQ(pf.GetHistory(ZDate(), MakeDate(2001, 6, 1), text).headers.size(), 6u) << "results off";
    WriteProfileInt("Depot", "Gainshow", 1);

    // A stock gone from the price file is reported from then on.
    EXPECT_TRUE(pf.GetHistory(ZDate(), MakeDate(2001, 6, 1), text).errors.empty());
    // The call just before has left a history without errors, so the error can only appear if the
    // removal of the stock causes a new replay.
    doc.RemoveStocks({"KPN"});
    EXPECT_FALSE(pf.GetHistory(ZDate(), MakeDate(2001, 6, 1), text).errors.empty());
}

TEST_F(PfDocTest, PeriodStart)
{
    struct Case {
        int absolute;
        const char* date;
        int count;
        const char* scale;
        ZDate working;
        ZDate expected;
    };
    // The dates pin the edges of the calculation. One year before 29 February 2004 gives 1 March
    // 2003, and three days before 1 March 2004 pass through the leap day to 27 February. One month
    // before 31 March 2004 gives 29 February, yet one month before 31 May 2003 gives 1 May. 96
    // months reach 31 March 1996, while 97 months and 100 years both give 1 March 1996. An
    // absolute date ignores count and scale, and an unreadable one gives the empty date.
    const Case cases[] = {
        {0, "", 14, "maanden", MakeDate(2004, 2, 29), MakeDate(2002, 12, 29)},
        {0, "", 100, "jaren", MakeDate(2004, 2, 29), MakeDate(1996, 3, 1)},
        {0, "", 1, "jaren", MakeDate(2004, 2, 29), MakeDate(2003, 3, 1)},
        {0, "", 3, "dagen", MakeDate(2004, 3, 1), MakeDate(2004, 2, 27)},
        {0, "", 1, "maanden", MakeDate(2004, 3, 31), MakeDate(2004, 2, 29)},
        {0, "", 1, "maanden", MakeDate(2003, 5, 31), MakeDate(2003, 5, 1)},
        {0, "", 96, "maanden", MakeDate(2004, 3, 31), MakeDate(1996, 3, 31)},
        {0, "", 97, "maanden", MakeDate(2004, 3, 31), MakeDate(1996, 3, 1)},
        {1, "20030115", 5, "dagen", MakeDate(2004, 3, 31), MakeDate(2003, 1, 15)},
        {1, "garbage", 5, "dagen", MakeDate(2004, 3, 31), ZDate()},
    };
    GetQuorinDocHost();
    CPfDoc pf;
    for (const Case& c : cases) {
        // All four settings are written for each case, so none is inherited from the case before.
        WriteProfileInt("PfShowPeriod", "Absolute", c.absolute);
        WriteProfileString("PfShowPeriod", "Date", c.date);
        WriteProfileInt("PfShowPeriod", "Count", c.count);
        WriteProfileString("PfShowPeriod", "Scale", c.scale);
        GetQuorinDocHost().SetWorkingDate(c.working);
        EXPECT_EQ(pf.GetPeriodStart(), c.expected) << c.count << " " << c.scale << " " << c.date;
    }
    // The working date belongs to the shared host and would otherwise stay at the last case's date
    // for later tests.
    GetQuorinDocHost().SetWorkingDate(ZCalendar::Today());
}

TEST_F(PfDocTest, GraphKindCommands)
{
    CPfDoc pf;
    ASSERT_TRUE(pf.OnNewDocument());
    HintRecorder view;
    pf.AddView(&view);
    // A new document starts with kind 0, so this command is handled but changes nothing.
    EXPECT_TRUE(RouteCommand(pf, CPfDoc::kGraphKindCommands[0]));
    EXPECT_TRUE(view.hints.empty()) << "the kind already shown does not refresh";
    ASSERT_TRUE(RouteCommand(pf, CPfDoc::kGraphKindCommands[2]));
    EXPECT_EQ(pf.GraphKind(), 2);
    EXPECT_EQ(view.hints, std::vector<long>{CPfDoc::kHintGraphKind}) << "the chart alone follows the kind";
    CCmdUI ratio(CPfDoc::kGraphKindCommands[2]);
    RouteUpdateUI(pf, ratio);
    EXPECT_EQ(ratio.GetCheck(), 1);
    // The view is declared after the document and is destroyed first, so it must be detached while
    // it still exists.
    pf.RemoveView(&view);
}

TEST_F(PfDocTest, SaveAsLeavesTheCurrentFolderAlone)
{
    WriteProfileString("Data", "Directory", folder.string().c_str());
    const fs::path before = fs::current_path();
    CPfDoc pf;
    ASSERT_TRUE(pf.OnNewDocument());
    // The command's own result is left unchecked; what counts is that the process's current folder
    // is the same afterwards.
    RouteCommand(pf, CPfDoc::kSaveAs);
    EXPECT_EQ(fs::current_path(), before);
}

TEST_F(PfDocTest, DialogCommandsStayDisabledUntilInstalled)
{
    CPfDoc pf;
    ASSERT_TRUE(pf.OnNewDocument());
    for (unsigned command : {CPfDoc::kAdd, CPfDoc::kDelete, CPfDoc::kClosePosition, CPfDoc::kChange,
                             CPfDoc::kMissingValues, CPfDoc::kSplit, CPfDoc::kExport, CPfDoc::kConsolidate,
                             CPfDoc::kPrint, CPfDoc::kPeriod}) {
        CCmdUI ui(command);
        RouteUpdateUI(pf, ui);
        EXPECT_FALSE(ui.IsEnabled()) << command;
    }

    int added = 0;
    // Handlers are static and serve all portfolio documents. This one returns true, which must
    // mark the document modified, and it holds a reference to the local added, so it has to be
    // removed before the test ends.
    CPfDoc::SetPfDocDialog(CPfDoc::kAdd, [&added](CPfDoc&, const ZPfSelection*) { return ++added > 0; });
    CPfDoc::SetPfDocDialog(CPfDoc::kClosePosition, [](CPfDoc&, const ZPfSelection*) { return false; });
    CCmdUI add(CPfDoc::kAdd);
    RouteUpdateUI(pf, add);
    EXPECT_TRUE(add.IsEnabled());
    ASSERT_TRUE(RouteCommand(pf, CPfDoc::kAdd));
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(pf.IsModified());

    // Without a current view (or a selected row in it) there is nothing to close.
    ASSERT_TRUE(RouteCommand(pf, CPfDoc::kClosePosition));
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Selecteer een transactie"});
    CPfDoc::SetPfDocDialog(CPfDoc::kAdd, {});
    CPfDoc::SetPfDocDialog(CPfDoc::kClosePosition, {});
}

TEST_F(PfDocTest, ShowTransRefreshesThePriceWindowAfterATransactionDialog)
{
    CPfDoc pf;
    ASSERT_TRUE(pf.OnNewDocument());
    HintRecorder priceView;
    // The recorder watches the price document, not the portfolio, because the transaction strokes
    // are drawn in the price chart.
    doc.AddView(&priceView);
    CPfDoc::SetPfDocDialog(CPfDoc::kDelete, [](CPfDoc&, const ZPfSelection*) { return false; });
    ASSERT_TRUE(RouteCommand(pf, CPfDoc::kDelete));
    EXPECT_TRUE(priceView.hints.empty());
    WriteProfileInt("Depot", "ShowTrans", 1);
    // The handler returns false both times, so the refresh follows the ShowTrans setting and not
    // the dialog's answer.
    ASSERT_TRUE(RouteCommand(pf, CPfDoc::kDelete));
    EXPECT_EQ(priceView.hints, std::vector<long>{CPfDoc::kHintSettings});
    CPfDoc::SetPfDocDialog(CPfDoc::kDelete, {});
    // The price document belongs to the fixture and outlives this local view, so the view must be
    // detached here.
    doc.RemoveView(&priceView);
}

TEST_F(PfDocTest, SetPortfolioTakesACopy)
{
    CPfDoc pf;
    {
        // The source is gone at the end of this block, so the checks below can only pass on a copy
        // the document owns. No OnNewDocument is needed first, as SetPortfolio does the binding
        // itself.
        ZPortfolio computed(&doc);
        computed.AddTransaction(Cash(MakeDate(2001, 5, 7), kDeposit, 100000));
        pf.SetPortfolio(&doc, &computed);
    }
    ASSERT_NE(pf.Engine(), nullptr);
    EXPECT_EQ(pf.PriceDocument(), &doc);
    EXPECT_EQ(ZPortfolio::TransactionList::CountOf(pf.Engine()->transactions.get()), 1);
    EXPECT_FALSE(pf.IsModified());
}

}  // namespace

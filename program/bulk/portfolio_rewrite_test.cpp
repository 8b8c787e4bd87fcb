/*
 * Runs the bulk changes over real files in a temporary folder, one of which is also open in a
 * document. The fixture writes the files, remembers their bytes, scans the folder and opens the
 * document; each test then runs one change through RewriteFiles and compares outcomes, the
 * window's transactions and what is on disk. Outcomes come in the order of the scan: open.pfd,
 * sub/other.pfd, third.pfd.
 */
#include "portfolio_rewrite.h"

#include "archive.h"
#include "pf_doc.h"
#include "pf_doc_test_support.h"
#include "pfd_scan.h"
#include "portfolio_storage.h"
#include "profile.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

using namespace portfolio_testing;
namespace fs = std::filesystem;
using Outcome = ZPortfolioRewrite::Outcome;
using Lines = std::vector<std::string>;

namespace {

// Binary mode keeps the comparison exact to the byte.
std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One line per transaction: date, action, stock, amount and price. A cash booking has no stock and
// an amount of 0, hence the two spaces in lines such as "Deposit  0 100000". Fractions and costs
// are not shown, so a difference in them would not appear here.
Lines Dump(const ZPortfolio& engine)
{
    Lines lines;
    ZListIter<ZTransaction> it(engine.transactions.get());
    for (const ZTransaction* t = it.First(); t; t = it.Next())
        lines.push_back(t->date.Format() + " " + ZTransaction::GetActionName(t->action) + " " + t->stock + " "
                        + std::to_string(t->amount) + " " + std::to_string(t->price));
    return lines;
}

// A data folder of three portfolio files (one of them open in a window, one
// without the stock A) and a read-only one.
class RewriteTest : public PortfolioTest {
protected:
    void SetUp() override
    {
        PortfolioTest::SetUp();
        quorin::testing::freshSettings();
        AddFlatStock("A", 1000);
        AddFlatStock("B", 2000);
        host.priceDocuments = {&doc};
        host.dataDirectory = data.string();
        // 4 of the 10 shares are sold, so 6 remain and the position is still held.
        Write("open.pfd", {Cash(MakeDate(2001, 1, 2), kDeposit, 100000), Trade(MakeDate(2001, 2, 1), kBuyStock, 10, "A", 1000),
                           Trade(MakeDate(2001, 7, 2), kSellStock, 4, "A", 1200)});
        Write("sub/other.pfd", {Cash(MakeDate(2001, 1, 2), kDeposit, 50000),
                                Trade(MakeDate(2001, 2, 1), kBuyStock, 10, "B", 2000)});
        // 5 of the 20 A shares remain after the sale, and the B shares are not sold at all.
        Write("third.pfd", {Cash(MakeDate(2001, 1, 2), kDeposit, 100000), Trade(MakeDate(2001, 2, 1), kBuyStock, 20, "A", 1000),
                            Trade(MakeDate(2001, 3, 1), kBuyStock, 5, "B", 2000),
                            Trade(MakeDate(2001, 7, 2), kSellStock, 15, "A", 1100)});
        Write("readonly.pfd", {Cash(MakeDate(2001, 1, 2), kDeposit, 100000)});
        // Without a write bit the scan leaves this file out, so it takes part in no run and needs
        // no remembered bytes.
        fs::permissions(data / "readonly.pfd", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        for (const char* name : {"open.pfd", "sub/other.pfd", "third.pfd"})
            original[name] = Bytes(data / name);
        files = ScanPortfolioFiles(data.string());
        // Opened last, after the bytes were remembered. From here on the rewriter finds this path
        // among the open documents and changes the window instead of the file.
        ASSERT_TRUE(window.OnOpenDocument((data / "open.pfd").string()));
    }

    void Write(const std::string& name, std::initializer_list<ZTransaction*> transactions)
    {
        ZPortfolio source(&doc);
        for (ZTransaction* t : transactions)
            source.AddTransaction(t);
        fs::create_directories((data / name).parent_path());
        Archive out;
        source.Serialize(out, true);
        out.saveToFile(data / name);
    }
    Lines FileDump(const std::string& name)
    {
        // Reads the file afresh into a new engine, so the lines show what reached the disk and not
        // what some engine still holds.
        ZPortfolio engine(&doc);
        ZPortfolioFile(engine).Load((data / name).string(), true);
        return Dump(engine);
    }
    std::vector<Outcome> Run(const ZPortfolioChange& change, bool keepOnMessages = false)
    {
        ZPortfolioRewriter rewriter(&doc, {&window});
        std::vector<Outcome> outcomes;
        for (const ZPortfolioRewrite& result : RewriteFiles(rewriter, files, change, keepOnMessages, "test"))
            outcomes.push_back(result.outcome);
        return outcomes;
    }
    // The open window's file and the untouched one keep their bytes.
    void ExpectOnDiskOnly(const char* name, bool changed)
    {
        // The backup must exist exactly when the file changed: a missing one after a write fails
        // the test, and so does one beside an untouched file.
        EXPECT_EQ(Bytes(data / name) != original[name], changed) << name;
        EXPECT_EQ(fs::exists(data / (std::string(name) + ".backup")), changed) << name;
    }

    fs::path data = quorin::testing::makeTempDir("data");
    pf_doc_testing::TestPfHost host;
    CPfDoc window;
    std::map<std::string, std::string> original;
    std::vector<std::string> files;
};

TEST_F(RewriteTest, TheScanListsTheWritableFiles)
{
    EXPECT_EQ(files, (Lines{(data / "open.pfd").string(), (data / "sub/other.pfd").string(),
                            (data / "third.pfd").string()}));
}

TEST_F(RewriteTest, SplitChangesTheOpenDocumentAndWritesTheOthersWithBackups)
{
    // The middle file holds only B, so a split of A leaves it unchanged and unwritten.
    EXPECT_EQ(Run(SplitChange(doc.FindStock("A"), MakeDate(2001, 6, 1), 2.0)),
              (std::vector<Outcome>{Outcome::ChangedInWindow, Outcome::Unchanged, Outcome::Written}));
    // The purchase before 1 June doubles from 10 to 20 while its price halves from 1000 to 500,
    // which keeps its value at 10000. The sale in July comes after the split and stays as it is.
    EXPECT_EQ(Dump(*window.Engine()), (Lines{"20010102 Deposit  0 100000", "20010201 BuyStock A 20 500",
                                             "20010702 SellStock A 4 1200"}));
    EXPECT_TRUE(window.IsModified());
    ExpectOnDiskOnly("open.pfd", false);
    ExpectOnDiskOnly("sub/other.pfd", false);
    ExpectOnDiskOnly("third.pfd", true);
    EXPECT_EQ(FileDump("third.pfd"), (Lines{"20010102 Deposit  0 100000", "20010201 BuyStock A 40 500",
                                            "20010301 BuyStock B 5 2000", "20010702 SellStock A 15 1100"}));
    // The backup holds the file as it was before the write.
    EXPECT_EQ(Bytes(data / "third.pfd.backup"), original["third.pfd"]);
}

TEST_F(RewriteTest, DeleteStocksWithAndWithoutCashBookings)
{
    EXPECT_EQ(Run(RemoveStocksChange({"A"}, true)),
              (std::vector<Outcome>{Outcome::ChangedInWindow, Outcome::Unchanged, Outcome::Written}));
    // The purchase of 10 at 1000 leaves a Withdrawal of 10000, and the sale of 4 at 1200 a Deposit
    // of 4800, each on the date of its trade.
    EXPECT_EQ(Dump(*window.Engine()), (Lines{"20010102 Deposit  0 100000", "20010201 Withdrawal  0 10000",
                                             "20010702 Deposit  0 4800"}));
    // Here 20 at 1000 gives 20000 and 15 at 1100 gives 16500; the B trade between them is not
    // touched.
    EXPECT_EQ(FileDump("third.pfd"), (Lines{"20010102 Deposit  0 100000", "20010201 Withdrawal  0 20000",
                                            "20010301 BuyStock B 5 2000", "20010702 Deposit  0 16500"}));
    ExpectOnDiskOnly("open.pfd", false);
    ExpectOnDiskOnly("sub/other.pfd", false);

    // This second run starts from the results of the first. The window holds no B and stays
    // unchanged, and without cash bookings the removed B purchases leave no trace.
    EXPECT_EQ(Run(RemoveStocksChange({"B"}, false)),
              (std::vector<Outcome>{Outcome::Unchanged, Outcome::Written, Outcome::Written}));
    EXPECT_EQ(FileDump("sub/other.pfd"), (Lines{"20010102 Deposit  0 50000"}));
    EXPECT_EQ(FileDump("third.pfd"), (Lines{"20010102 Deposit  0 100000", "20010201 Withdrawal  0 20000",
                                            "20010702 Deposit  0 16500"}));
}

TEST_F(RewriteTest, ConsolidationFoldsEveryFile)
{
    // The cash moves from 2 January to 1 February, the date of the first trade, so each file
    // changes although no trade is folded. Messages would have made a file Refused, so Written
    // also shows that the engine reported none.
    EXPECT_EQ(Run(ConsolidateChange(MakeDate(2001, 6, 1)), true),
              (std::vector<Outcome>{Outcome::ChangedInWindow, Outcome::Written, Outcome::Written}));
    // Every position is still held: its trades stay, and the cash before them folds into one Deposit.
    EXPECT_EQ(Dump(*window.Engine()), (Lines{"20010201 Deposit  0 100000", "20010201 BuyStock A 10 1000",
                                             "20010702 SellStock A 4 1200"}));
    EXPECT_EQ(FileDump("sub/other.pfd"), (Lines{"20010201 Deposit  0 50000", "20010201 BuyStock B 10 2000"}));
    EXPECT_EQ(FileDump("third.pfd"), (Lines{"20010201 Deposit  0 100000", "20010201 BuyStock A 20 1000",
                                            "20010301 BuyStock B 5 2000", "20010702 SellStock A 15 1100"}));
    ExpectOnDiskOnly("open.pfd", false);
}

TEST_F(RewriteTest, AFailedWriteLeavesTheFileAndTheOthersGoOn)
{
    // Has to exist before the run to catch the message about the failed write.
    MessageCapture messages;
    const fs::path blocked = data / "sub/other.pfd";
    const fs::path aside = data / "aside";
    // Once read, the file is moved aside and a folder takes its place, so its write must fail.
    const ZPortfolioChange split = SplitChange(doc.FindStock("B"), MakeDate(2001, 6, 1), 2.0);
    const auto outcomes = Run([&](ZPortfolio& engine) {
        split(engine);
        // The change runs between the load and the save, which is the moment to swap the file. The
        // window's engine is passed over, and once aside exists the swap is not repeated, so it
        // hits sub/other.pfd, the first file read from disk.
        if (&engine != window.Engine() && !fs::exists(aside)) {
            fs::rename(blocked, aside);
            fs::create_directory(blocked);
        }
    });
    // The window has no B to split, and third.pfd is still written after the failure before it.
    EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::Unchanged, Outcome::NotWritten, Outcome::Written}));
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find(blocked.string()), std::string::npos) << messages.texts()[0];
    // The moved file still has its first contents, and the empty folder shows that the failed save
    // left nothing behind in it.
    EXPECT_EQ(Bytes(aside), original["sub/other.pfd"]);
    EXPECT_TRUE(fs::is_empty(blocked));
}

}  // namespace

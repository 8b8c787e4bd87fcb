/*
 * Tests how a construction takes over trades and when it drops them: on reduction to one stock, on
 * loading a file and on a change of the current stock. The reduction tests load or start a
 * portfolio, call ReduceToOneStock with a callback in place of the user's choice, and then read
 * the rebuilt positions. Failed loads are judged by the captured message and by the construction
 * still being there. The files they use are written to the test framework's temporary directory.
 */
#include "construction.h"

#include "archive.h"
#include "construction_builder.h"
#include "construction_test_support.h"
#include "portfolio_storage.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace construction_testing;

class PositionsTest : public ConstructionTest {
protected:
    // A portfolio file with shares of Ahold and of Other, the Ahold trade dated after its last close.
    std::string WriteTwoStockFile()
    {
        // The stock has to be in the document before the purchase below looks it up by name.
        AddOptionStock(doc, "Other", 1500, WorkedToday());
        ZPortfolio source(&doc);
        // The deposit of 50,000.00 is dated before the purchases of 150.00 and 5,200.00.
        source.AddTransaction(new ZTransaction(MakeDate(2026, 12, 1), kDeposit, 5000000));
        source.AddTransaction(new ZTransaction(MakeDate(2026, 12, 2), kBuyStock, 10, 0, doc.FindStock("Other"), 0,
                                               ZDate(), 0, 1500));
        source.AddTransaction(new ZTransaction(MakeDate(2026, 12, 3), kBuyStock, 200, 0, stock, 0, ZDate(), 0, 2600));
        const std::string path = (std::filesystem::path(::testing::TempDir()) / "two_stocks.pfd").string();
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and does not
        // compile in a function that returns a string.
        EXPECT_TRUE(ZPortfolioFile(source).Save(path, ZPortfolioFile::Backup::None));
        return path;
    }
};

TEST_F(PositionsTest, LoadingTwoStocksAsksForOneAndKeepsItsTradesOnly)
{
    const std::string path = WriteTwoStockFile();
    ASSERT_TRUE(construction.LoadPortfolioFile(path));
    std::vector<std::string> offered;
    // The callback runs because the positions hold two different stocks. It records what was
    // offered before it answers.
    ASSERT_TRUE(construction.ReduceToOneStock([&](const std::vector<std::string>& names) {
        offered = names;
        return std::optional<std::string>("Ahold");
    }));
    // The names arrive in the order of the positions, which does not matter here, so they are
    // sorted before the comparison.
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<std::string>{"Ahold", "Other"}));
    EXPECT_EQ(doc.currentStock, stock);
    const ZTransaction* position = ZListIter<ZTransaction>(construction.Portfolio()->positions.get()).First();
    ASSERT_TRUE(position);
    EXPECT_EQ(position->stock, "Ahold");
    EXPECT_EQ(position->amount, 200);
    EXPECT_EQ(ZList<ZTransaction>::CountOf(construction.Portfolio()->positions.get()), 1);
    // The reduction also selected the chosen stock in the document. If another stock were current,
    // CheckStock would discard the construction that was just rebuilt.
    EXPECT_EQ(construction.CheckStock(), stock);
    EXPECT_TRUE(construction.Portfolio()) << "the rebuilt construction belongs to the current stock";

    // Cancel empties the construction.
    ASSERT_TRUE(construction.LoadPortfolioFile(path));
    // The file is loaded again first, because the reduced portfolio holds a single stock and would
    // not lead to a question. An empty answer discards the construction and returns false.
    EXPECT_FALSE(construction.ReduceToOneStock([](const std::vector<std::string>&) { return std::nullopt; }));
    EXPECT_EQ(construction.Portfolio(), nullptr);
}

TEST_F(PositionsTest, ATradeAfterTheLastCloseMovesToIt)
{
    // The last close of this stock is December 10, four days before the trade that follows.
    ZStock* late = AddOptionStock(doc, "Late", 1000, MakeDate(2026, 12, 10));
    construction.StartNew(MakeDate(2026, 12, 8));
    construction.Portfolio()->AddTransaction(
        new ZTransaction(MakeDate(2026, 12, 14), kBuyStock, 5, 0, late, 0, ZDate(), 0, 1000));
    // An empty callback is enough, since a single stock is chosen without asking.
    ASSERT_TRUE(construction.ReduceToOneStock({}));
    const ZTransaction* position = ZListIter<ZTransaction>(construction.Portfolio()->positions.get()).First();
    ASSERT_TRUE(position);
    EXPECT_EQ(position->date, MakeDate(2026, 12, 10));
    construction.UpdateCost();
    EXPECT_EQ(construction.BaseDate(), MakeDate(2026, 12, 10));
    // In cents, negative because it was paid: 5 shares at 1000 make -5000. The fee is read from
    // the position because it is computed again when the trade moves.
    EXPECT_EQ(construction.Cost(), -5 * 1000 - position->costs);
}

TEST_F(PositionsTest, AFileThatCannotBeReadIsNamedAndTheConstructionStays)
{
    ASSERT_EQ(BuildConstruction(construction, "long Call"), ZBuildOutcome::Built);
    // Kept to compare addresses later: the same pointer shows that a failed load did not replace
    // the portfolio.
    const ZPortfolio* built = construction.Portfolio();
    const std::string damaged = (std::filesystem::path(::testing::TempDir()) / "damaged.pfd").string();
    {
        // A true file header and a count of ten records, then half of one.
        Archive archive;
        ZPortfolio source(&doc);
        source.AddTransaction(new ZTransaction(MakeDate(2026, 12, 1), kDeposit, 5000000));
        source.Serialize(archive, true);
        std::string bytes(reinterpret_cast<const char*>(archive.bytes().data()), archive.bytes().size());
        // Only one record was written, and its end is cut off below, so reading runs out of bytes
        // before the ten are complete.
        bytes[10] = 10;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is loaded.
        std::ofstream(damaged, std::ios::binary) << bytes.substr(0, bytes.size() - 5);
    }
    const std::string missing = (std::filesystem::path(::testing::TempDir()) / "missing.pfd").string();
    const std::string notPortfolio = (std::filesystem::path(::testing::TempDir()) / "text.pfd").string();
    std::ofstream(notPortfolio) << "Datum;Fonds\n";
    // A file that is absent fails on opening. The text file does open but is not a portfolio, so
    // it gets the same message as the damaged one.
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {damaged, "beschadigd"},
        {missing, "niet openen"},
        {notPortfolio, "beschadigd"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that a message from the case before cannot satisfy the checks.
        capture.clear();
        EXPECT_FALSE(construction.LoadPortfolioFile(c.path));
        ASSERT_FALSE(capture.texts().empty()) << c.path;
        EXPECT_NE(capture.texts().back().find(c.path), std::string::npos) << capture.texts().back();
        EXPECT_NE(capture.texts().back().find(c.message), std::string::npos) << capture.texts().back();
        EXPECT_EQ(construction.Portfolio(), built);
    }
}

TEST_F(PositionsTest, ChangingTheCurrentStockDiscardsTheConstruction)
{
    ASSERT_EQ(BuildConstruction(construction, "long Call"), ZBuildOutcome::Built);
    // As long as the current stock is the one the construction was built on, this check leaves it
    // in place.
    EXPECT_EQ(construction.CheckStock(), stock);
    EXPECT_TRUE(construction.Portfolio());
    AddOptionStock(doc, "Other", 1500, WorkedToday());
    doc.SelectStock("Other");
    EXPECT_EQ(construction.CheckStock()->name, "Other");
    EXPECT_EQ(construction.Portfolio(), nullptr);
    // The price is now the close of the newly selected stock, 15.00 in cents.
    EXPECT_EQ(construction.CurrentPrice(), 1500);
    doc.SelectStock("Ahold");
    construction.CheckStock();
    EXPECT_EQ(construction.Portfolio(), nullptr) << "changing back does not bring it back";
}

}  // namespace

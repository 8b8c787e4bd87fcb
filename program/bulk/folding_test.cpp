#include "portfolio_folding.h"

#include "message_text.h"
#include "portfolio_fixture.h"

#include <gtest/gtest.h>

using namespace portfolio_testing;

namespace {

// "date action amount value" per transaction, in the engine's order.
std::vector<std::string> Dump(const ZPortfolio& engine)
{
    std::vector<std::string> lines;
    ZListIter<ZTransaction> it(engine.transactions.get());
    for (const ZTransaction* t = it.First(); t; t = it.Next())
        lines.push_back(t->date.Format() + " " + ZTransaction::GetActionName(t->action) + " " + std::to_string(t->amount)
                        + " " + std::to_string(t->price));
    return lines;
}

class FoldingTest : public PortfolioTest {
protected:
    void SetUp() override
    {
        PortfolioTest::SetUp();
        AddFlatStock("A", 1000);
        AddFlatStock("B", 2000);
    }
    const ZDate cutoff = MakeDate(2001, 6, 1);
};

TEST_F(FoldingTest, ALargerSaleIsSplitIntoItsExcessAndADeposit)
{
    engine.AddTransaction(Cash(MakeDate(2001, 1, 2), kDeposit, 100000));
    engine.AddTransaction(Trade(MakeDate(2001, 2, 1), kBuyStock, 10, "A", 1000));
    engine.AddTransaction(Trade(MakeDate(2001, 7, 2), kBuyStock, 5, "A", 1100));
    engine.AddTransaction(Trade(MakeDate(2001, 8, 1), kSellStock, 12, "A", 1200));
    engine.AddTransaction(Cash(MakeDate(2001, 3, 1), kDividend, 500));
    engine.errors = nullptr;

    EXPECT_EQ(FoldAllTrades(engine, cutoff), 1);
    EXPECT_EQ(Dump(engine), (std::vector<std::string>{
                                "20010102 Deposit 0 100000", "20010201 Withdrawal 0 10000", "20010301 Dividend 0 500",
                                "20010702 BuyStock 5 1100", "20010801 Deposit 0 12000", "20010801 SellStock 2 1200"}));
    // The position and the cash are those of before.
    EXPECT_EQ(engine.GetCash(MakeDate(2001, 8, 1)), 100000 - 10000 + 500 - 5500 + 14400);

    // Dividends are never folded and fix the fold date; the later deposit stays.
    FoldCash(engine);
    EXPECT_EQ(Dump(engine), (std::vector<std::string>{"20010301 Dividend 0 500", "20010301 Deposit 0 90000",
                                                      "20010702 BuyStock 5 1100", "20010801 Deposit 0 12000",
                                                      "20010801 SellStock 2 1200"}));
}

TEST_F(FoldingTest, APositionClosedAfterTheCutoffBecomesCash)
{
    engine.AddTransaction(Cash(MakeDate(2001, 1, 2), kDeposit, 100000));
    engine.AddTransaction(Trade(MakeDate(2001, 2, 1), kBuyStock, 10, "A", 1000));
    engine.AddTransaction(Trade(MakeDate(2001, 5, 31), kBuyStock, 10, "B", 2000));
    engine.AddTransaction(Trade(MakeDate(2001, 6, 1), kBuyStock, 5, "B", 2000));  // on the cutoff: its own position
    engine.AddTransaction(Trade(MakeDate(2001, 7, 2), kSellStock, 10, "A", 1200));
    engine.AddTransaction(Trade(MakeDate(2001, 7, 3), kSellStock, 15, "B", 2100));

    EXPECT_EQ(FoldTrades(engine, cutoff), 3);  // A bought and sold; B's first purchase with the part of the sale
    EXPECT_EQ(FoldTrades(engine, cutoff), 2);  // B's purchase on the cutoff with the rest of the sale
    EXPECT_EQ(FoldTrades(engine, cutoff), 0);
    EXPECT_EQ(Dump(engine), (std::vector<std::string>{
                                "20010102 Deposit 0 100000", "20010201 Withdrawal 0 10000",
                                "20010531 Withdrawal 0 20000", "20010601 Withdrawal 0 10000",
                                "20010702 Deposit 0 12000", "20010703 Deposit 0 10500", "20010703 Deposit 0 21000"}));

    // No trade is left: everything folds into one Deposit today.
    FoldCash(engine);
    EXPECT_EQ(Dump(engine), (std::vector<std::string>{ZCalendar::Today().Format() + " Deposit 0 103500"}));
}

TEST_F(FoldingTest, APositionStillHeldKeepsItsTradesAndTodaysTotalsStay)
{
    engine.AddTransaction(Cash(MakeDate(2001, 1, 2), kDeposit, 100000));
    engine.AddTransaction(Trade(MakeDate(2001, 2, 1), kBuyStock, 10, "A", 1000));
    engine.AddTransaction(Trade(MakeDate(2001, 3, 1), kBuyStock, 5, "A", 900));   // adds to the held position
    engine.AddTransaction(Trade(MakeDate(2001, 4, 1), kBuyStock, 10, "B", 2000));
    engine.AddTransaction(Trade(MakeDate(2001, 7, 2), kSellStock, 5, "A", 1200));  // part of A stays held
    engine.AddTransaction(Trade(MakeDate(2001, 7, 3), kSellStock, 10, "B", 2100));
    const ZDate today = ZCalendar::Today();
    engine.CalculateUntil(today);
    const int cash = engine.GetCash(today), value = engine.GetPositionValue(today), cost = engine.GetPositionCost(today);

    EXPECT_EQ(FoldAllTrades(engine, cutoff), 2) << "B's purchase and its sale";
    FoldCash(engine);
    EXPECT_EQ(Dump(engine), (std::vector<std::string>{
                                "20010201 Deposit 0 100000", "20010201 BuyStock 10 1000", "20010301 BuyStock 5 900",
                                "20010401 Withdrawal 0 20000", "20010702 SellStock 5 1200", "20010703 Deposit 0 21000"}));
    engine.CalculateUntil(today);
    EXPECT_EQ(engine.GetCash(today), cash);
    EXPECT_EQ(engine.GetPositionValue(today), value);
    EXPECT_EQ(engine.GetPositionCost(today), cost);
}

TEST_F(FoldingTest, CashFoldsUpToTheFirstTradeOnly)
{
    const auto kinds = [](std::initializer_list<ZTransaction*> cash, ZPortfolio& into) {
        for (ZTransaction* t : cash)
            into.AddTransaction(t);
    };
    // Deposits before and after the fold date; interest and costs before it.
    kinds({Cash(MakeDate(2001, 1, 2), kDeposit, 50000), Cash(MakeDate(2001, 1, 3), kInterest, 100),
           Cash(MakeDate(2001, 1, 4), kCosts, 300), Trade(MakeDate(2001, 2, 1), kBuyStock, 10, "A", 1000),
           Cash(MakeDate(2001, 3, 1), kDeposit, 7000), Cash(MakeDate(2001, 3, 2), kCosts, 200)},
          engine);
    FoldCash(engine);
    EXPECT_EQ(Dump(engine), (std::vector<std::string>{"20010201 Deposit 0 49800", "20010201 BuyStock 10 1000",
                                                      "20010301 Deposit 0 7000", "20010302 Costs 0 200"}));
    FoldCash(engine);  // nothing left to fold
    EXPECT_EQ(Dump(engine).size(), 4u);

    // A negative sum is a Withdrawal; a sum of 0 writes nothing. The engine
    // itself refuses a withdrawal beyond the cash: such a list comes from a file.
    const auto listed = [](std::initializer_list<ZTransaction*> cash, ZPortfolio& into) {
        for (ZTransaction* t : cash)
            into.transactions->Add(t);
    };
    ZPortfolio negative(&doc);
    listed({Cash(MakeDate(2001, 1, 2), kDeposit, 500), Cash(MakeDate(2001, 1, 3), kWithdrawal, 800),
           Trade(MakeDate(2001, 2, 1), kDividend, 0, "A", 100)},
          negative);
    capture.clear();
    FoldCash(negative);
    // Never a Deposit of a negative sum: the Withdrawal goes to the engine, which refuses it for want of cash.
    EXPECT_EQ(Dump(negative), (std::vector<std::string>{"20010201 Dividend 0 100"}));
    ASSERT_EQ(capture.texts().size(), 1u);
    EXPECT_NE(capture.texts()[0].find(ActionText(kWithdrawal)), std::string::npos) << capture.texts()[0];

    ZPortfolio zero(&doc);
    kinds({Cash(MakeDate(2001, 1, 2), kDeposit, 500), Cash(MakeDate(2001, 1, 3), kWithdrawal, 500),
           Trade(MakeDate(2001, 2, 1), kDividend, 0, "A", 100)},
          zero);
    FoldCash(zero);
    EXPECT_EQ(Dump(zero), (std::vector<std::string>{"20010201 Dividend 0 100"}));
}

}  // namespace

/*
 * Runs a portfolio engine through deposits, trades, expirations, splits, removals and
 * replacements, and checks the return codes and booked figures. Every test starts with one stock
 * quoted flat at 5000 cents, so the expected amounts can be worked out by hand. Transactions go in
 * through AddTransaction, which returns 0 or an error code. The effect is then read from the day
 * series, the position list and the transaction list, all in whole cents.
 */
#include "portfolio_fixture.h"

#include <gtest/gtest.h>

using namespace portfolio_testing;

namespace {

class EngineTest : public PortfolioTest {
protected:
    void SetUp() override
    {
        PortfolioTest::SetUp();
        AddFlatStock("A", 5000);
    }
    // Walks the open positions and returns the first with this stock and action, or null when
    // there is none. The pointer refers to the engine's own list, so look it up again after a
    // transaction that may close the position.
    const ZTransaction* Position(const std::string& stock, int action = kBuyStock) const
    {
        ZListIter<ZTransaction> it(engine.positions.get());
        for (const ZTransaction* p = it.First(); p; p = it.Next())
            if (p->stock == stock && p->action == action)
                return p;
        return nullptr;
    }
    const ZDate monday = MakeDate(2001, 5, 7);
    const ZDate tuesday = MakeDate(2001, 5, 8);
};

} // namespace

TEST_F(EngineTest, BuyNeedsCashFirst)
{
    // The outlay is 10 x 5000 + 1000 = 51000 against no cash, and a refusal must leave the list
    // and firstDate untouched.
    EXPECT_EQ(engine.AddTransaction(Trade(monday, kBuyStock, 10, "A", 5000, 1000)), kNoCash);
    EXPECT_EQ(engine.transactions->GetCount(), 0);
    EXPECT_TRUE(engine.firstDate.IsNull());

    EXPECT_EQ(engine.AddTransaction(Cash(monday, kDeposit, 100000)), 0);
    EXPECT_EQ(engine.AddTransaction(Trade(monday, kBuyStock, 10, "A", 5000, 1000)), 0);
    // Costs leave the cash but stay out of the position cost: 100000 - 51000 = 49000, against 10 x
    // 5000 = 50000 for the shares.
    EXPECT_EQ(engine.GetCash(monday), 49000);
    EXPECT_EQ(engine.GetInvested(monday), 100000);
    EXPECT_EQ(engine.GetPositionCost(monday), 50000);
    EXPECT_EQ(engine.GetPositionValue(monday), 50000);
}

TEST_F(EngineTest, PurchasesAverageAndSalesRealise)
{
    engine.AddTransaction(Cash(monday, kDeposit, 1000000));
    engine.AddTransaction(Trade(monday, kBuyStock, 10, "A", 5000, 1000));
    engine.AddTransaction(Trade(monday, kBuyStock, 10, "A", 6000, 1200));
    // Purchases of one stock merge into a single position with the average price, (10 x 5000 + 10
    // x 6000) / 20 = 5500, and summed costs, 1000 + 1200.
    const ZTransaction* held = Position("A");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->amount, 20);
    EXPECT_EQ(held->price, 5500);
    EXPECT_EQ(held->costs, 2200);

    EXPECT_EQ(engine.AddTransaction(Trade(tuesday, kSellStock, 5, "A", 6000, 500)), 0);
    // A partial sale realises only the price difference, 5 x (6000 - 5500) = 2500. Its costs of
    // 500 join the 2200 on the position and wait there until the last share is sold.
    EXPECT_EQ(engine.GetRealised(tuesday), 2500);
    held = Position("A");
    EXPECT_EQ(held->amount, 15);
    EXPECT_EQ(held->costs, 2700);

    EXPECT_EQ(engine.AddTransaction(Trade(tuesday, kSellStock, 30, "A", 6000)), kNotEnoughHeld);
    EXPECT_EQ(engine.AddTransaction(Trade(tuesday, kSellStock, 1, "B", 6000)), kNotHeld);
    EXPECT_EQ(ZPortfolio::GetErrorText(kNotHeld), "Verkoop, terwijl niet in bezit.");
    EXPECT_EQ(ZPortfolio::GetErrorText(kNotEnoughHeld), "Verkoop, terwijl niet voldoende in bezit.");
    EXPECT_EQ(ZPortfolio::GetErrorText(7), "Onbekende fout 7");

    // The rest goes: its summed costs are realised with it.
    EXPECT_EQ(engine.AddTransaction(Trade(tuesday, kSellStock, 15, "A", 6000, 500)), 0);
    EXPECT_EQ(engine.GetRealised(tuesday), 2500 + 15 * 500 - 500 - 2700);
    EXPECT_EQ(Position("A"), nullptr);
}

TEST_F(EngineTest, FractionalPositionsUseTheirTrueQuantity)
{
    engine.AddTransaction(Cash(monday, kDeposit, 1000000));
    engine.AddTransaction(Trade(monday, kBuyStock, 10, "A", 1000, 0, 60000000));  // 10.6 at 10.00
    // Selling 5.6 of them at 12.00 realises 5.6 x 2.00, not 6 x ... of the cost basis.
    EXPECT_EQ(engine.AddTransaction(Trade(tuesday, kSellStock, 5, "A", 1200, 0, 60000000)), 0);
    // Rounded up to 6 shares this would be 1200 instead of 1120. What remains is 10.6 - 5.6 = 5
    // exactly, so the fraction has to come out as 0.
    EXPECT_EQ(engine.GetRealised(tuesday), 1120);
    EXPECT_EQ(Position("A")->amount, 5);
    EXPECT_EQ(Position("A")->fraction, 0);
}

TEST_F(EngineTest, AmountsBeyondThirtyTwoBitsOfCents)
{
    AddFlatStock("B", 6000);
    engine.AddTransaction(Cash(monday, kDeposit, 2100000000));  // 21 million
    // 25 million would wrap to a negative outlay in 32 bits and be accepted.
    EXPECT_EQ(engine.AddTransaction(Trade(tuesday, kBuyStock, 500000, "B", 5000)), kNoCash);
    EXPECT_EQ(engine.AddTransaction(Trade(tuesday, kBuyStock, 400000, "B", 5000)), 0);
    EXPECT_EQ(engine.GetCash(tuesday), 100000000);
    // The cost of 2000000000 still fits below the limit of 2147483647 and must be exact; the
    // value, 400000 x 6000 = 2400000000, does not fit.
    EXPECT_EQ(engine.GetPositionCost(tuesday), 2000000000);
    // 24 million at the close: the 32-bit field saturates, it does not wrap.
    EXPECT_EQ(engine.GetPositionValue(tuesday), 2147483647);
    EXPECT_EQ(engine.AddTransaction(Trade(tuesday, kSellStock, 400000, "B", 6000)), 0);
    EXPECT_EQ(engine.GetRealised(tuesday), 400000000);  // 400000 x 1.00 from a 2.4 billion cent sale
}

TEST_F(EngineTest, WithdrawalsAreCheckedAgainstCashAndMargin)
{
    ZStock* stock = doc.FindStock("A");
    const ZDate expiry = MakeDate(2001, 9, 1);
    auto* series = new ZOptionSeries(expiry, 5000);
    series->SetPriceAt(monday, 100);
    stock->calls.reset(new ZList<ZOptionSeries>);
    stock->calls->Add(series);
    stock->marginPercent = 20;

    engine.AddTransaction(Cash(monday, kDeposit, 200000));
    EXPECT_EQ(engine.AddTransaction(Cash(monday, kWithdrawal, 300000)), kNoCash);
    ASSERT_EQ(engine.AddTransaction(OptionTrade(monday, kOpenSell, 1, "A", true, expiry, 5000, 100)), 0);
    const int required = engine.GetMargin(monday);
    // Close and strike are both 5000, so the requirement is (100 + 5000 x 20 / 100) x 100 =
    // 110000.
    EXPECT_EQ(required, (100 + (2 * 5000 - 5000) * 20 / 100) * 100);
    const int cashNow = engine.GetCash(monday);
    // The premium of 100 x 100 brings the cash to 210000, so withdrawing 100001 would leave
    // 109999, one cent short of the requirement. With blocking off the same withdrawal is
    // accepted.
    EXPECT_EQ(engine.AddTransaction(Cash(monday, kWithdrawal, cashNow - required + 1)), kMarginExceeded);
    EXPECT_EQ(ZPortfolio::GetErrorText(kMarginExceeded), "Margin overschreden: onvoldoende dekking.");
    doc.marginSettings.block = false;
    EXPECT_EQ(engine.AddTransaction(Cash(monday, kWithdrawal, cashNow - required + 1)), 0);
}

TEST_F(EngineTest, InsertionInThePastReplays)
{
    engine.AddTransaction(Cash(monday, kDeposit, 100000));
    EXPECT_EQ(engine.AddTransaction(Cash(MakeDate(2001, 5, 1), kDeposit, 50000)), 0);
    EXPECT_EQ(engine.firstDate, MakeDate(2001, 5, 1));
    EXPECT_EQ(engine.AddTransaction(Trade(tuesday, kBuyStock, 30, "A", 5000)), 0);
    EXPECT_EQ(engine.GetCash(tuesday), 0);
    EXPECT_EQ(engine.transactions->GetCount(), 3);

    std::vector<std::string> errors;
    engine.errors = &errors;
    // The withdrawal itself is covered, but it leaves 149000 for the later purchase of 150000. The
    // replay drops that purchase and the call returns its error, although the withdrawal stays
    // booked: two deposits and the withdrawal make the count of 3.
    EXPECT_EQ(engine.AddTransaction(Cash(MakeDate(2001, 5, 2), kWithdrawal, 1000)), kNoCash);
    // An equal transaction, built again for its text and for the search, as Find compares contents
    // and not addresses.
    std::unique_ptr<ZTransaction> purchase(Trade(tuesday, kBuyStock, 30, "A", 5000));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Fout bij opnieuw toevoegen " + purchase->GetShownText());
    EXPECT_EQ(errors[1], "  " + ZPortfolio::GetErrorText(kNoCash));
    EXPECT_EQ(engine.transactions->GetCount(), 3);  // the purchase is left out
    EXPECT_EQ(engine.transactions->Find(purchase.get()), nullptr);
    EXPECT_EQ(engine.GetCash(tuesday), 149000);
}

// A transaction without a known action is no error: the call returns 0, but nothing is recorded
// and no first date is set.
TEST_F(EngineTest, NoActionLeavesNoTrace)
{
    EXPECT_EQ(engine.AddTransaction(new ZTransaction), 0);
    EXPECT_EQ(engine.AddTransaction(Cash(monday, 99, 100)), 0);
    EXPECT_EQ(engine.transactions->GetCount(), 0);
    EXPECT_TRUE(engine.firstDate.IsNull());
}

TEST_F(EngineTest, TradesWithoutAUsableQuantityAreRefused)
{
    engine.AddTransaction(Cash(monday, kDeposit, 100000));
    // The deposit would pay for any of these, so only the quantity can refuse them. A fraction has
    // to stay below kFractionUnit, because a full unit is a whole share.
    for (ZTransaction* t : {Trade(monday, kBuyStock, 0, "A", 5000), Trade(monday, kBuyStock, -3, "A", 5000),
                            Trade(monday, kBuyStock, 1, "A", 5000, 0, ZTransaction::kFractionUnit),
                            OptionTrade(monday, kOpenBuy, 0, "A", true, MakeDate(2001, 9, 1), 5000, 100)})
        EXPECT_EQ(engine.AddTransaction(t), kInvalidQuantity);
    EXPECT_EQ(engine.transactions->GetCount(), 1);
}

TEST_F(EngineTest, ExpirationRemovesLongAndShortOfTheSeries)
{
    const ZDate expiry = MakeDate(2001, 6, 1);
    engine.AddTransaction(Cash(monday, kDeposit, 1000000));
    engine.AddTransaction(OptionTrade(monday, kOpenBuy, 2, "A", false, expiry, 4500, 100, 500));
    engine.AddTransaction(OptionTrade(monday, kOpenSell, 1, "A", false, expiry, 4500, 120, 400));
    EXPECT_EQ(engine.positions->GetCount(), 2);
    EXPECT_EQ(engine.AddTransaction(OptionTrade(MakeDate(2001, 6, 18), kExpiration, 0, "A", false, expiry, 4500, 0)), 0);
    EXPECT_EQ(engine.positions->GetCount(), 0);
    // The long side loses 2 x 100 x 100 + 500 = 20500 and the short side keeps 12000 - 400 =
    // 11600, together -8900.
    EXPECT_EQ(engine.GetRealised(MakeDate(2001, 6, 18)), -(2 * 100 * 100 + 500) + (120 * 100 - 400));
}

TEST_F(EngineTest, RemovalWithCashKeepsEveryLaterDaysCash)
{
    engine.AddTransaction(Cash(monday, kDeposit, 100000));
    engine.AddTransaction(Trade(tuesday, kBuyStock, 10, "A", 5000, 1000));
    const ZDate later = MakeDate(2001, 5, 14);
    engine.CalculateUntil(later);
    const int cashBefore = engine.GetCash(later);

    ZList<ZTransaction> remove;
    remove.Add(Trade(tuesday, kBuyStock, 10, "A", 5000, 1000));
    // With true, a withdrawal of the full outlay, 50000 + 1000, takes the place of the purchase on
    // the same day. Later balances therefore stay at 49000 although the shares are gone.
    EXPECT_EQ(engine.RemoveTransactions(&remove, true), 0);
    const ZTransaction withdrawal(tuesday, kWithdrawal, 51000);
    EXPECT_NE(engine.transactions->Find(&withdrawal), nullptr);
    EXPECT_EQ(engine.positions->GetCount(), 0);
    engine.CalculateUntil(later);
    EXPECT_EQ(engine.GetCash(later), cashBefore);
}

TEST_F(EngineTest, ReplacementThatFailsRestoresThePortfolio)
{
    engine.AddTransaction(Cash(monday, kDeposit, 100000));
    engine.AddTransaction(Trade(tuesday, kBuyStock, 10, "A", 5000));
    const ZTransaction deposit(monday, kDeposit, 100000);
    std::vector<std::string> errors;
    engine.errors = &errors;
    // A deposit of 1000 cannot pay for the purchase of 50000, so the replacement fails as a whole
    // and the old deposit returns. The second attempt relies on this, as it searches for that same
    // deposit again.
    EXPECT_EQ(engine.ReplaceTransaction(&deposit, Cash(monday, kDeposit, 1000)), kNoCash);
    EXPECT_EQ(engine.GetCash(tuesday), 50000);
    EXPECT_EQ(engine.transactions->GetCount(), 2);
    EXPECT_EQ(engine.ReplaceTransaction(&deposit, Cash(monday, kDeposit, 60000)), 0);
    EXPECT_EQ(engine.GetCash(tuesday), 10000);
}

TEST_F(EngineTest, SplitBooksTheRoundingAsCash)
{
    engine.AddTransaction(Cash(monday, kDeposit, 100000));
    engine.AddTransaction(Trade(tuesday, kBuyStock, 15, "A", 1001));
    const int cashBefore = engine.GetCash(tuesday);
    EXPECT_EQ(engine.ApplySplit(doc.FindStock("A"), MakeDate(2001, 6, 1), 2.0), 0);
    EXPECT_EQ(Position("A")->amount, 30);
    // Half of 1001 is 500.5, rounded to 501, so the 30 shares cost 15030 instead of 15015.
    // Depositing those 15 cents on the purchase day, not the split day, keeps the balance equal.
    EXPECT_EQ(Position("A")->price, 501);
    EXPECT_EQ(engine.GetCash(tuesday), cashBefore);
    const ZTransaction correction(tuesday, kDeposit, 15);
    EXPECT_NE(engine.transactions->Find(&correction), nullptr);
}

TEST_F(EngineTest, ReportedMessagesAreCollectedOnce)
{
    std::vector<std::string> errors;
    engine.errors = &errors;
    engine.ReportError("Fonds %s niet gevonden", "X");
    engine.ReportError("Fonds %s niet gevonden", "X");
    engine.ReportError("Eerste regel\nrest");
    EXPECT_EQ(errors, (std::vector<std::string>{"Fonds X niet gevonden", "Eerste regel", "rest"}));
    // Without a list to collect in, a message is shown instead and ends up in the fixture's
    // capture.
    engine.errors = nullptr;
    engine.ReportError("In een %s", "box");
    EXPECT_EQ(capture.texts().back(), "In een box");
}

// A replay run again over the same window must read as one on a new engine:
// no value of the longer run before may remain, on a trading day or not.
TEST_F(EngineTest, RestartOverTheSameWindowLeavesNothingOfTheRunBefore)
{
    const unsigned firstDay = MakeDate(2001, 1, 1).GetDayNumber();
    const unsigned lastDay = MakeDate(2001, 12, 31).GetDayNumber();
    const auto secondRun = [&](ZPortfolio& run) {
        run.Restart(firstDay, lastDay);
        run.AddTransaction(Cash(MakeDate(2001, 3, 4), kDeposit, 200000));  // a Sunday
        run.AddTransaction(Trade(MakeDate(2001, 3, 6), kBuyStock, 10, "A", 5000));
        run.AddTransaction(Trade(MakeDate(2001, 3, 6), kSellStock, 4, "A", 5100));
        run.CalculateUntil(MakeDate(2001, 4, 30));
    };

    // The first run trades in October and books interest in November, so anything it leaves behind
    // would show in months for which the second run has no bookings.
    engine.Restart(firstDay, lastDay);
    engine.AddTransaction(Cash(MakeDate(2001, 1, 6), kDeposit, 500000));  // a Saturday
    engine.AddTransaction(Trade(MakeDate(2001, 2, 5), kBuyStock, 20, "A", 5000));
    engine.AddTransaction(Trade(MakeDate(2001, 10, 1), kSellStock, 20, "A", 5200));
    engine.AddTransaction(Cash(MakeDate(2001, 11, 3), kInterest, 700));  // a Saturday
    engine.CalculateUntil(MakeDate(2001, 12, 31));
    secondRun(engine);

    ZPortfolio fresh(&doc);
    secondRun(fresh);
    const std::pair<const ZDaySeries*, const ZDaySeries*> pairs[] = {
        {engine.cash.get(), fresh.cash.get()},
        {engine.invested.get(), fresh.invested.get()},
        {engine.positionValue.get(), fresh.positionValue.get()},
        {engine.positionCost.get(), fresh.positionCost.get()},
        {engine.realised.get(), fresh.realised.get()},
        {engine.margin.get(), fresh.margin.get()},
    };
    // Covers the whole window, including weekends and the days after 30 April, which the second
    // run does not calculate.
    for (std::size_t series = 0; series < std::size(pairs); ++series) {
        for (unsigned day = firstDay; day <= lastDay; ++day) {
            ASSERT_EQ(pairs[series].first->GetValue(day), pairs[series].second->GetValue(day))
                << "series " << series << ", day " << day;
        }
    }
}

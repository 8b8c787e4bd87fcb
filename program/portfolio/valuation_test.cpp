/*
 * Checks how the portfolio engine turns transactions and closing prices into values per day. The
 * tests fill the fixture's document with stocks, book transactions, compute up to a date and
 * compare the results with amounts worked out by hand, in cents. Others cover when stocks are
 * looked up again, what a copy and a rebuild keep, and how far past today the engine computes. The
 * last two concern engines that defer their share runs: one compares such an engine with one that
 * writes every day, the other runs one twice over the same window.
 */
#include "portfolio_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

using namespace portfolio_testing;

namespace {

class ValuationTest : public PortfolioTest {};

} // namespace

// A day outside trading still gets values when a transaction is booked on it. The deposit of
// Saturday 5 May is seen on that day, is absent on Sunday, and carries on from Monday the 7th.
TEST_F(ValuationTest, SaturdayDepositShowsOnTheNextTradingDays)
{
    const ZDate saturday = MakeDate(2001, 5, 5);
    engine.AddTransaction(Cash(saturday, kDeposit, 100000));
    engine.CalculateUntil(MakeDate(2001, 5, 9));
    EXPECT_EQ(engine.GetCash(saturday), 100000);
    EXPECT_EQ(engine.GetInvested(saturday), 100000);
    EXPECT_EQ(engine.GetCash(MakeDate(2001, 5, 6)), 0);  // Sunday is not computed
    for (int day : {7, 8, 9}) {
        EXPECT_EQ(engine.GetCash(MakeDate(2001, 5, day)), 100000) << day;
        EXPECT_EQ(engine.GetInvested(MakeDate(2001, 5, day)), 100000) << day;
    }
    // The 10th is a trading day but lies past the last computed one, so it reads 0 instead of
    // carrying the deposit on.
    EXPECT_EQ(engine.GetCash(MakeDate(2001, 5, 10)), 0);
    EXPECT_EQ(engine.computedUntil, MakeDate(2001, 5, 9));
}

TEST_F(ValuationTest, PositionsAreValuedAtTheLastCloseAtOrBeforeTheDay)
{
    ZStock* stock = AddStock("A", MakeDate(2001, 5, 1), MakeDate(2001, 5, 31), [](ZDate d) { return 1000 + d.Day(); });
    // With the close of the 9th taken out, that day must be valued at the 1008 of the 8th.
    stock->SetPriceAt(MakeDate(2001, 5, 9), -1);  // no quote that day
    // This stock is known but has no close until June, so in May its 10 shares add nothing to the
    // value while their 4000 still counts in the cost: 10000 + 4000 = 14000.
    AddStock("Later", MakeDate(2001, 6, 1), MakeDate(2001, 6, 30), [](ZDate) { return 500; });
    engine.AddTransaction(Cash(MakeDate(2001, 5, 7), kDeposit, 1000000));
    engine.AddTransaction(Trade(MakeDate(2001, 5, 7), kBuyStock, 10, "A", 1000));
    engine.AddTransaction(Trade(MakeDate(2001, 5, 7), kBuyStock, 10, "Later", 400));
    engine.CalculateUntil(MakeDate(2001, 5, 10));
    EXPECT_EQ(engine.GetPositionValue(MakeDate(2001, 5, 8)), 10 * 1008);
    EXPECT_EQ(engine.GetPositionValue(MakeDate(2001, 5, 9)), 10 * 1008);
    EXPECT_EQ(engine.GetPositionValue(MakeDate(2001, 5, 10)), 10 * 1010);
    EXPECT_EQ(engine.GetPositionCost(MakeDate(2001, 5, 10)), 10 * 1000 + 10 * 400);
}

TEST_F(ValuationTest, OneSharePositionValuedOverARunOfDays)
{
    // What a back-test holds, valued a run of days at once: a day without a
    // close takes the close before it, a value beyond 32 bits of cents
    // saturates, and the weekend stays without values.
    ZStock* stock = AddStock("A", MakeDate(2001, 5, 1), MakeDate(2001, 6, 30), [](ZDate d) { return 1000 + d.Day(); });
    stock->SetPriceAt(MakeDate(2001, 5, 16), -1);
    stock->SetPriceAt(MakeDate(2001, 5, 17), -1);
    // 1000 shares at 3,000,000 make 3,000,000,000, above the 2,147,483,647 an int can hold, so the
    // value for 5 June stops at that limit. The next day must be back at 1000 * 1006, showing that
    // the cap does not linger.
    stock->SetPriceAt(MakeDate(2001, 6, 5), 3000000);
    engine.AddTransaction(Cash(MakeDate(2001, 5, 7), kDeposit, 2000000000));
    engine.AddTransaction(Trade(MakeDate(2001, 5, 7), kBuyStock, 1000, "A", 1000));
    engine.CalculateUntil(MakeDate(2001, 6, 8));
    const struct {
        int month, day, value;
    } expected[] = {{5, 15, 1000 * 1015}, {5, 16, 1000 * 1015}, {5, 17, 1000 * 1015}, {5, 18, 1000 * 1018},
                    {5, 19, ZDaySeries::kNoValue}, {6, 5, 2147483647}, {6, 6, 1000 * 1006}};
    for (const auto& day : expected) {
        const ZDate date = MakeDate(2001, day.month, day.day);
        SCOPED_TRACE(date.Format());
        // The series are read directly because they tell a day without a value from a real zero;
        // the getters answer 0 for a day that was not computed.
        EXPECT_EQ(engine.positionValue->GetValueAt(date), day.value);
        // The expected value also marks the kind of day: on Saturday 19 May cost, cash and margin
        // must be missing too, not merely zero.
        const bool trading = day.value != ZDaySeries::kNoValue;
        EXPECT_EQ(engine.positionCost->GetValueAt(date), trading ? 1000 * 1000 : ZDaySeries::kNoValue);
        EXPECT_EQ(engine.cash->GetValueAt(date), trading ? 2000000000 - 1000 * 1000 : ZDaySeries::kNoValue);
        EXPECT_EQ(engine.margin->GetValueAt(date), trading ? 0 : ZDaySeries::kNoValue);
    }
}

// One contract covers 100 shares, so a written call counts as minus 100 times its price. Sold at
// 150 it brings in 15000 of cash and a cost of -15000; at the close of 108 on 8 May its value is
// -10800.
TEST_F(ValuationTest, ShortCallLowersValueAndCostWhileOpen)
{
    ZStock* stock = AddFlatStock("A", 2500);
    const ZDate expiry = MakeDate(2001, 9, 1);
    auto* series = new ZOptionSeries(expiry, 2500);
    // The series closes at 107 on the 7th and rises by one a day, so a value taken from the wrong
    // day shows up as a different amount.
    for (int day = 7; day <= 11; ++day)
        series->SetPriceAt(MakeDate(2001, 5, day), 100 + day);
    stock->calls.reset(new ZList<ZOptionSeries>);
    stock->calls->Add(series);
    doc.marginSettings.block = false;
    engine.AddTransaction(Cash(MakeDate(2001, 5, 7), kDeposit, 100000));
    engine.AddTransaction(OptionTrade(MakeDate(2001, 5, 7), kOpenSell, 1, "A", true, expiry, 2500, 150));
    engine.CalculateUntil(MakeDate(2001, 5, 9));
    EXPECT_EQ(engine.GetPositionValue(MakeDate(2001, 5, 8)), -108 * 100);
    EXPECT_EQ(engine.GetPositionCost(MakeDate(2001, 5, 8)), -150 * 100);
    EXPECT_EQ(engine.GetCash(MakeDate(2001, 5, 8)), 100000 + 15000);
    // Buying back at 110 costs 11000 against the 15000 received, which leaves 4000 realised. No
    // CalculateUntil follows: booking on the 10th must itself bring the engine to that day.
    EXPECT_EQ(engine.AddTransaction(OptionTrade(MakeDate(2001, 5, 10), kCloseBuy, 1, "A", true, expiry, 2500, 110)), 0);
    EXPECT_EQ(engine.GetPositionValue(MakeDate(2001, 5, 10)), 0);
    EXPECT_EQ(engine.GetRealised(MakeDate(2001, 5, 10)), 4000);
}

// The position in the unknown stock is held over five trading days, yet gives one message. Unlike
// a known stock without a close, it is left out of the cost as well, so both totals are just the
// 10 * 1000 of A.
TEST_F(ValuationTest, UnknownStockIsReportedOnceAndCountsNothing)
{
    AddFlatStock("A", 1000);
    std::vector<std::string> errors;
    engine.errors = &errors;
    engine.AddTransaction(Cash(MakeDate(2001, 5, 7), kDeposit, 100000));
    engine.AddTransaction(Trade(MakeDate(2001, 5, 7), kBuyStock, 10, "Weg", 1000));
    engine.AddTransaction(Trade(MakeDate(2001, 5, 7), kBuyStock, 10, "A", 1000));
    engine.CalculateUntil(MakeDate(2001, 5, 11));
    EXPECT_EQ(errors, std::vector<std::string>{"Fonds Weg niet gevonden"});
    EXPECT_EQ(engine.GetPositionValue(MakeDate(2001, 5, 11)), 10000);
    EXPECT_EQ(engine.GetPositionCost(MakeDate(2001, 5, 11)), 10000);
}

TEST_F(ValuationTest, StocksLookedUpWhileHeldAreLookedUpAgainOnceLetGo)
{
    std::vector<std::string> errors;
    engine.errors = &errors;
    // While lookups are held, a failed search for A is remembered too. Letting go drops that
    // result, so the second hold starts with a fresh search and finds the stock added in between.
    engine.HoldStockLookups(true);
    engine.AddTransaction(Cash(MakeDate(2001, 5, 7), kDeposit, 100000));
    engine.AddTransaction(Trade(MakeDate(2001, 5, 7), kBuyStock, 10, "A", 1000));
    engine.CalculateUntil(MakeDate(2001, 5, 9));
    engine.HoldStockLookups(false);
    // The document gains the stock once the engine has let go.
    AddFlatStock("A", 1200);
    engine.HoldStockLookups(true);
    engine.CalculateUntil(MakeDate(2001, 5, 11));
    // Days already closed are not valued again: 8 May keeps the 0 from when A was unknown, while
    // 11 May has 10 * 1200.
    EXPECT_EQ(engine.GetPositionValue(MakeDate(2001, 5, 8)), 0);
    EXPECT_EQ(engine.GetPositionValue(MakeDate(2001, 5, 11)), 12000);
}

TEST_F(ValuationTest, ARebuildLooksUpStocksOnceAndAgainAfterItEnds)
{
    std::vector<std::string> errors;
    engine.AddTransaction(Cash(MakeDate(2001, 5, 7), kDeposit, 100000));
    engine.AddTransaction(Trade(MakeDate(2001, 5, 7), kBuyStock, 10, "A", 1000));
    // The errors list is attached to the copy only, so the message comes from the replay and not
    // from booking the trades on the first engine.
    ZPortfolio replayed(engine);
    replayed.errors = &errors;
    EXPECT_EQ(replayed.Rebuild(engine.transactions.get(), MakeDate(2001, 5, 9)), 0);
    EXPECT_EQ(errors, std::vector<std::string>{"Fonds A niet gevonden"});
    // The document gains the stock after the replay: the days after it find it.
    AddFlatStock("A", 1200);
    // The failed lookup must last no longer than Rebuild itself. If it did, A would stay unknown
    // here and the 11th would be worth 0 instead of 12000.
    replayed.CalculateUntil(MakeDate(2001, 5, 11));
    EXPECT_EQ(replayed.GetPositionValue(MakeDate(2001, 5, 11)), 12000);
}

TEST_F(ValuationTest, RebuildAndCopy)
{
    AddFlatStock("A", 1000);
    engine.AddTransaction(Cash(MakeDate(2001, 5, 7), kDeposit, 100000));
    engine.AddTransaction(Trade(MakeDate(2001, 5, 8), kBuyStock, 10, "A", 1000, 500));
    engine.stamp = 77;

    ZPortfolio copy(engine);
    EXPECT_EQ(copy.stamp, 77);
    EXPECT_EQ(copy.transactions->GetCount(), 2);
    // 100000 less 10 * 1000 for the shares and 500 in costs. The copy answers this without
    // computing anything again.
    EXPECT_EQ(copy.GetCash(MakeDate(2001, 5, 8)), 89500);

    // Up to a day before the first transaction: nothing is left.
    EXPECT_EQ(copy.Rebuild(engine.transactions.get(), MakeDate(2001, 5, 4)), 0);
    EXPECT_EQ(copy.transactions->GetCount(), 0);
    EXPECT_EQ(copy.GetCash(MakeDate(2001, 5, 8)), 0);
    EXPECT_EQ(copy.GetMaxCommitted(MakeDate(2001, 5, 8)), 0);

    // Without a source the own list is rebuilt up to today, whatever date is asked.
    EXPECT_EQ(engine.Rebuild(nullptr, MakeDate(2001, 5, 7)), 0);
    EXPECT_EQ(engine.transactions->GetCount(), 2);
    // The date asked for was 7 May, yet the purchase of the 8th is still there and the 10th has a
    // value. The committed amount is 10 * 1000, without the 500 in costs.
    EXPECT_EQ(engine.GetMaxCommitted(MakeDate(2001, 5, 10)), 10000);
}

TEST_F(ValuationTest, DividendPerShareIsDilutedByLaterPurchases)
{
    AddFlatStock("A", 1000);
    engine.AddTransaction(Cash(MakeDate(2001, 5, 7), kDeposit, 1000000));
    engine.AddTransaction(Trade(MakeDate(2001, 5, 7), kBuyStock, 100, "A", 1000));
    // A dividend is booked with a share count of 0 and its total in the price field. 5000 cents
    // over 100 shares is 50 cents, reported as 0.5; once 200 shares are held the same total gives
    // 0.25, and with none left 0.
    engine.AddTransaction(Trade(MakeDate(2001, 5, 8), kDividend, 0, "A", 5000));
    engine.AddTransaction(Trade(MakeDate(2001, 5, 9), kBuyStock, 100, "A", 1000));
    EXPECT_DOUBLE_EQ(engine.GetDividendPerShare(MakeDate(2001, 5, 8), "A"), 0.5);
    EXPECT_DOUBLE_EQ(engine.GetDividendPerShare(MakeDate(2001, 5, 9), "A"), 0.25);
    engine.AddTransaction(Trade(MakeDate(2001, 5, 10), kSellStock, 200, "A", 1000));
    EXPECT_DOUBLE_EQ(engine.GetDividendPerShare(MakeDate(2001, 5, 10), "A"), 0);
}

// The fixture's today is Thursday 17 December 2026. Friday the 18th is skipped although it is a
// weekday, but the requested 5 January carries the deposit and becomes the last computed day.
TEST_F(ValuationTest, DaysAfterTodayAreNotComputedExceptTheOneAskedFor)
{
    engine.AddTransaction(Cash(MakeDate(2026, 12, 14), kDeposit, 100000));
    engine.CalculateUntil(MakeDate(2027, 1, 5));
    EXPECT_EQ(engine.GetCash(MakeDate(2026, 12, 17)), 100000);  // today
    EXPECT_EQ(engine.GetCash(MakeDate(2026, 12, 18)), 0);
    EXPECT_EQ(engine.GetCash(MakeDate(2027, 1, 5)), 100000);
    EXPECT_EQ(engine.computedUntil, MakeDate(2027, 1, 5));
}

namespace {

// The same steps on an engine that writes every closed day and on one that
// defers its share runs, as a back-test's does.
struct EnginePair {
    explicit EnginePair(CQuorinDoc* doc) : eager(doc), deferred(doc) { deferred.DeferShareRuns(); }
    // Runs the step on the eager engine first, then on the deferring one. A step must not draw
    // random numbers or alter anything the two share, or the engines would no longer get the same
    // input.
    template <class Step>
    void Both(Step step)
    {
        step(eager);
        step(deferred);
    }
    ZPortfolio eager;
    ZPortfolio deferred;
};

} // namespace

TEST_F(ValuationTest, AnEngineThatDefersShareRunsAnswersAsOneThatWritesEveryDay)
{
    // Closes with gaps, a second stock for days with two positions, and
    // trades as a strategy makes them: close the day, read it, trade.
    ZStock* a = AddStock("A", MakeDate(2001, 3, 1), MakeDate(2001, 12, 31),
                         [](ZDate d) { return 1000 + 37 * d.Day() + 11 * d.Month(); });
    for (int day : {9, 10, 23})
        a->SetPriceAt(MakeDate(2001, 5, day), -1);
    AddStock("B", MakeDate(2001, 3, 1), MakeDate(2001, 12, 31), [](ZDate d) { return 2000 - 13 * d.Day(); });
    const ZDate first = MakeDate(2001, 5, 5);  // a Saturday
    const ZDate last = MakeDate(2001, 8, 31);
    // The fixed seed makes each run draw the same trades, so a round that fails can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        EnginePair engines(&doc);
        // Half the rounds in series opened over the period, as a back-test's, half growing day by day.
        if (round % 2 == 0)
            engines.Both([&](ZPortfolio& e) { e.Restart(first.GetDayNumber(), last.GetDayNumber()); });
        engines.Both([&](ZPortfolio& e) { e.AddTransaction(Cash(first, kDeposit, 500000)); });
        ZDate day = first;
        for (int step = 0; step < 25; ++step) {
            // Moves on by one to nine days, and then further until a trading day. A draw of 0 from
            // Saturday the 5th passes Sunday and stops on Monday the 7th.
            for (int skip = int(random() % 9); skip >= 0 || !day.IsTradingDay(); --skip)
                day.AddDay();
            // Even kinds buy A and odd kinds sell. Of these, 5 sells B, 6 asks for too many
            // shares, and 7 sells A on the earlier day if there is one.
            const int kind = int(random() % 8);
            const std::string stock = kind == 5 ? "B" : "A";
            const int amount = kind == 6 ? 100000 : 1 + int(random() % 40);  // 100,000 shares cannot be paid
            // The floor keeps the price at 1 or more on days without a close, such as 9 May.
            const int price = std::max(1, doc.FindStock(stock)->prices->GetValueAt(day));
            // Now and then an earlier day after the last trade: a trade inside the days closed already.
            const ZDate tradeDay = kind == 7 && engines.eager.lastDate < day ? engines.eager.lastDate : day;
            engines.Both([&](ZPortfolio& e) {
                // The order matters: the days are closed and read before the trade, so the
                // deferring engine has to answer for a run it may not have written yet, and then
                // take a trade on top of it.
                e.CalculateUntil(day);
                const int readBefore = e.GetPositionValue(day) + e.GetInvested(day) + e.GetCash(tradeDay);
                const int action = kind % 2 == 0 || kind == 6 ? kBuyStock : kSellStock;
                const int result = e.AddTransaction(Trade(tradeDay, action, amount, stock, price, 5));
                e.stamp = readBefore + result;  // compared below
            });
            // An assertion ends the test at the first difference, since later steps build on this
            // one and would only repeat it.
            ASSERT_EQ(engines.deferred.stamp, engines.eager.stamp) << day.Format();
        }
        const ZDate until = last;
        // Evaluate comes before the reading day by day, so it is the first to ask the deferring
        // engine for what followed the last trade.
        for (int criterion : {kPerformance, kReturnRisk, kEvenness})
            for (short stop : {0, 1})
                EXPECT_EQ(engines.deferred.Evaluate(until, criterion, stop), engines.eager.Evaluate(until, criterion, stop))
                    << criterion << " " << stop;
        for (ZDate d = first; !(until < d); d.AddDay()) {
            SCOPED_TRACE(d.Format());
            ASSERT_EQ(engines.deferred.GetPositionValue(d), engines.eager.GetPositionValue(d));
            ASSERT_EQ(engines.deferred.GetPositionCost(d), engines.eager.GetPositionCost(d));
            ASSERT_EQ(engines.deferred.GetCash(d), engines.eager.GetCash(d));
            ASSERT_EQ(engines.deferred.GetInvested(d), engines.eager.GetInvested(d));
            ASSERT_EQ(engines.deferred.GetRealised(d), engines.eager.GetRealised(d));
            ASSERT_EQ(engines.deferred.GetMargin(d), engines.eager.GetMargin(d));
        }
    }
}

// A back-test's engine run again over its window: neither the realised
// results read in the run before nor those still kept back from it remain.
TEST_F(ValuationTest, ADeferringEngineRunAgainKeepsNoRealisedResultOfTheRunBefore)
{
    AddStock("A", MakeDate(2001, 3, 1), MakeDate(2001, 12, 31), [](ZDate d) { return 1000 + 10 * d.Month(); });
    const ZDate first = MakeDate(2001, 3, 1);
    const ZDate last = MakeDate(2001, 12, 31);
    // Restart clears the engine before the same window is filled again. The close is 1000 plus 10
    // per month, so 10 shares bought in March at 1030 realise 300 when sold in June at 1060 and
    // 600 when sold in September at 1090.
    const auto run = [&](ZPortfolio& e, int saleMonth) {
        e.Restart(first.GetDayNumber(), last.GetDayNumber());
        e.AddTransaction(Cash(MakeDate(2001, 3, 5), kDeposit, 500000));
        e.AddTransaction(Trade(MakeDate(2001, 3, 6), kBuyStock, 10, "A", 1030));
        e.AddTransaction(Trade(MakeDate(2001, saleMonth, 4), kSellStock, 10, "A", 1000 + 10 * saleMonth));
    };
    ZPortfolio again(&doc);
    ZPortfolio fresh(&doc);
    again.DeferShareRuns();
    fresh.DeferShareRuns();
    run(again, 6);
    EXPECT_EQ(again.GetRealised(MakeDate(2001, 6, 4)), 10 * 30);
    again.AddTransaction(Cash(MakeDate(2001, 11, 5), kInterest, 700));  // kept back, never read
    // The sale now falls in September, so neither the 300 of 4 June nor the interest of 5 November
    // may show up in this run.
    run(again, 9);
    run(fresh, 9);
    // Every day of the window is compared, weekends included, so a leftover is caught on whichever
    // day it sits.
    for (ZDate d = first; !(last < d); d.AddDay())
        ASSERT_EQ(again.GetRealised(d), fresh.GetRealised(d)) << d.Format();
}

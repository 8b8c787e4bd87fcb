// Money Generator and straddle on a small price document: one stock with
// closes in the first months of 2024, an expiration table that ends in April
// 2024 (so a run has the roll dates 19 January and 19 April), and listed
// option series quoted where the models price them.
#include "model_overview.h"
#include "money_generator.h"
#include "portfolio_fixture.h"
#include "straddle.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

namespace {

using pricedata_testing::MakeDate;

const ZDate kJan19 = MakeDate(2024, 1, 19);
const ZDate kApr19 = MakeDate(2024, 4, 19);
// Series carry the first day of their expiry month, so these are the expiries that options written
// on the two dates above get at period 3.
const ZDate kApril = MakeDate(2024, 4, 1);
const ZDate kJuly = MakeDate(2024, 7, 1);

// Gives each test its own document with stock ALFA, and helpers to quote option series, flatten
// the engine's transactions for comparison and value a portfolio. Quotes must be in place before a
// model runs, because the models price their sales during Run.
class OptionModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pricedata_testing::InitTestCalendar();
        // Expiries on the 19th of every month up to April 2024.
        doc.expirationDays.assign(std::size_t((2024 - 1996) * 12 + 4), 19);
        // The close drops from 2000 to 1900 on the second roll date itself, so a put written at
        // 2000 ends in the money.
        stock = portfolio_testing::AddDailyStock(doc, "ALFA", MakeDate(2024, 1, 2), kApr19,
                                                 [](ZDate d) { return d < kApr19 ? 2000 : 1900; });
        stock->hasOptions = 1;
    }

    void Quote(bool isCall, ZDate expiry, int strike, ZDate date, int price)
    {
        ZList<ZOptionSeries>& list = isCall ? *stock->calls : *stock->puts;
        const ZOptionSeries key(expiry, strike);
        ZOptionSeries* series = list.Find(&key);
        if (!series) {
            series = new ZOptionSeries(expiry, strike);
            list.Add(series);
        }
        series->SetPriceAt(date, price);
    }
    // The quotes of both golden runs.
    void QuoteGoldenSeries()
    {
        Quote(true, kApril, 2000, kJan19, 120);
        Quote(false, kApril, 2000, kJan19, 100);
        Quote(true, kJuly, 2000, kApr19, 80);
        Quote(false, kJuly, 2000, kApr19, 150);
    }

    using Row = std::tuple<int, int, int, int, int, bool>;  // date bits, action, amount, strike, price, call
    // Reduces transactions to comparable tuples in the engine's list order, which can differ from
    // the order of booking.
    static std::vector<Row> Rows(const ZPortfolio& engine)
    {
        std::vector<Row> rows;
        ZListIter<ZTransaction> it(engine.transactions.get());
        for (const ZTransaction* t = it.First(); t; t = it.Next())
            rows.emplace_back(t->date.Bits(), t->action, t->amount, t->strike, t->price, t->isCall != 0);
        return rows;
    }
    static Row Trade(ZDate date, int action, int amount, int strike, int price, bool isCall = false)
    {
        return Row(date.Bits(), action, amount, strike, price, isCall);
    }
    static std::int64_t ValueOn(ZPortfolio& engine, ZDate date)
    {
        engine.CalculateUntil(date);
        return std::int64_t(engine.GetCash(date)) + engine.GetPositionValue(date);
    }

    MessageCapture capture{1};
    CQuorinDoc doc;
    ZStock* stock = nullptr;
};

// The model books the delivery before writing new options, yet the engine lists the share purchase
// after them; the expiration is booked with 2 contracts and listed with 0.
TEST_F(OptionModelTest, GoldenMoneyGeneratorRun)
{
    QuoteGoldenSeries();
    ZMoneyGenModel model(&doc);
    ASSERT_TRUE(model.Run(*stock, 3, 1000000));
    ZPortfolio& engine = *model.Engine();
    // 19 January: 1,000,000 / (2000 x 210) = 2 puts of April at 90 % of 100.
    // 19 April at 1900: the puts deliver 200 shares at 2000; with the shares
    // held, 2 calls and 2 puts of July at 90 % of 80 and of 150.
    EXPECT_EQ(Rows(engine), (std::vector<Row>{
                                Trade(MakeDate(2024, 1, 2), kDeposit, 0, 0, 1000000),
                                Trade(kJan19, kOpenSell, 2, 2000, 90),
                                Trade(kApr19, kExpiration, 0, 2000, 0),
                                Trade(kApr19, kOpenSell, 2, 2000, 72, true),
                                Trade(kApr19, kOpenSell, 2, 2000, 135),
                                Trade(kApr19, kBuyStock, 200, 0, 2000),
                            }));
    EXPECT_EQ(model.GetState(), ZMoneyGenModel::kHoldingShares);
    // One contract covers 100 shares: 2 puts at 90 bring 18,000, 200 shares at 2000 cost 400,000,
    // and the July calls and puts bring 14,400 and 27,000, which leaves 659,400.
    EXPECT_EQ(engine.GetCash(kApr19), 1000000 + 18000 - 400000 + 14400 + 27000);
    // Shares at 1900 less the written July options at their quotes.
    EXPECT_EQ(ValueOn(engine, kApr19), 659400 + 380000 - 16000 - 30000);
}

TEST_F(OptionModelTest, GoldenStraddleRun)
{
    QuoteGoldenSeries();
    ZStraddleModel model(&doc);
    ASSERT_TRUE(model.Run(*stock, 3, 1000000));
    ZPortfolio& engine = *model.Engine();
    // 19 January: 1,000,000 / (2000 x 250) = 2 calls at 108; the premium
    // counts for the puts: 1,021,600 / 500,000 = 2 puts at 90. 19 April at
    // 1900: the call expires, the put is settled by buying 200 shares at 2000
    // and selling them at 1900; then 2 calls and 2 puts of July.
    EXPECT_EQ(Rows(engine), (std::vector<Row>{
                                Trade(MakeDate(2024, 1, 2), kDeposit, 0, 0, 1000000),
                                Trade(kJan19, kOpenSell, 2, 2000, 90),
                                Trade(kJan19, kOpenSell, 2, 2000, 108, true),
                                Trade(kApr19, kExpiration, 0, 2000, 0),
                                Trade(kApr19, kExpiration, 0, 2000, 0, true),
                                Trade(kApr19, kOpenSell, 2, 2000, 72, true),
                                Trade(kApr19, kOpenSell, 2, 2000, 135),
                                Trade(kApr19, kSellStock, 200, 0, 1900),
                                Trade(kApr19, kBuyStock, 200, 0, 2000),
                            }));
    // 1,000,000 plus premiums of 21,600 and 18,000, less 20,000 lost on the 200 shares, plus
    // 14,400 and 27,000 for July gives 1,061,000.
    EXPECT_EQ(engine.GetCash(kApr19), 1061000);
    EXPECT_EQ(ValueOn(engine, kApr19), 1061000 - 16000 - 30000);
    EXPECT_TRUE(model.UnfinancedExercises().empty());
}

TEST_F(OptionModelTest, SeriesListFollowsTheCycleFromTheFourteenth)
{
    ZSimulatedSeriesList list;
    list.Build(*stock);
    const unsigned jan14 = MakeDate(2024, 1, 14).GetDayNumber();
    const std::vector<int> around2000{1500, 1750, 2000, 2250, 2500};
    // Listed on the 14th: usable from the 15th on, three and six months ahead only.
    EXPECT_TRUE(list.StrikesOf(kApril, jan14).empty());
    EXPECT_EQ(list.StrikesOf(kApril, jan14 + 1), around2000);
    EXPECT_EQ(list.StrikesOf(kJuly, jan14 + 1), around2000);
    // May and October lie four and nine months after January, outside the two terms.
    EXPECT_TRUE(list.StrikesOf(MakeDate(2024, 5, 1), jan14 + 1).empty());
    EXPECT_TRUE(list.StrikesOf(MakeDate(2024, 10, 1), jan14 + 1).empty());
    // A single first term of strike step 1000 lists its short months at half steps.
    stock->firstTerms[0] = 1;
    stock->strikeStep = 1000;
    list.Build(*stock);
    EXPECT_EQ(list.StrikesOf(MakeDate(2024, 2, 1), jan14 + 1), (std::vector<int>{1000, 1500, 2000, 2500, 3000}));
}

TEST_F(OptionModelTest, SeriesChoice)
{
    struct Case {
        const char* what;
        int price;
        int listedStrike;  // 0: none listed
        int chosen;
    };
    // 2125 lies 125 from both 2000 and 2250. For the listed strikes, 2150 / 2000 is 1.075 and 2250
    // / 2000 is 1.125, one on each side of the 1.1 limit.
    const Case cases[] = {
        {"nearest simulated strike", 2000, 0, 2000},
        {"a tie takes the lower strike", 2125, 0, 2000},
        {"listed within a factor 1.1 is used", 2000, 2150, 2150},
        {"listed beyond a factor 1.1 is not", 2000, 2250, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty list per case keeps the strike quoted for an earlier case from being found.
        stock->puts = std::make_unique<ZList<ZOptionSeries>>();
        if (c.listedStrike)
            Quote(false, kJuly, c.listedStrike, kApr19, 100);
        ZMoneyGenModel model(&doc);
        // Run is needed to set the stock, period and strike list that SelectSeries reads; with 0
        // cents it writes no options.
        model.Run(*stock, 3, 0);
        // After the run the roll date stands one day past the last table expiry, on 20 April, so
        // it is put back on the 19th.
        model.SetRollDate(kApr19);
        const std::unique_ptr<ZOptionSeries> series = model.SelectSeries(c.price, false);
        ASSERT_TRUE(series);
        EXPECT_EQ(series->expiry, kJuly);
        EXPECT_EQ(series->strike, c.chosen);
    }
}

TEST_F(OptionModelTest, SettlementByPriceAtExpiry)
{
    struct Case {
        const char* what;
        int price;
        bool isCall;
        int shareAction;  // -1: not exercised
    };
    const Case cases[] = {
        {"a put at the money is not exercised", 2000, false, -1},
        {"a call at the money is not exercised", 2000, true, -1},
        {"a put in the money delivers shares", 1900, false, kBuyStock},
        {"a call in the money calls shares away", 2100, true, kSellStock},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZMoneyGenModel model(&doc);
        // A run without capital leaves an engine with no positions, which the test then fills with
        // its own cash, shares and option.
        model.Run(*stock, 3, 0);
        ZPortfolio& engine = *model.Engine();
        engine.AddTransaction(new ZTransaction(kJan19, kDeposit, 1000000));
        engine.AddTransaction(new ZTransaction(kJan19, kBuyStock, 100, stock, 0, ZDate(), 0, 2000));
        const ZDate expiry = MakeDate(2024, 10, 1);
        engine.AddTransaction(new ZTransaction(kApr19, kOpenSell, 1, stock, c.isCall, expiry, 2000, 50));
        // Expiry 1 October and roll date 18 October share a month, which is enough for the option
        // to count as expired.
        model.SetRollDate(MakeDate(2024, 10, 18));
        model.SettleExpiry(model.RollDate(), c.price);
        const ZTransaction* last = nullptr;
        int expirations = 0;
        ZListIter<ZTransaction> it(engine.transactions.get());
        for (const ZTransaction* t = it.First(); t; t = it.Next()) {
            expirations += t->action == kExpiration && t->expiry == expiry;
            // Ends on the final entry of the list: the share trade of an exercise, or the
            // expiration when there was none.
            last = t;
        }
        EXPECT_EQ(expirations, 1);
        if (c.shareAction < 0) {
            EXPECT_EQ(last->action, kExpiration);
        } else {
            EXPECT_EQ(last->action, c.shareAction);
            EXPECT_EQ(last->amount, 100);
            // Shares change hands at the strike of 2000, not at the market price of 1900 or 2100.
            EXPECT_EQ(last->price, 2000);
        }
    }
}

TEST_F(OptionModelTest, NinePeriodRollsTwoExpiriesAheadFirst)
{
    // Adds a nine-month term, since SelectSeries finds no series in a month for which no strikes
    // are listed.
    stock->secondTerms[2] = 9;
    ZMoneyGenModel model(&doc);
    ASSERT_TRUE(model.Run(*stock, 9, 1000000));
    // 19 January is skipped: the first puts are written on 19 April, for January 2025.
    const ZTransaction* written = nullptr;
    ZListIter<ZTransaction> it(model.Engine()->transactions.get());
    for (const ZTransaction* t = it.First(); t && !written; t = it.Next())
        if (t->action == kOpenSell)
            written = t;
    ASSERT_TRUE(written);
    EXPECT_EQ(written->date, kApr19);
    EXPECT_EQ(written->expiry, MakeDate(2025, 1, 1));
}

TEST_F(OptionModelTest, StopLossBuysEveryOptionBackOnTheFirstDayBelowTheStop)
{
    const ZDate crash = MakeDate(2024, 2, 15);
    // The stop is watched between roll dates, so quotes are set for the trading days from the
    // first roll date until the day before the second.
    for (ZDate d = kJan19; d < kApr19; d.AddDay()) {
        if (!d.IsTradingDay())
            continue;
        // From the crash on, the call falls to 5 and the put rises to 520: 1,039,600 in cash less
        // 1,000 and 104,000 gives the value of 934,600.
        Quote(true, kApril, 2000, d, d < crash ? 120 : 5);
        Quote(false, kApril, 2000, d, d < crash ? 100 : 520);
    }
    // The model starts at the value 995,600 after the first roll date; the
    // quotes of the crash bring it to 934,600, below 995,600 - 50,000.
    ZStraddleModel model(&doc);
    model.SetStopLoss(50000);
    ASSERT_TRUE(model.Run(*stock, 3, 1000000));
    EXPECT_EQ(model.LastStopOut(), crash);
    std::vector<Row> closes;
    ZListIter<ZTransaction> it(model.Engine()->transactions.get());
    for (const ZTransaction* t = it.First(); t; t = it.Next())
        if (t->action == kCloseBuy)
            closes.emplace_back(t->date.Bits(), t->action, t->amount, t->strike, t->price, t->isCall != 0);
    // Options are bought back at 110 %: 5 x 11 / 10 is cut to 5, and 520 becomes 572.
    EXPECT_EQ(closes, (std::vector<Row>{Trade(crash, kCloseBuy, 2, 2000, 5, true),
                                        Trade(crash, kCloseBuy, 2, 2000, 572)}));
}

TEST_F(OptionModelTest, StopLossWatchEndsAtToday)
{
    // Roll dates around today: the crash on the day after today is never seen.
    const ZDate today = ZCalendar::Today();
    // Replaces the table with 31 x 12 + 3 = 375 entries, up to March 2027, so that roll dates go
    // on beyond April 2024.
    doc.expirationDays.assign(std::size_t((2027 - 1996) * 12 + 3), 19);
    ZStock* late = portfolio_testing::AddDailyStock(doc, "BETA", MakeDate(2026, 6, 1), today,
                                                    [](ZDate) { return 2000; });
    late->hasOptions = 1;
    ZDate tomorrow = today;
    tomorrow.AddDay();
    // A close of 10 would put two puts struck at 2000 some 398,000 into loss, well past the stop
    // of 100,000, if the watch reached that day.
    late->SetPriceAt(tomorrow, 10);
    ZStraddleModel model(&doc);
    model.SetStopLoss(100000);
    ASSERT_TRUE(model.Run(*late, 3, 1000000));
    EXPECT_TRUE(model.LastStopOut().IsNull());
}

TEST_F(OptionModelTest, StrikeStepZeroRunsNothing)
{
    stock->strikeStep = 0;
    ZMoneyGenModel moneyGen(&doc);
    ZStraddleModel straddle(&doc);
    // Run refuses before it creates an engine, which is why Engine() is still null below.
    EXPECT_FALSE(moneyGen.Run(*stock, 3, 1000000));
    EXPECT_FALSE(straddle.Run(*stock, 3, 1000000));
    EXPECT_EQ(moneyGen.Engine(), nullptr);
}

TEST_F(OptionModelTest, ExpiryOnARollDateWithoutACloseSettlesAtTheNextClose)
{
    QuoteGoldenSeries();
    // No close on 19 April: the April puts settle on the 22nd at its close.
    stock->prices->SetValueAt(kApr19, -1);
    const ZDate next = MakeDate(2024, 4, 22);
    stock->SetPriceAt(next, 1900);
    ZMoneyGenModel model(&doc);
    ASSERT_TRUE(model.Run(*stock, 3, 1000000));
    // Counts written options still open. Without a close on the roll date the model settles but
    // does not write new ones, so the count must be 0.
    int open = 0;
    ZListIter<ZTransaction> it(model.Engine()->positions.get());
    for (const ZTransaction* p = it.First(); p; p = it.Next())
        open += p->action == kOpenSell;
    EXPECT_EQ(open, 0);
    ZListIter<ZTransaction> all(model.Engine()->transactions.get());
    bool settled = false;
    for (const ZTransaction* t = all.First(); t; t = all.Next())
        settled = settled || (t->action == kExpiration && t->date == next);
    EXPECT_TRUE(settled);
}

TEST_F(OptionModelTest, BridgedExerciseIsBookedWithItsWithdrawalOrNotAtAll)
{
    ZStraddleModel model(&doc);
    model.Run(*stock, 3, 0);
    ZPortfolio& engine = *model.Engine();
    // The put's delivery at 2000 needs a bridging deposit, and the sale at
    // 100 cannot pay it back the next day.
    engine.AddTransaction(new ZTransaction(kJan19, kDeposit, 150000));
    const ZDate later = MakeDate(2024, 10, 1);
    // Sold at price 0, so cash stays at 150,000. Exercise costs 100 x 2000 = 200,000, and selling
    // at 100 returns 10,000, less than the 50,000 that is short.
    ASSERT_EQ(engine.AddTransaction(new ZTransaction(kApr19, kOpenSell, 1, stock, 0, later, 2000, 0)), 0);
    const std::int64_t before = engine.GetCash(kApr19);
    // The roll date in October makes the option count as expired, while the date passed to
    // SettleExpiry, 19 April, is the one the settlement is for.
    model.SetRollDate(MakeDate(2024, 10, 18));
    model.SettleExpiry(kApr19, 100);
    ASSERT_EQ(engine.GetCash(kApr19), before);
    ASSERT_EQ(model.UnfinancedExercises().size(), 1u);
    EXPECT_EQ(model.UnfinancedExercises()[0].date, kApr19);
    const ZDate monday = MakeDate(2024, 4, 22);
    // A withdrawal left behind for the next trading day would show in the cash of Monday.
    engine.CalculateUntil(monday);
    // Neither the deposit nor the share trades stay.
    EXPECT_EQ(engine.GetCash(monday), before);
    ZListIter<ZTransaction> it(engine.transactions.get());
    // The test's own deposit is dated 19 January, so a deposit on 19 April could come only from
    // the bridge.
    for (const ZTransaction* t = it.First(); t; t = it.Next())
        EXPECT_FALSE(t->action == kDeposit && t->date == kApr19);
}

TEST_F(OptionModelTest, OverviewGivesThreeRowsPerOptionStock)
{
    portfolio_testing::AddDailyStock(doc, "ZONDER", MakeDate(2024, 1, 2), kApr19, [](ZDate) { return 1000; });
    ZStock* noStep = portfolio_testing::AddDailyStock(doc, "NULSTAP", MakeDate(2024, 1, 2), kApr19,
                                                      [](ZDate) { return 1000; });
    // ZONDER is not marked as an option stock and NULSTAP has strike step 0, so Start leaves both
    // out and ALFA alone remains.
    noStep->hasOptions = 1;
    noStep->strikeStep = 0;
    ZMoneyGenModel model(&doc);
    ZModelOverview overview(&doc, model);
    overview.Start();
    EXPECT_EQ(overview.GetTotal(), 3);
    std::vector<std::pair<std::string, int>> rows;
    // Step returns an empty optional once the names run out, which ends the loop; rows come per
    // stock in the order of kPeriods.
    while (const std::optional<ZOverviewRow> row = overview.Step(1000000))
        rows.emplace_back(row->stock, row->period);
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, int>>{{"ALFA", 3}, {"ALFA", 6}, {"ALFA", 9}}));
    EXPECT_TRUE(overview.IsDone());
}

}  // namespace

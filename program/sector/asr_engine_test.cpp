// The sector-rotation engine: scoring, choosing, trading, expiries,
// dividends, a whole run worked out by hand, and the advice provider.
#include "asr_system.h"

#include "portfolio.h"
#include "record_guid.h"
#include "sector_advice.h"
#include "sector_test_support.h"

#include <algorithm>

using namespace sector_testing;
using portfolio_testing::Trade;

namespace {

class AsrEngineTest : public SectorDocTest {
protected:
    void SetUp() override
    {
        SectorDocTest::SetUp();
        schema.name = "Kort";
        schema.period = 30;
        schema.initialDeposit = 1000;
        schema.maxTransaction = 200;
        doc.schemas.push_back(schema);
        system.schemaId = schema.guid;
        system.threshold = 0;
        system.maxTransaction = schema.maxTransaction;
    }

    // The sector "S" of stock A at a close of 10.00, with one strategy entry
    // of the key in the system with weight 1.
    ZSector& SectorWithEntry(const std::string& key)
    {
        AddFlatStock("A", 1000);
        ZSector& sector = AddSector("S", {"A"});
        AddEntry(sector, key);
        sector.ComputeIndex(doc);
        return sector;
    }
    ZStratInfo& AddEntry(ZSector& sector, const std::string& key)
    {
        ZStratInfo entry;
        entry.key = key;
        entry.schemaGuid = schema.guid;
        sector.entries.push_back(std::make_unique<ZStratInfo>(entry));
        sector.entries.back()->signals = std::make_unique<ZSignalSeries>();
        system.keys.push_back(key);
        system.schemaNames.push_back(schema.name);
        system.weights.push_back(1);
        return *sector.entries.back();
    }
    // Sector "S" of stock A at 10.00 with monthly option series one to three
    // months out at a strike step of 2.50, and an option entry whose go-long
    // signal on goDay finds a call at the strike of the close priced 2.00 on
    // that day; the expiry of that call.
    ZDate OptionSectorGoingLongOn(unsigned goDay)
    {
        ZSector& sector = SectorWithEntry("Opties-F");
        ZStock* stock = prices.FindStock("A");
        stock->hasOptions = 1;
        stock->strikeStep = 250;
        stock->firstTerms[0] = 1;
        stock->firstTerms[1] = 2;
        stock->firstTerms[2] = 3;
        stock->secondTerms[0] = 0;
        doc.schemas[0].maxTransaction = 2000;
        doc.schemas[0].initialDeposit = 10000;  // the capital test weighs the premium per share against it
        sector.entries[0]->signals->Set(static_cast<std::int32_t>(goDay), 3);
        const ZDate date = *ZCalendar::GetDate(int(goDay));
        const ZDate expiry =
            ZOptionCandidates::FirstOf(ZOptionCandidates::MonthOf(date) + (date.Day() >= 15 ? 2 : 1));
        auto* series = new ZOptionSeries(expiry, 1000);
        series->SetPrice(goDay, 200);
        stock->calls->Add(series);
        return expiry;
    }
    // A result portfolio with a deposit in currency units.
    ZPortfolio& Funded(int units)
    {
        system.result = std::make_unique<ZPortfolio>(&prices);
        system.result->AddTransaction(new ZTransaction(MakeDate(2026, 1, 2), kDeposit, units * 100));
        return *system.result;
    }
    std::vector<ZTransaction> Transactions() const
    {
        std::vector<ZTransaction> list;
        ZListIter<ZTransaction> it(system.result->transactions.get());
        for (const ZTransaction* t = it.First(); t; t = it.Next())
            list.push_back(*t);
        return list;
    }
    unsigned TradingDayAtOrAfter(unsigned day) const
    {
        while (!ZCalendar::IsTradingDayNumber(day))
            ++day;
        return day;
    }

    ZStratSchema schema;
    ZAsrSystem system;
};

} // namespace

TEST_F(AsrEngineTest, StockSignalsBuyHoldWithinTheLookBackAndSellOtherwise)
{
    ZSector& sector = SectorWithEntry("Trend-A");
    ZSignalSeries& signals = *sector.entries[0]->signals;
    const unsigned d = Today();
    schema.period = 10;
    doc.schemas[0].period = 10;

    signals.Set(static_cast<std::int32_t>(d), 6);
    system.ScoreSector(doc, sector, d);
    EXPECT_EQ(sector.state, 6);
    EXPECT_EQ(sector.action, 0) << "no option strategy: no option action";

    signals.Set(static_cast<std::int32_t>(d), 0);
    signals.Set(static_cast<std::int32_t>(d - 3), 6);
    system.ScoreSector(doc, sector, d);
    EXPECT_EQ(sector.state, 0);

    signals.Set(static_cast<std::int32_t>(d - 3), 0);
    signals.Set(static_cast<std::int32_t>(d - 11), 6);
    system.ScoreSector(doc, sector, d);
    EXPECT_EQ(sector.state, 7) << "a buy beyond the look-back no longer holds";
}

TEST_F(AsrEngineTest, SilentOptionStrategiesCloseEveryOptionPosition)
{
    ZSector& sector = SectorWithEntry("Opties-F");
    AddEntry(sector, "Schrijf-W");
    system.ScoreSector(doc, sector, Today());
    EXPECT_EQ(sector.action, 5);
    EXPECT_EQ(sector.side, 2) << "the writing weight balances the buying one";

    sector.entries[0]->signals->Set(static_cast<std::int32_t>(Today()), 3);
    system.ScoreSector(doc, sector, Today());
    EXPECT_EQ(sector.action, 3) << "3w against a mean weight of 1";
}

TEST_F(AsrEngineTest, OptionsArePricedBetween50And1000CentsOrNotOpened)
{
    struct Case {
        int quote;
        double maxTransaction;
        bool opened;
    };
    const Case cases[] = {{45, 200, false}, {46, 200, true}, {909, 5000, true}, {910, 5000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quote);
        prices.stocks.reset();
        doc.sectors.clear();
        system.keys.clear();
        system.schemaNames.clear();
        system.weights.clear();
        ZSector& sector = SectorWithEntry("Opties-F");
        ZStock* stock = prices.FindStock("A");
        const unsigned d = TradingDayAtOrAfter(MakeDate(2026, 11, 3).GetDayNumber());
        const ZDate expiry = MakeDate(2026, 12, 1);
        auto* series = new ZOptionSeries(expiry, 1000);
        series->SetPrice(d, c.quote);
        stock->calls->Add(series);
        ZSectorStock& member = *sector.members[0];
        member.optionCandidates = std::make_unique<ZOptionCandidates>();
        member.optionCandidates->Add(expiry, 1000);

        Funded(10000);
        system.maxTransaction = c.maxTransaction;
        system.OpenSectorOption(doc, sector, d, false, 2);
        const std::vector<ZTransaction> list = Transactions();
        ASSERT_EQ(list.size(), c.opened ? 2u : 1u);
        if (c.opened) {
            EXPECT_EQ(list[1].action, kOpenBuy);
            EXPECT_EQ(list[1].isCall, 1);
            EXPECT_EQ(list[1].strike, 1000);
            EXPECT_EQ(list[1].price, static_cast<int>(c.quote * 1.1));
        }
    }
}

TEST_F(AsrEngineTest, AWrittenOptionWorthUnder6CentsExpires)
{
    for (const auto& [quote, action] : {std::pair{5, kExpiration}, std::pair{6, kCloseBuy}}) {
        SCOPED_TRACE(quote);
        prices.stocks.reset();
        doc.sectors.clear();
        SectorWithEntry("Opties-W");
        ZStock* stock = prices.FindStock("A");
        const ZDate expiry = MakeDate(2026, 11, 1);
        const unsigned d = TradingDayAtOrAfter(MakeDate(2026, 11, 16).GetDayNumber());
        auto* series = new ZOptionSeries(expiry, 1000);
        series->SetPrice(d, quote);
        stock->calls->Add(series);
        ZPortfolio& portfolio = Funded(10000);
        auto* written = portfolio_testing::OptionTrade(MakeDate(2026, 10, 1), kOpenSell, 5, "A", true, expiry, 1000, 40);
        ASSERT_EQ(portfolio.AddTransaction(written), 0);

        system.HandleExpiries(doc, d);
        const std::vector<ZTransaction> list = Transactions();
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[2].action, action);
        EXPECT_EQ(ZList<ZTransaction>::CountOf(portfolio.positions.get()), 0) << "the written position is gone";
    }
}

TEST_F(AsrEngineTest, DividendsCountTheFractionOfAShare)
{
    SectorWithEntry("Trend-A");
    ZStock* stock = prices.FindStock("A");
    const unsigned d = TradingDayAtOrAfter(MakeDate(2026, 11, 3).GetDayNumber());
    stock->dividends = std::make_unique<ZDatedSeries>();
    stock->dividends->Add(*ZCalendar::GetDate(int(d)), 100);
    ZPortfolio& portfolio = Funded(10000);
    ASSERT_EQ(portfolio.AddTransaction(Trade(MakeDate(2026, 10, 1), kBuyStock, 150, "A", 1000, 0, 50000000)), 0);

    system.BookDividends(doc, d);
    const std::vector<ZTransaction> list = Transactions();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].action, kDividend);
    EXPECT_EQ(list[2].price, 15050);
    EXPECT_EQ(list[2].stock, "A");
}

TEST_F(AsrEngineTest, AMaximumTransactionBeyondSixteenBitsBuysTheRightNumberOfShares)
{
    ZSector& sector = SectorWithEntry("Trend-A");
    Funded(200000);
    system.maxTransaction = 100000;  // x 100 / 100 cents: 100000 shares, beyond int16
    const unsigned d = TradingDayAtOrAfter(MakeDate(2026, 11, 3).GetDayNumber());
    prices.FindStock("A")->SetPrice(d, 100);
    system.BuySectorStock(doc, sector, d);
    const std::vector<ZTransaction> list = Transactions();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].action, kBuyStock);
    EXPECT_EQ(list[1].amount, 100000);
}

TEST_F(AsrEngineTest, AWholeRunMatchesTheTradesWorkedOutByHand)
{
    ZSector& sector = SectorWithEntry("Trend-A");
    const unsigned start = Today() - 30;
    const unsigned buyDay = TradingDayAtOrAfter(start + 5);
    const unsigned sellDay = TradingDayAtOrAfter(buyDay + 5);
    sector.entries[0]->signals->Set(static_cast<std::int32_t>(buyDay), 6);
    sector.entries[0]->signals->Set(static_cast<std::int32_t>(sellDay), 7);

    ASSERT_TRUE(system.Run(doc, false));
    // A deposit of 1000.00 on the first day; 200.00 buys 20 shares of 10.00
    // on the buy signal; the days after it hold them (the buy lies within the
    // look-back) until the sell signal sells all 20.
    const std::vector<ZTransaction> list = Transactions();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].action, kDeposit);
    EXPECT_EQ(list[0].price, 100000);
    EXPECT_EQ(list[0].date, *ZCalendar::GetDate(int(start)));
    EXPECT_EQ(list[1].action, kBuyStock);
    EXPECT_EQ(list[1].amount, 20);
    EXPECT_EQ(list[1].price, 1000);
    EXPECT_EQ(list[1].date, *ZCalendar::GetDate(int(buyDay)));
    EXPECT_EQ(list[2].action, kSellStock);
    EXPECT_EQ(list[2].amount, 20);
    EXPECT_EQ(list[2].date, *ZCalendar::GetDate(int(sellDay)));
}

TEST_F(AsrEngineTest, ARunOpensAnOptionAmongTheCandidatesItsUpkeepListed)
{
    // Every 20th lists the three months after it around the close of 10.00.
    const unsigned goDay = TradingDayAtOrAfter(Today() - 25);
    const ZDate expiry = OptionSectorGoingLongOn(goDay);
    const ZDate date = *ZCalendar::GetDate(int(goDay));
    ZStock* stock = prices.FindStock("A");
    ZSector& sector = *doc.sectors.front();

    ASSERT_TRUE(system.Run(doc, false));
    // The go-long signal buys 2000 / 220 = 9 calls at the strike of the close.
    const std::vector<ZTransaction> list = Transactions();
    const auto opened = std::find_if(list.begin(), list.end(), [](const ZTransaction& t) { return t.action == kOpenBuy; });
    ASSERT_NE(opened, list.end());
    EXPECT_EQ(opened->date, date);
    EXPECT_EQ(opened->isCall, 1);
    EXPECT_EQ(opened->expiry, expiry);
    EXPECT_EQ(opened->strike, 1000);
    EXPECT_EQ(opened->amount, 9);
    EXPECT_EQ(opened->price, 220);

    // The candidates end as a day-by-day upkeep from the preparation's first day to the last leaves them.
    ZOptionCandidates upkept;
    for (unsigned day = Today() - 30 - 300; day <= Today(); ++day)
        upkept.Update(*stock, day);
    ASSERT_TRUE(sector.members[0]->optionCandidates);
    const ZDatedSeries expected = upkept.List();
    const ZDatedSeries actual = sector.members[0]->optionCandidates->List();
    ASSERT_EQ(actual.GetCount(), expected.GetCount());
    for (int i = 0; i < expected.GetCount(); ++i) {
        EXPECT_EQ(actual.GetDate(unsigned(i)), expected.GetDate(unsigned(i)));
        EXPECT_EQ(actual.GetValue(unsigned(i)), expected.GetValue(unsigned(i)));
    }
}

TEST_F(AsrEngineTest, ARunWithoutItsSchemaStopsWithAMessageNamingTheSystem)
{
    SectorWithEntry("Trend-A");
    system.name = "Rotatie";
    system.schemaId = NewGuid();
    EXPECT_FALSE(system.Run(doc, false));
    ASSERT_EQ(capture.texts().size(), 1u);
    EXPECT_NE(capture.texts()[0].find("Rotatie"), std::string::npos);
    EXPECT_FALSE(system.result);
}

TEST_F(AsrEngineTest, AdviceListsTheTradesOfTheWorkingDateOnACopy)
{
    ZSector& sector = SectorWithEntry("Trend-A");
    sector.entries[0]->signals->Set(static_cast<std::int32_t>(Today()), 6);
    ZPortfolio current(&prices);
    current.AddTransaction(new ZTransaction(MakeDate(2026, 1, 2), kDeposit, 100000));
    doc.systems.push_back(system);

    ZList<ZTransaction> closeList, openList;
    ZCBSectorAdvice advice(doc, 1);
    advice.ComputeAdvice(&closeList, &openList, &current);
    EXPECT_EQ(closeList.GetCount(), 0);
    ASSERT_EQ(openList.GetCount(), 1);
    EXPECT_EQ(ZListIter<ZTransaction>(&openList).First()->action, kBuyStock);
    EXPECT_EQ(current.transactions->GetCount(), 1) << "the portfolio itself is untouched";

    ZPortfolio withoutDeposit(&prices);
    ZList<ZTransaction> none;
    advice.ComputeAdvice(&closeList, &none, &withoutDeposit);
    EXPECT_EQ(none.GetCount(), 0) << "no opening passes the invested-capital test";
}

TEST_F(AsrEngineTest, TheAdviceProviderFixedToASystemStaysOnIt)
{
    for (int i = 0; i < 3; ++i) {
        ZAsrSystem row;
        row.automatic = i == 2;
        row.portfolioFile = "p" + std::to_string(i) + ".pfd";
        doc.systems.push_back(std::move(row));
    }
    ZCBSectorAdvice fixed(doc, 3);
    EXPECT_EQ(fixed.GetCount(), 1);
    fixed.SetCursor(2);
    EXPECT_EQ(fixed.GetCursor(), 0);
    EXPECT_EQ(fixed.IsAutomatic(), 1);
    EXPECT_EQ(fixed.GetPortfolioFile(), "p2.pfd");

    ZCBSectorAdvice all(doc, 0);
    EXPECT_EQ(all.GetCount(), 3);
    all.SetCursor(2);
    EXPECT_EQ(all.GetCursor(), 2);
    all.Next();
    EXPECT_EQ(all.IsAutomatic(), 0);
    EXPECT_EQ(all.GetPortfolioFile(), "");
    all.SetCursor(7);
    EXPECT_EQ(all.GetCursor(), 0);
    EXPECT_EQ(all.GetDocument(), &prices);
}

// The days after a sell or expiry walk that found nothing to act on skip the
// walk until the positions change: these act on a later day.
TEST_F(AsrEngineTest, ASellDayWithoutACloseSellsOnTheNextDay)
{
    ZSector& sector = SectorWithEntry("Trend-A");
    const unsigned buyDay = TradingDayAtOrAfter(Today() - 20);
    const unsigned sellDay = TradingDayAtOrAfter(buyDay + 3);
    const unsigned nextDay = TradingDayAtOrAfter(sellDay + 1);
    sector.entries[0]->signals->Set(static_cast<std::int32_t>(buyDay), 6);
    sector.entries[0]->signals->Set(static_cast<std::int32_t>(sellDay), 7);
    prices.FindStock("A")->SetPrice(sellDay, 0);
    sector.ComputeIndex(doc);

    ASSERT_TRUE(system.Run(doc, false));
    const std::vector<ZTransaction> list = Transactions();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].action, kBuyStock);
    EXPECT_EQ(list[2].action, kSellStock);
    EXPECT_EQ(list[2].date, *ZCalendar::GetDate(int(nextDay)));
}

TEST_F(AsrEngineTest, ASectorSellsOnceABuySignalHasLeftTheEntrysLookBack)
{
    // The entry looks back 3 days within a run of 30. After the buy day its
    // signal counts less (hold) until it falls out on a weekend day, which
    // scores nothing: the sector sells on the next trading day.
    ZSector& sector = SectorWithEntry("Trend-A");
    ZStratSchema lookBack;
    lookBack.name = "Drie";
    lookBack.period = 3;
    doc.schemas.push_back(lookBack);
    sector.entries[0]->schemaGuid = lookBack.guid;
    system.schemaNames[0] = lookBack.name;
    unsigned buyDay = Today() - 25;
    while (!ZCalendar::IsTradingDayNumber(buyDay) || !ZCalendar::IsTradingDayNumber(buyDay + 3) ||
           ZCalendar::IsTradingDayNumber(buyDay + 4))
        ++buyDay;
    sector.entries[0]->signals->Set(static_cast<std::int32_t>(buyDay), 6);

    ASSERT_TRUE(system.Run(doc, false));
    const std::vector<ZTransaction> list = Transactions();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].action, kBuyStock);
    EXPECT_EQ(list[1].date, *ZCalendar::GetDate(int(buyDay)));
    EXPECT_EQ(list[2].action, kSellStock);
    EXPECT_EQ(list[2].date, *ZCalendar::GetDate(int(TradingDayAtOrAfter(buyDay + 4))));
}

TEST_F(AsrEngineTest, ACallHeldIntoItsExpiryMonthIsClosed)
{
    doc.schemas[0].period = 100;
    const ZDate expiry = OptionSectorGoingLongOn(TradingDayAtOrAfter(Today() - 90));
    ASSERT_LT(expiry.GetDayNumber() + 40, Today());

    ASSERT_TRUE(system.Run(doc, false));
    const std::vector<ZTransaction> list = Transactions();
    ASSERT_TRUE(std::any_of(list.begin(), list.end(), [](const ZTransaction& t) { return t.action == kOpenBuy; }));
    EXPECT_EQ(ZList<ZTransaction>::CountOf(system.result->positions.get()), 0) << "closed or expired";
}

/*
 * Checks the margin required for short options, first through a whole portfolio and then for one
 * stock's record under varying settings. A short call asks (option price + (2 x close - strike) x
 * percentage) x 100 per contract; for a short put, close and strike change places. Shares, long
 * options and straddles can lower the sum, and a surcharge raises it.
 */
#include "portfolio_fixture.h"

#include <gtest/gtest.h>

using namespace portfolio_testing;

namespace {

const ZDate kExpiry = MakeDate(2001, 9, 1);

// The values follow the member order of ZMarginLeg. Strike and price have the same type, so
// swapping them would compile unnoticed.
ZMarginLeg Leg(int contracts, bool isCall, int strike, int price = 100, ZDate expiry = kExpiry)
{
    return {contracts, strike, price, isCall ? 1 : 0, expiry};
}

class MarginTest : public PortfolioTest {
protected:
    // Fills the record by hand with a close of 2500 and 20 percent, so no stock or position is
    // needed. The rules still come from the document's settings.
    std::int64_t Requirement(std::vector<ZMarginLeg> legs, int shares = 0)
    {
        ZStockMargin record;
        record.shares = shares;
        record.underlying = 2500;
        record.marginPercent = 20;
        record.legs = std::move(legs);
        engine.ComputeStockMargin(&record);
        return record.margin;
    }
};

} // namespace

TEST_F(MarginTest, TheWorkedExampleWithTheMinimum)
{
    ZStock* stock = AddFlatStock("KPN", 2500);
    stock->marginPercent = 20;
    auto* series = new ZOptionSeries(kExpiry, 2500);
    series->SetPriceAt(MakeDate(2001, 5, 7), 100);
    stock->calls.reset(new ZList<ZOptionSeries>);
    stock->calls->Add(series);
    doc.marginSettings.min = 50000;
    engine.AddTransaction(Cash(MakeDate(2001, 5, 7), kDeposit, 1000000));
    ASSERT_EQ(engine.AddTransaction(OptionTrade(MakeDate(2001, 5, 7), kOpenSell, 2, "KPN", true, kExpiry, 2500, 100)), 0);
    // Each call asks (100 + 2500 x 20 / 100) x 100 = 60000. The min setting is added on top and is
    // not a lower bound: 2 x 60000 + 50000.
    EXPECT_EQ(engine.CalculateMargin(MakeDate(2001, 5, 7)), 170000);
    EXPECT_EQ(engine.GetMargin(MakeDate(2001, 5, 7)), 170000);

    // A purchase of shares while margin is required lowers it; none required: no change.
    std::unique_ptr<ZTransaction> buy(Trade(MakeDate(2001, 5, 7), kBuyStock, 250, "KPN", 2500));
    // The 250 shares cover both contracts, which takes off 120000 and leaves the 50000. The
    // purchase is only weighed, not booked, so the same object can be used again below.
    EXPECT_EQ(engine.GetMarginChange(buy.get()), -120000);
    ZPortfolio empty(&doc);
    EXPECT_EQ(empty.GetMarginChange(buy.get()), 0);

    // A stock the document lacks is reported and skipped; the others still count.
    std::vector<std::string> errors;
    engine.errors = &errors;
    doc.marginSettings.block = false;
    ASSERT_EQ(engine.AddTransaction(OptionTrade(MakeDate(2001, 5, 8), kOpenSell, 1, "Weg", true, kExpiry, 2500, 100)), 0);
    EXPECT_EQ(engine.CalculateMargin(MakeDate(2001, 5, 7)), 170000);
    EXPECT_EQ(errors, std::vector<std::string>{"Fonds Weg niet gevonden"});
}

TEST_F(MarginTest, RulesOfOneStock)
{
    // A short put at 2000 asks (100 + (2 x 2000 - 2500) x 20 / 100) x 100 = 40000. In the straddle
    // both puts pair with calls of the same expiry and add nothing, which leaves 3 x 60000.
    const struct {
        const char* name;
        std::vector<ZMarginLeg> legs;
        int shares;
        bool longCover, straddle;
        int extra;
        std::int64_t expected;
    } cases[] = {
        {"two short calls", {Leg(-2, true, 2500)}, 0, true, true, 0, 120000},
        {"covered by 250 shares", {Leg(-2, true, 2500)}, 250, true, true, 0, 0},
        {"150 shares cover one", {Leg(-2, true, 2500)}, 150, true, true, 0, 60000},
        {"long put above covers", {Leg(-1, false, 2000), Leg(1, false, 2200)}, 0, true, true, 0, 0},
        {"long cover off", {Leg(-1, false, 2000), Leg(1, false, 2200)}, 0, false, false, 0, 40000},
        {"long put below does not cover", {Leg(-1, false, 2000), Leg(1, false, 1800)}, 0, true, true, 0, 40000},
        {"long call covers whatever its strike", {Leg(-1, true, 2500), Leg(1, true, 3000)}, 0, true, true, 0, 0},
        {"straddle", {Leg(-3, true, 2500), Leg(-2, false, 2000)}, 0, true, true, 0, 3 * 60000},
        {"no straddle", {Leg(-3, true, 2500), Leg(-2, false, 2000)}, 0, true, false, 0, 3 * 60000 + 2 * 40000},
        {"other expiry is no straddle", {Leg(-1, true, 2500), Leg(-1, false, 2000, 100, MakeDate(2001, 12, 1))},
         0, true, true, 0, 60000 + 40000},
        {"surcharge", {Leg(-2, true, 2500)}, 0, true, true, 10, 132000},
        {"long legs alone", {Leg(3, true, 2500)}, 0, true, true, 0, 0},
    };
    for (const auto& c : cases) {
        // These three are set anew for each case, so no setting carries over from the one before.
        doc.marginSettings.longCover = c.longCover;
        doc.marginSettings.straddle = c.straddle;
        doc.marginSettings.extra = c.extra;
        EXPECT_EQ(Requirement(c.legs, c.shares), c.expected) << c.name;
    }
}

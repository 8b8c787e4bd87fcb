/*
 * Checks that named constructions become the right transactions and that refusals change nothing.
 * The fixture supplies a document, a stock with fixed values, a construction and a capture of the
 * messages shown. Tests build by name, read the transactions back through LegsOf and compare them
 * with written-out legs. Where another stock is needed, it is selected in the document first and
 * CheckStock then carries it over to the construction. The last test examines the table of legs by
 * itself.
 */
#include "construction_builder.h"

#include "construction_legs.h"
#include "construction_test_support.h"
#include "option_series.h"

#include <tuple>

namespace {

using namespace construction_testing;

// The parts of a transaction that the name decides. Date and price are left out, as the worked
// example checks them separately.
struct ExpectedLeg {
    int action;
    int amount;
    int isCall;
    ZDate expiry;
    int strike;
};

std::vector<ExpectedLeg> LegsOf(const ZPortfolio& portfolio)
{
    std::vector<ExpectedLeg> legs;
    ZListIter<ZTransaction> it(portfolio.transactions.get());
    // The deposit that opens every construction is skipped, so only the legs remain.
    for (const ZTransaction* t = it.First(); t; t = it.Next())
        if (t->action != kDeposit)
            legs.push_back({t->action, t->amount, t->isCall, t->expiry, t->strike});
    return legs;
}

// Lets EXPECT_EQ compare whole vectors of legs.
bool operator==(const ExpectedLeg& a, const ExpectedLeg& b)
{
    return std::tie(a.action, a.amount, a.isCall, a.expiry, a.strike) ==
           std::tie(b.action, b.amount, b.isCall, b.expiry, b.strike);
}

// GoogleTest finds this by argument lookup and prints legs readably when a comparison fails.
void PrintTo(const ExpectedLeg& leg, std::ostream* out)
{
    *out << "{" << leg.action << ", " << leg.amount << ", " << leg.isCall << ", " << leg.expiry.Format() << ", "
         << leg.strike << "}";
}

using BuilderTest = ConstructionTest;

TEST_F(BuilderTest, WorkedExampleBuildsTheLegsAtTheirStrikesAndExpiries)
{
    // Three months on from mid-December is March, so the next quarter month is April; the far
    // expiry is three months after it.
    const ZDate e1 = MakeDate(2027, 4, 1);
    const ZDate e2 = MakeDate(2027, 7, 1);
    const struct {
        const char* name;
        std::vector<ExpectedLeg> legs;
    } cases[] = {
        {"long Call-spread", {{kOpenBuy, 1, 1, e1, 2750}, {kOpenSell, 1, 1, e1, 3000}}},
        {"short Diagonal Baisse-spread", {{kOpenBuy, 1, 0, e1, 3000}, {kOpenSell, 1, 0, e2, 2750}}},
        {"Aandelen Hausse-spread",
         {{kBuyStock, 100, 0, ZDate(), 0}, {kOpenBuy, 1, 0, e1, 2750}, {kOpenSell, 1, 1, e1, 3000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(BuildConstruction(construction, c.name), ZBuildOutcome::Built);
        const ZPortfolio& portfolio = *construction.Portfolio();
        std::vector<ExpectedLeg> legs = LegsOf(portfolio);
        // Both sides are sorted, so the order in which the builder books the legs doesn't matter.
        // The key omits isCall: legs of a case must differ in action, expiry or strike, or their
        // order after sorting is open.
        std::sort(legs.begin(), legs.end(), [](const ExpectedLeg& a, const ExpectedLeg& b) {
            return std::tie(a.action, a.expiry, a.strike) < std::tie(b.action, b.expiry, b.strike);
        });
        std::vector<ExpectedLeg> expected = c.legs;
        std::sort(expected.begin(), expected.end(), [](const ExpectedLeg& a, const ExpectedLeg& b) {
            return std::tie(a.action, a.expiry, a.strike) < std::tie(b.action, b.expiry, b.strike);
        });
        EXPECT_EQ(legs, expected);

        // Every record dated today; options at their Black & Scholes value;
        // the cost is what the engine booked for them.
        std::int64_t booked = 0;
        ZListIter<ZTransaction> it(portfolio.transactions.get());
        for (const ZTransaction* t = it.First(); t; t = it.Next()) {
            EXPECT_EQ(t->date, WorkedToday());
            if (t->action == kDeposit)
                continue;
            // Shares are expected at the close itself; options replace this value below.
            int price = kWorkedClose;
            if (t->IsOption()) {
                const ZOptionSeries series(t->expiry, t->strike);
                // The same valuation the builder uses, so this checks the arguments it passed. The
                // check for a price above 0 keeps two zeros from counting as a match.
                price = doc.OptionValue(kWorkedClose, &series, WorkedToday(), kWorkedVolatility, t->isCall,
                                        stock->dividends.get());
                EXPECT_GT(price, 0);
            }
            EXPECT_EQ(t->price, price);
            // One option contract stands for 100 shares, while the amount of a share leg is
            // already in shares: one option at 120 cents books 12,000 cents.
            const std::int64_t units = t->IsOption() ? 100 * t->amount : t->amount;
            // Only a sold option brings money in; bought options and shares take it out, and costs
            // are subtracted either way.
            booked += (t->action == kOpenSell ? 1 : -1) * units * price - t->costs;
        }
        EXPECT_EQ(construction.Cost(), booked);
    }
}

TEST_F(BuilderTest, FirstExpiryIsTheQuarterMonthAtLeastThreeMonthsOn)
{
    // From January, April is exactly three months on and counts. From February, May is not a
    // quarter month and the search runs on to July.
    const int expected[] = {4, 7, 7, 7, 10, 10, 10, 1, 1, 1, 4, 4};  // for January to December
    for (int month = 1; month <= 12; ++month) {
        const ZDate e1 = FirstExpiry(MakeDate(2026, month, 15));
        EXPECT_EQ(e1.Month(), expected[month - 1]) << month;
        EXPECT_EQ(e1.Day(), 1);
        // From August on, three months ahead is November or later, so the quarter month found
        // falls in the next year.
        EXPECT_EQ(e1.Year(), month >= 8 ? 2027 : 2026) << month;
    }
}

TEST_F(BuilderTest, AtTheMoneyStrikeRoundsToTheNearestStepAndATieDown)
{
    // 2624 lies 124 above 2500 and 126 below 2750. At 2626 the distances change places, and at
    // 2625 they are equal.
    EXPECT_EQ(AtTheMoneyStrike(2624, 250), 2500);
    EXPECT_EQ(AtTheMoneyStrike(2625, 250), 2500);
    EXPECT_EQ(AtTheMoneyStrike(2626, 250), 2750);
    EXPECT_EQ(AtTheMoneyStrike(2630, 250), 2750);
}

TEST_F(BuilderTest, RefusalsLeaveTheConstructionAsItWas)
{
    ASSERT_EQ(BuildConstruction(construction, "long Straddle"), ZBuildOutcome::Built);
    const ZPortfolio* built = construction.Portfolio();
    // Earlier messages are dropped, so that later counts cover one build only.
    capture.clear();

    // The last close 10 days back is recent enough; 11 days back it is not.
    AddOptionStock(doc, "Stale", 2000, MakeDate(2026, 12, 4));
    AddOptionStock(doc, "Recent", 2000, MakeDate(2026, 12, 5));
    ZStock* noOptions = AddOptionStock(doc, "Plain", 2000, WorkedToday());
    noOptions->hasOptions = 0;
    ZStock* noStep = AddOptionStock(doc, "NoStep", 2000, WorkedToday());
    // This stock has options and a recent close, so the missing strike step is the only ground for
    // refusal.
    noStep->strikeStep = 0;

    // A message is matched as part of the text shown; null means that no message may appear. Plain
    // appears twice because shares alone build without options while a protected holding does not.
    const struct {
        const char* stock;
        const char* name;
        ZBuildOutcome outcome;
        const char* message;
    } cases[] = {
        {"Stale", "long Call", ZBuildOutcome::Refused, "Selecteer een fonds met recente koersen."},
        {"Recent", "long Call", ZBuildOutcome::Built, nullptr},
        {"Plain", "Aandelen beschermd", ZBuildOutcome::Refused, "Selecteer een optie-fonds."},
        {"Plain", "Aandelen", ZBuildOutcome::Built, nullptr},
        {"NoStep", "long Put", ZBuildOutcome::Refused, "Wijzig fonds..."},
        {"Ahold", "no such construction", ZBuildOutcome::UnknownName, nullptr},
        {"Ahold", "Portefeuille", ZBuildOutcome::ByHand, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stock) + " " + c.name);
        doc.SelectStock(c.stock);
        // The construction still holds positions in the previous stock. CheckStock sees that the
        // name differs, discards it and loads the new price.
        construction.CheckStock();
        ASSERT_TRUE(construction.Stock());
        ASSERT_EQ(construction.Stock()->name, c.stock);
        // Shares alone are accepted for each of these stocks, which gives every case a
        // construction to lose.
        BuildConstruction(construction, "Aandelen");
        built = construction.Portfolio();
        capture.clear();
        EXPECT_EQ(BuildConstruction(construction, c.name), c.outcome);
        if (c.message) {
            ASSERT_EQ(capture.texts().size(), 1u);
            EXPECT_NE(capture.texts()[0].find(c.message), std::string::npos) << capture.texts()[0];
        } else {
            EXPECT_TRUE(capture.texts().empty());
        }
        if (c.outcome != ZBuildOutcome::Built) {
            // Comparing the pointer shows that the portfolio was not replaced, even by one with
            // equal contents.
            EXPECT_EQ(construction.Portfolio(), built);
        }
    }
}

TEST_F(BuilderTest, NoStockIsRefused)
{
    // A new construction has no stock until CheckStock runs, whatever the document has selected.
    ZConstruction empty(&doc);
    EXPECT_EQ(BuildConstruction(empty, "long Call"), ZBuildOutcome::Refused);
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Selecteer eerst een fonds"});
    EXPECT_EQ(empty.Portfolio(), nullptr);
}

TEST_F(BuilderTest, LegsWhoseStrikeWouldBeZeroOrLessAreLeftOutAndNamed)
{
    // A price of 4.00 with a step of 2.50: K0 is 5.00, two steps below is 0.
    AddOptionStock(doc, "Cheap", 400, WorkedToday());
    doc.SelectStock("Cheap");
    // Loads the price of 400 that the strikes are worked out from.
    construction.CheckStock();
    capture.clear();
    ASSERT_EQ(BuildConstruction(construction, "long Strangle-spread"), ZBuildOutcome::Built);
    std::vector<int> strikes;
    for (const ExpectedLeg& leg : LegsOf(*construction.Portfolio()))
        strikes.push_back(leg.strike);
    std::sort(strikes.begin(), strikes.end());
    // The legs one step below, one above and two above the middle strike of 500 are left.
    EXPECT_EQ(strikes, (std::vector<int>{250, 750, 1000}));
    ASSERT_EQ(capture.texts().size(), 1u);
    // The leg left out is named by type and strike, here a put at 0.
    EXPECT_NE(capture.texts()[0].find("put 0.00"), std::string::npos) << capture.texts()[0];
}

TEST(ConstructionLegsTest, TheTableHoldsFortySixConstructionsAndTheShortFormReversesEveryOption)
{
    int count = 0;
    for (const ZConstructionEntry& entry : ConstructionEntries()) {
        for (const bool isLong : {true, false}) {
            if (!entry.twoWay && !isLong)
                continue;
            const auto legs = ConstructionLegs(ConstructionName(entry, isLong));
            // The by-hand entry has no legs to look up, so it is not counted.
            if (entry.listName == kPortfolioEntry) {
                EXPECT_FALSE(legs);
                continue;
            }
            ASSERT_TRUE(legs) << entry.listName;
            ++count;
        }
        if (entry.twoWay) {
            // The results are dereferenced without a check because the loop above has asserted
            // that both directions exist.
            const auto longLegs = *ConstructionLegs(ConstructionName(entry, true));
            const auto shortLegs = *ConstructionLegs(ConstructionName(entry, false));
            // Legs are compared by position, so both directions must list them in the same order.
            ASSERT_EQ(longLegs.size(), shortLegs.size());
            for (std::size_t i = 0; i < longLegs.size(); ++i)
                EXPECT_NE(longLegs[i].kind, shortLegs[i].kind) << entry.listName;
            EXPECT_FALSE(ConstructionLegs(entry.listName)) << "a two-way name needs its direction";
        }
    }
    // Counts names, not entries: a two-way entry adds two. Without the by-hand entry 28 remain, of
    // which 18 go both ways and 10 one way: 36 + 10 = 46.
    EXPECT_EQ(count, 46);
    EXPECT_EQ(ConstructionEntries().size(), 29u);
}

}  // namespace

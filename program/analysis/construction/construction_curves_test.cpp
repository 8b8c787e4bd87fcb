/*
 * Checks the curves of constructions that are built by name, against results worked out by hand or
 * taken from the construction's own price path. Where curves are computed, the scenarios are shown
 * first, since hidden ones get no points. The axis mode then decides whether x is a price or a day
 * number, and with that how a point is checked. One test looks only at how scenario dates are
 * corrected.
 */
#include "construction_curves.h"

#include "construction_builder.h"
#include "construction_test_support.h"

#include <cmath>

namespace {

using namespace construction_testing;

class CurvesTest : public ConstructionTest {
protected:
    // Tests that loop over the lines need this first: a hidden scenario leaves an empty line, and
    // a loop over it would pass without checking anything.
    void ShowAll()
    {
        for (int i = 0; i < ZConstruction::kScenarioCount; ++i)
            construction.ShowScenario(i, true);
    }
    // SetScenario takes its dates by pointer and can change them, so each call gets fresh copies
    // of today.
    void ResetScenarios()
    {
        ZDate today = WorkedToday();
        for (int i = 0; i < ZConstruction::kScenarioCount; ++i) {
            ZDate priceDate = today, volatilityDate = today;
            construction.SetScenario(i, 0, &priceDate, 0, &volatilityDate);
        }
    }
    ZConstructionCurves curves;
};

TEST_F(CurvesTest, SharesAloneGiveTheStraightLineLessCostsOnBothAxes)
{
    ASSERT_EQ(BuildConstruction(construction, "Aandelen"), ZBuildOutcome::Built);
    const ZTransaction* shares = ZListIter<ZTransaction>(construction.Portfolio()->positions.get()).First();
    ASSERT_TRUE(shares);
    const double costs = shares->costs / 100.0;
    ShowAll();

    construction.SetAxisMode(ZConstruction::kPriceAxis);
    // One scenario gets a different valuation date. Shares do not depend on the date, so its line
    // must equal the others.
    construction.SetValuationDate(3, MakeDate(2027, 3, 1));
    ComputeCurves(construction, curves);
    // The range runs from 18.41 to 34.19, which is 15.78 wide. That gives floor(157.8) + 1 = 158
    // points, the last at 34.11, just short of the upper end.
    for (const auto& line : curves.lines) {
        // A range below 100 units steps by 0.10.
        ASSERT_EQ(line.size(), 158u);
        EXPECT_NEAR(line.front().x, 0.7 * 26.30, 1e-9);
        EXPECT_NEAR(line[1].x - line[0].x, 0.1, 1e-9);
        EXPECT_LE(line.back().x, 1.3 * 26.30);
        // The valuer rounds to whole cents, so the tolerance lies just above one cent.
        for (const ZCurvePoint& p : line)
            EXPECT_NEAR(p.y, 100 * (p.x - 26.30) - costs, 0.011) << p.x;
    }

    // On the date axis: a path up to 30.00 in 20 days.
    construction.SetAxisMode(ZConstruction::kDateAxis);
    ResetScenarios();
    ZDate target = MakeDate(2027, 1, 4), volatilityDate = target;
    construction.SetScenario(2, 3000, &target, 0.3, &volatilityDate);
    ComputeCurves(construction, curves);
    const auto& path = curves.lines[2];
    ASSERT_FALSE(path.empty());
    // Here x is a day number, so it is turned back into a date to ask for the price that the curve
    // used. Both sides start from whole cents, which allows the much tighter tolerance.
    for (const ZCurvePoint& p : path) {
        const ZDate d = *ZCalendar::GetDate(static_cast<int>(p.x));
        EXPECT_NEAR(p.y, 100 * (construction.GetPriceAt(2, d) - kWorkedClose) / 100.0 - costs, 1e-9);
    }
    // The price stays at its target after January 4, so the last point is 100 * 3.70 = 370 less
    // costs.
    EXPECT_NEAR(path.back().y, 100 * (30.00 - 26.30) - costs, 1e-9);
    // Without options the date axis ends three months after today.
    EXPECT_EQ(construction.GetEndDate(), MakeDate(2027, 3, 15));
    EXPECT_EQ(path.front().x, WorkedToday().GetDayNumber());
    EXPECT_EQ(path.back().x, MakeDate(2027, 3, 14).GetDayNumber());
}

// Today is December 15 here, so the 10th, 15th and 16th all become the 17th, while the 18th is
// kept. The corrected date comes back through the pointers and is also stored in the scenario.
TEST_F(CurvesTest, ScenarioDatesUpToTheDayAfterTheBaseMoveToTwoDaysAfter)
{
    construction.SetAxisMode(ZConstruction::kDateAxis);
    construction.UpdateCost();  // no construction: the base date stays today
    ResetScenarios();
    for (const ZDate asked : {MakeDate(2026, 12, 10), WorkedToday(), MakeDate(2026, 12, 16)}) {
        ZDate priceDate = asked, volatilityDate = asked;
        construction.SetScenario(1, 2800, &priceDate, 0.4, &volatilityDate);
        EXPECT_EQ(priceDate, MakeDate(2026, 12, 17)) << asked.Format();
        EXPECT_EQ(volatilityDate, MakeDate(2026, 12, 17));
        EXPECT_EQ(construction.GetScenario(1).priceDate, MakeDate(2026, 12, 17));
    }
    ZDate later = MakeDate(2026, 12, 18), volatilityDate = later;
    construction.SetScenario(1, 2800, &later, 0.4, &volatilityDate);
    EXPECT_EQ(later, MakeDate(2026, 12, 18));
}

TEST_F(CurvesTest, AnOptionAddsNothingFromItsExpiryDayOn)
{
    ASSERT_EQ(BuildConstruction(construction, "long Call"), ZBuildOutcome::Built);
    const ZDate expiryDay = ExpiryDayOf(doc, MakeDate(2027, 4, 1));
    ShowAll();
    construction.SetAxisMode(ZConstruction::kPriceAxis);
    // Scenarios 0 and 1 differ only in their date, one on the expiry day and one the day before,
    // so the difference between their lines comes from that single day.
    construction.SetValuationDate(0, expiryDay);
    ZDate before = expiryDay;
    before.PrevDay();
    construction.SetValuationDate(1, before);
    ComputeCurves(construction, curves);
    const double cost = construction.Cost() / 100.0;
    for (const ZCurvePoint& p : curves.lines[0])
        EXPECT_DOUBLE_EQ(p.y, cost);
    // The day before it is worth its intrinsic value at least, deep in the money.
    EXPECT_GT(curves.lines[1].back().y, cost + 100 * (curves.lines[1].back().x - 27.50) - 1);

    // The date axis ends the day before the last expiry.
    construction.SetAxisMode(ZConstruction::kDateAxis);
    // The curve leaves out its end date, so its last point lies two days before the expiry.
    before = expiryDay;
    before.PrevDay();
    EXPECT_EQ(construction.GetEndDate(), before);
}

TEST_F(CurvesTest, NoCurveHoldsANaNOrANegativeOptionValue)
{
    // A written put far below the price: its value must not turn negative.
    const char* names[] = {"long Condor", "short Strangle-spread", "Variabele Put-backspread", "short Put"};
    // Each of these constructions contains at least one written leg, and each is computed on both
    // axes.
    for (const char* name : names) {
        SCOPED_TRACE(name);
        ASSERT_EQ(BuildConstruction(construction, name), ZBuildOutcome::Built);
        ShowAll();
        for (const int axis : {ZConstruction::kPriceAxis, ZConstruction::kDateAxis}) {
            construction.SetAxisMode(axis);
            ResetScenarios();
            ComputeCurves(construction, curves);
            // Without this check a result with only empty lines would pass the loop below.
            ASSERT_TRUE(curves.hasPoints);
            for (const auto& line : curves.lines)
                for (const ZCurvePoint& p : line)
                    ASSERT_TRUE(std::isfinite(p.y));
        }
    }
    // A put with strike 11.50 at a price of 50.00 must come to exactly 0 cents.
    const ZOptionSeries deep(MakeDate(2027, 12, 1), 1150);
    EXPECT_EQ(doc.OptionValue(5000, &deep, WorkedToday(), 0.4, 0, nullptr), 0);
}

TEST_F(CurvesTest, WithoutAConstructionNothingIsDrawn)
{
    // With every scenario shown, the absent portfolio is the only reason left for the lines to be
    // empty.
    ShowAll();
    ComputeCurves(construction, curves);
    EXPECT_FALSE(curves.hasPoints);
    for (const auto& line : curves.lines)
        EXPECT_TRUE(line.empty());
}

}  // namespace

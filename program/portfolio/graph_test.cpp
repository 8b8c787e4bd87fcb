/*
 * Draws portfolio graphs into a recording chart and compares the points with values worked out by
 * hand or with the measure of each day. The fixture's portfolio holds 50 shares bought at 10.00
 * beside 500.00 in cash, and the share price rises once, on a Monday. Drawing runs up to the
 * working date of a shared document host, so that date has to be set before DrawGraph is called.
 */
#include "measures.h"
#include "portfolio_fixture.h"
#include "quorin_doc_host.h"
#include "recording_chart.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace portfolio_testing;
using quorin::testing::RecordingChart;

namespace {

class Graph : public PortfolioTest {
protected:
    void SetUp() override
    {
        PortfolioTest::SetUp();
        // 10.00 up to Friday 2002-01-04, 11.00 from Monday on.
        AddStock("KPN", MakeDate(2001, 1, 1), MakeDate(2002, 12, 31),
                 [](ZDate d) { return d < MakeDate(2002, 1, 7) ? 1000 : 1100; });
        engine.AddTransaction(Cash(MakeDate(2002, 1, 2), kDeposit, 100000));
        engine.AddTransaction(Trade(MakeDate(2002, 1, 3), kBuyStock, 50, "KPN", 1000));
        GetQuorinDocHost().SetWorkingDate(MakeDate(2002, 1, 8));
    }
    // The host outlives the test, so the working date goes back to today; otherwise it would carry
    // over into later tests.
    void TearDown() override { GetQuorinDocHost().SetWorkingDate(ZCalendar::Today()); }

    static double Day(int year, int month, int day) { return MakeDate(year, month, day).GetDayNumber(); }

    // A null start date draws from the beginning. The next draw replaces the chart's contents, so
    // the curve is returned as a copy.
    RecordingChart::Points Draw(int kind, ZDate from = ZDate())
    {
        engine.DrawGraph(&chart, kind, from);
        return chart.base;
    }

    RecordingChart chart;
};

// Days drawn: Thursday, Friday, Monday, Tuesday after the deposit's Wednesday.
TEST_F(Graph, KindsGolden)
{
    const double thu = Day(2002, 1, 3), fri = Day(2002, 1, 4), mon = Day(2002, 1, 7), tue = Day(2002, 1, 8);
    using P = RecordingChart::Points;
    // Cash stays at 500.00 while the shares go from 500.00 to 550.00. That gives a value of 1050,
    // a ratio of 100 x 550 / 1050, and an equity of 5, the profit of 50 in percent of the 1000
    // deposited.
    EXPECT_EQ(Draw(kGraphValue), (P{{thu, 1000}, {fri, 1000}, {mon, 1050}, {tue, 1050}}));
    EXPECT_EQ(Draw(kGraphProfit), (P{{thu, 0}, {fri, 0}, {mon, 50}, {tue, 50}}));
    EXPECT_EQ(Draw(kGraphRatio), (P{{thu, 50}, {fri, 50}, {mon, 55000.0 / 1050}, {tue, 55000.0 / 1050}}));
    EXPECT_EQ(Draw(kGraphEquity), (P{{thu, 0}, {fri, 0}, {mon, 5}, {tue, 5}}));
    EXPECT_EQ(Draw(kGraphMargin), (P{{thu, 0}, {fri, 0}, {mon, 0}, {tue, 0}}));
    EXPECT_TRUE(chart.points.empty()) << "a constant curve has no dateline";

    // DrawdownQuantile keeps state between calls, so it is reset and then fed the equity curve in
    // day order. Monday's point is 5 divided by its quantile, or 0 when that quantile is zero.
    DrawdownQuantile(kResetDrawdowns);
    std::vector<double> quantiles;
    for (double cumulative : {0.0, 0.0, 5.0, 5.0})
        quantiles.push_back(DrawdownQuantile(cumulative));
    const P returnRisk = Draw(kGraphReturnRisk);
    ASSERT_EQ(returnRisk.size(), 4u);
    EXPECT_EQ(returnRisk[2].second, quantiles[2] == 0 ? 0 : 5 / quantiles[2]);
}

TEST_F(Graph, DatelineSpansTheDrawnRangeAtTheLastTransaction)
{
    Draw(kGraphValue);
    const double last = Day(2002, 1, 3);
    // A vertical line at the purchase of 3 January, from the lowest to the highest drawn value.
    EXPECT_EQ(chart.points["dateline"], (RecordingChart::Points{{last, 1000}, {last, 1050}}));
    EXPECT_EQ(chart.colours["dateline"], 0xFFFFFFu);

    // A later start hides the beginning only; the range is of the drawn points.
    EXPECT_EQ(Draw(kGraphValue, MakeDate(2002, 1, 7)),
              (RecordingChart::Points{{Day(2002, 1, 7), 1050}, {Day(2002, 1, 8), 1050}}));
    EXPECT_TRUE(chart.points.empty());
    EXPECT_TRUE(Draw(kGraphEquity, MakeDate(2002, 2, 1)).empty()) << "a start after the working date";
}

TEST_F(Graph, SingleDayPortfolioDrawsNothing)
{
    ZPortfolio single(&doc);
    // The curve starts the day after the first transaction, so a working date on that same day
    // leaves nothing to draw. The chart is still cleared once, which removes an older graph.
    single.AddTransaction(Cash(MakeDate(2002, 1, 2), kDeposit, 100000));
    GetQuorinDocHost().SetWorkingDate(MakeDate(2002, 1, 2));
    single.DrawGraph(&chart, kGraphValue, ZDate());
    EXPECT_TRUE(chart.base.empty());
    EXPECT_TRUE(chart.points.empty());
    EXPECT_EQ(chart.clears, 1);

    ZPortfolio empty(&doc);
    empty.DrawGraph(&chart, kGraphPerformance, ZDate());
    EXPECT_TRUE(chart.base.empty());
}

// The measures drawn in one pass equal the measure of each day on its own.
TEST_F(Graph, MeasureCurvesEqualTheMeasureOfEachDay)
{
    AddStock("WAVE", MakeDate(2001, 1, 1), MakeDate(2002, 12, 31), [](ZDate d) {
        return 2000 + static_cast<int>(300 * std::sin(d.GetDayNumber() / 9.0) + 2 * (d.GetDayNumber() % 17));
    });
    ZPortfolio wave(&doc);
    wave.AddTransaction(Cash(MakeDate(2001, 2, 1), kDeposit, 1000000));
    wave.AddTransaction(Trade(MakeDate(2001, 2, 2), kBuyStock, 100, "WAVE", 2000));
    wave.AddTransaction(Trade(MakeDate(2001, 6, 5), kSellStock, 40, "WAVE", 2100));
    wave.AddTransaction(Trade(MakeDate(2001, 9, 3), kBuyStock, 60, "WAVE", 1900));
    GetQuorinDocHost().SetWorkingDate(MakeDate(2001, 12, 28));
    for (int kind : {kGraphPerformance, kGraphEvenness}) {
        wave.DrawGraph(&chart, kind, MakeDate(2001, 3, 1));
        const RecordingChart::Points drawn = chart.base;
        // Guards against a loop that passes because it had few or no points to compare.
        ASSERT_GT(drawn.size(), 150u);
        for (const auto& [x, y] : drawn) {
            const ZDate d = *ZCalendar::GetDate(static_cast<int>(x));
            // Compared without a tolerance, so the single pass must give exactly the value that
            // Evaluate finds for the day alone, even when drawing starts a month after the first
            // deposit.
            ASSERT_EQ(y, wave.Evaluate(d, kind == kGraphPerformance ? kPerformance : kEvenness, 0))
                << "kind " << kind << " on " << d.Format();
        }
    }
}

}  // namespace

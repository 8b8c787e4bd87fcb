#include "measures.h"
#include "portfolio_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace portfolio_testing;

namespace {

class MeasuresTest : public PortfolioTest {
protected:
    // Holds 100 shares of a stock whose close on the n-th trading day after
    // the purchase is closes[n - 1] (the purchase day closes at 1000).
    void HoldWithCloses(const std::vector<int>& closes, int shares = 100)
    {
        std::map<ZDate, int> byDate;
        ZDate d = start;
        byDate[d] = 1000;
        for (int close : closes) {
            do
                d.AddDay();
            while (!d.IsTradingDay());
            byDate[d] = close;
            days.push_back(d);
        }
        ZStock* stock = NewStock("A");
        for (const auto& [date, close] : byDate)
            stock->SetPriceAt(date, close);
        doc.AddStock(stock);
        engine.AddTransaction(Cash(start, kDeposit, shares * 1000));
        ASSERT_EQ(engine.AddTransaction(Trade(start, kBuyStock, shares, "A", 1000)), 0);
    }
    const ZDate start = MakeDate(2001, 5, 7);
    std::vector<ZDate> days;
};

} // namespace

TEST_F(MeasuresTest, NothingToEvaluateOnTheFirstDay)
{
    HoldWithCloses({1100, 1200});
    for (int criterion : {0, 1, 2, 3, -1})
        EXPECT_EQ(engine.Evaluate(start, criterion, 0), 0) << criterion;
}

TEST_F(MeasuresTest, PerformanceWeighsTheProfitBySteadiness)
{
    std::vector<int> rising;
    for (int i = 1; i <= 20; ++i)
        rising.push_back(1000 + 10 * i);
    HoldWithCloses(rising);
    EXPECT_EQ(engine.Evaluate(days.back(), kPerformance, 0), 200);  // 100 x 2.00, r = 1
}

TEST_F(MeasuresTest, PerformanceOfALossWithThreeStepsUpOfTen)
{
    std::vector<int> closes(10, 1000);
    for (int close : {1010, 1020, 1030, 990, 980, 970, 960, 950, 940, 931})
        closes.push_back(close);
    HoldWithCloses(closes);
    // Final profit -69.00, r = 1 - 0.3: trunc(-6900 x 0.49 / 100).
    EXPECT_EQ(engine.Evaluate(days.back(), kPerformance, 0), static_cast<int>(std::trunc(-6900 * 0.49 / 100)));
}

TEST_F(MeasuresTest, StopOnLossEndsAtHalfTheInvestedCapitalBelowTheBest)
{
    HoldWithCloses({1100, 1200, 700, 699}, 1000);  // invested 10000.00, best profit 2000.00
    EXPECT_NE(engine.Evaluate(days[2], kPerformance, 1), -999);  // -3000.00 is not below
    EXPECT_EQ(engine.Evaluate(days[3], kPerformance, 1), -999);  // -3010.00 is
    EXPECT_NE(engine.Evaluate(days[3], kPerformance, 0), -999);
}

TEST_F(MeasuresTest, ReturnRiskNeedsTwentyDays)
{
    std::vector<int> closes;
    for (int i = 1; i <= 19; ++i)
        closes.push_back(i % 2 ? 1100 : 1000);
    HoldWithCloses(closes);
    EXPECT_EQ(engine.Evaluate(days.back(), kReturnRisk, 0), 0);
}

TEST_F(MeasuresTest, DrawdownQuantile)
{
    DrawdownQuantile(kResetDrawdowns);
    for (int v = 1; v <= 25; ++v)
        EXPECT_EQ(DrawdownQuantile(v), 0) << v;

    DrawdownQuantile(kResetDrawdowns);
    DrawdownQuantile(100);
    double q = 0;
    for (int i = 1; i <= 19; ++i)
        q = DrawdownQuantile(100 - i);  // drawdowns 1..19 and one 0
    EXPECT_EQ(q, 18);  // the second largest of 20
}

TEST_F(MeasuresTest, EvennessOfAStraightLine)
{
    // The profit rises by 1.00 per calendar day: every window fits perfectly.
    std::vector<int> closes;
    ZDate d = start;
    for (int i = 1; i <= 30; ++i) {
        do
            d.AddDay();
        while (!d.IsTradingDay());
        closes.push_back(1000 + int(d.GetDayNumber() - start.GetDayNumber()));
    }
    HoldWithCloses(closes);
    EXPECT_EQ(engine.Evaluate(days.back(), kEvenness, 0), 500);  // atan(1) / (pi / 2)
}

TEST_F(MeasuresTest, RegressionOfOneXValue)
{
    ZRegression regression(0);
    regression.AddPoint(5, 1);
    regression.AddPoint(5, 3);
    double slope = -1, intercept = -1;
    EXPECT_EQ(regression.Compute(&slope, &intercept), 1.0);
    EXPECT_EQ(slope, 0);
    EXPECT_EQ(intercept, 2);

    ZRegression window(3);
    for (int x = 0; x < 5; ++x)
        window.AddPoint(x, x < 2 ? 100 : 2 * x);  // the first two points fall out
    EXPECT_TRUE(window.IsFull());
    EXPECT_NEAR(window.Compute(&slope, &intercept), 1.0, 1e-12);
    EXPECT_NEAR(slope, 2, 1e-12);
}

#include "measures.h"
#include "portfolio_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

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

namespace {

// The measures as they were computed before they walked day numbers: every
// day converted from a date, a sorted insert per drawdown, a 10-point
// regression from scratch per day. The engine must give the same results.
int ReferenceMeasure(const ZPortfolio& engine, ZDate until, int criterion)
{
    std::vector<ZDate> days;
    for (ZDate d = engine.firstDate; d.NextDay() == 0 && !(until < d);)
        if (d.IsTradingDay())
            days.push_back(d);
    const auto truncated = [](double measure) {
        return static_cast<int>(std::clamp(std::trunc(measure), double(INT32_MIN), double(INT32_MAX)));
    };
    if (criterion == kReturnRisk) {
        std::vector<double> drawdowns;  // largest first
        double maximum = -9999999999.0, previousCapital = 0, previousProfit = 0, cumulative = 0, quantile = 0;
        for (ZDate d : days) {
            const double capital = (double(engine.GetCash(d)) + engine.GetPositionValue(d)) / 100.0;
            const double gain = capital - engine.GetInvested(d) / 100.0;
            if (previousCapital != 0)
                cumulative += (gain - previousProfit) * 100 / previousCapital;
            previousCapital = capital;
            previousProfit = gain;
            maximum = std::max(maximum, cumulative);
            const double drawdown = maximum - cumulative;
            drawdowns.insert(std::upper_bound(drawdowns.begin(), drawdowns.end(), drawdown, std::greater<double>()),
                             drawdown);
            quantile = drawdowns.size() >= 20 ? drawdowns[drawdowns.size() / 20] : 0;
        }
        return truncated(1000 * (quantile != 0 ? cumulative / quantile : 0));
    }
    ZRegression regression(10);
    double sum = 0;
    int n = 0;
    for (ZDate d : days) {
        const double profit = std::int64_t(engine.GetPositionValue(d)) + engine.GetCash(d) - engine.GetInvested(d);
        regression.AddPoint(d.GetDayNumber(), profit / 100.0);
        if (regression.IsFull()) {
            double slope = 0, intercept = 0;
            const double fit = regression.Compute(&slope, &intercept);
            sum += std::atan(slope) * fit / std::atan(1e300);
            ++n;
        }
    }
    return truncated((n > 0 ? sum / n : 0) * 1000 + 0.5);
}

} // namespace

TEST_F(MeasuresTest, SameResultsAsTheDayByDayMeasures)
{
    // Random walks held on and off for a year and a half, with a dip into
    // negative cash never allowed: the measures over many kinds of curves.
    std::uint32_t seed = 7;
    const auto random = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % unsigned(range));
    };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        CQuorinDoc document;
        ZPortfolio portfolio(&document);
        const std::string name = "S" + std::to_string(round);
        int close = 1000 + random(4000);
        ZStock* stock = portfolio_testing::AddDailyStock(document, name, start, MakeDate(2002, 12, 31), [&](ZDate) {
            close = std::max(10, close + random(61) - 30);
            return close;
        });
        portfolio.AddTransaction(Cash(start, kDeposit, 1000000));
        bool holding = false;
        ZDate last = start;
        for (ZDate d = start; d < MakeDate(2002, 12, 31); d.AddDay()) {
            if (!d.IsTradingDay() || random(12) != 0)
                continue;
            const int price = stock->prices->GetValueAt(d);
            portfolio.AddTransaction(Trade(d, holding ? kSellStock : kBuyStock, 100 + random(300), name, price));
            holding = !holding && portfolio.positions->GetCount() > 0;
            last = d;
        }
        for (ZDate until : {last, MakeDate(2002, 12, 31)})
            for (int criterion : {kReturnRisk, kEvenness}) {
                const int measure = portfolio.Evaluate(until, criterion, 0);  // values the days up to until first
                EXPECT_EQ(measure, ReferenceMeasure(portfolio, until, criterion)) << criterion << " " << until.Format();
            }
    }
}

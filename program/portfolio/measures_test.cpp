/*
 * Checks the portfolio measures from two sides. The small cases hold one stock over a hand-made
 * price curve, call engine.Evaluate and compare with a result worked out by hand. The larger ones
 * generate pseudo-random series and compare the incremental walks with plain references that
 * recompute each measure from all its days. The references repeat the floating-point steps of the
 * code in the same order, so the integer results, and for the sliding regression the raw doubles,
 * are compared for exact equality.
 */
#include "measure_walk.h"
#include "measures.h"
#include "portfolio_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace portfolio_testing;

namespace {

// HoldWithCloses sets up the position and fills days, where days[n - 1] is the date of closes[n -
// 1]; the purchase day itself is not in it. It appends to days and adds stock and transactions, so
// it goes once in a test, before days is read.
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
            // Steps at least one day and then past the days without trading, so that the closes
            // land on consecutive trading days whatever weekday the start is.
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
        // The deposit is exactly the price of the shares. All the money is then in the stock, and
        // the profit on a later day is shares x (close - 1000) cents.
        engine.AddTransaction(Cash(start, kDeposit, shares * 1000));
        // A failing ASSERT leaves only this helper: the test that called it still runs on.
        ASSERT_EQ(engine.AddTransaction(Trade(start, kBuyStock, shares, "A", 1000)), 0);
    }
    const ZDate start = MakeDate(2001, 5, 7);
    std::vector<ZDate> days;
};

} // namespace

// The evaluated days begin after the first transaction date, so on that date itself each criterion
// gives 0, although later closes are known.
TEST_F(MeasuresTest, NothingToEvaluateOnTheFirstDay)
{
    HoldWithCloses({1100, 1200});
    for (int criterion : {0, 1, 2, 3, -1})
        EXPECT_EQ(engine.Evaluate(start, criterion, 0), 0) << criterion;
}

TEST_F(MeasuresTest, PerformanceWeighsTheProfitBySteadiness)
{
    // The first ten days only fill the window. The other ten are each compared with the profit ten
    // days back and are all higher: 10 up of 10 changes, a share of 1. The last close of 1200
    // makes the profit 20000 cents, and 20000 x 1 x 1 / 100 = 200.
    std::vector<int> rising;
    for (int i = 1; i <= 20; ++i)
        rising.push_back(1000 + 10 * i);
    HoldWithCloses(rising);
    EXPECT_EQ(engine.Evaluate(days.back(), kPerformance, 0), 200);  // 100 x 2.00, r = 1
}

TEST_F(MeasuresTest, PerformanceOfALossWithThreeStepsUpOfTen)
{
    // Ten days at the purchase price fill the window with profit 0, so each of the ten closes
    // after is compared with 0: three are above it, seven below. With a final loss the share 0.3
    // turns into 0.7, squared 0.49, and -33.81 is truncated to -33.
    std::vector<int> closes(10, 1000);
    for (int close : {1010, 1020, 1030, 990, 980, 970, 960, 950, 940, 931})
        closes.push_back(close);
    HoldWithCloses(closes);
    // Final profit -69.00, r = 1 - 0.3: trunc(-6900 x 0.49 / 100).
    EXPECT_EQ(engine.Evaluate(days.back(), kPerformance, 0), static_cast<int>(std::trunc(-6900 * 0.49 / 100)));
}

TEST_F(MeasuresTest, StopOnLossEndsAtHalfTheInvestedCapitalBelowTheBest)
{
    // The limit is the best profit less half the invested capital: 2000.00 - 5000.00 = -3000.00. A
    // close of 700 lands exactly on it and 699 one step of 10.00 under it, which pins the
    // comparison as strict. The last argument switches the stop on, and -999 is its result.
    HoldWithCloses({1100, 1200, 700, 699}, 1000);  // invested 10000.00, best profit 2000.00
    EXPECT_NE(engine.Evaluate(days[2], kPerformance, 1), -999);  // -3000.00 is not below
    EXPECT_EQ(engine.Evaluate(days[3], kPerformance, 1), -999);  // -3010.00 is
    EXPECT_NE(engine.Evaluate(days[3], kPerformance, 0), -999);
}

TEST_F(MeasuresTest, ReturnRiskNeedsTwentyDays)
{
    // One day short of the twenty that a quantile needs. The closes swing between 1100 and 1000 so
    // that there are real drawdowns, and the 0 comes from the number of days alone.
    std::vector<int> closes;
    for (int i = 1; i <= 19; ++i)
        closes.push_back(i % 2 ? 1100 : 1000);
    HoldWithCloses(closes);
    EXPECT_EQ(engine.Evaluate(days.back(), kReturnRisk, 0), 0);
}

TEST_F(MeasuresTest, DrawdownQuantile)
{
    // The state belongs to the thread and outlives a test, so each series has to start with a
    // reset.
    DrawdownQuantile(kResetDrawdowns);
    // Each value is a new maximum, so all drawdowns are 0, and the quantile stays 0 past the
    // twentieth value too.
    for (int v = 1; v <= 25; ++v)
        EXPECT_EQ(DrawdownQuantile(v), 0) << v;

    DrawdownQuantile(kResetDrawdowns);
    // The maximum comes first and stays 100, so the values 99 down to 81 give the drawdowns 1 to
    // 19. With 20 values the index is 20 / 20 = 1, the one after the largest.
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
    // Each close is 1000 plus the calendar days since the start, so a weekend raises it by 3 at
    // once. The loop steps over days as HoldWithCloses does, which keeps each close on the date it
    // was computed for.
    ZDate d = start;
    for (int i = 1; i <= 30; ++i) {
        do
            d.AddDay();
        while (!d.IsTradingDay());
        closes.push_back(1000 + int(d.GetDayNumber() - start.GetDayNumber()));
    }
    HoldWithCloses(closes);
    // The slope is 1 and the fit 1, so the mean is 0.5; 0.5 x 1000 + 0.5 = 500.5 is truncated to
    // 500.
    EXPECT_EQ(engine.Evaluate(days.back(), kEvenness, 0), 500);  // atan(1) / (pi / 2)
}

TEST_F(MeasuresTest, RegressionOfOneXValue)
{
    // With a single x there is no spread to divide by: the slope becomes 0, the intercept the mean
    // of 1 and 3, and the fit 1. The -1 start values show that both outputs are written.
    ZRegression regression(0);
    regression.AddPoint(5, 1);
    regression.AddPoint(5, 3);
    double slope = -1, intercept = -1;
    EXPECT_EQ(regression.Compute(&slope, &intercept), 1.0);
    EXPECT_EQ(slope, 0);
    EXPECT_EQ(intercept, 2);

    // The points at x = 3 and 4 overwrite the slots of x = 0 and 1, so the store holds 3, 4, 2.
    // The order does not matter to the sums; what is left lies on y = 2x.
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
    // NextDay moves d inside the condition, before the body runs: the first date is left out and
    // until is included.
    for (ZDate d = engine.firstDate; d.NextDay() == 0 && !(until < d);)
        if (d.IsTradingDay())
            days.push_back(d);
    // Clamped before the cast, since converting a double outside the range of int is undefined.
    const auto truncated = [](double measure) {
        return static_cast<int>(std::clamp(std::trunc(measure), double(INT32_MIN), double(INT32_MAX)));
    };
    if (criterion == kReturnRisk) {
        std::vector<double> drawdowns;  // largest first
        double maximum = -9999999999.0, previousCapital = 0, previousProfit = 0, cumulative = 0, quantile = 0;
        for (ZDate d : days) {
            const double capital = (double(engine.GetCash(d)) + engine.GetPositionValue(d)) / 100.0;
            const double gain = capital - engine.GetInvested(d) / 100.0;
            // The first day has no capital before it: it only sets the base, and the cumulative
            // return stays 0.
            if (previousCapital != 0)
                cumulative += (gain - previousProfit) * 100 / previousCapital;
            previousCapital = capital;
            previousProfit = gain;
            maximum = std::max(maximum, cumulative);
            const double drawdown = maximum - cumulative;
            // Inserting at the upper bound under greater keeps the list descending, so the
            // quantile can be read by index after each day.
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
        // Full only from the eleventh point, when the first one has been overwritten. A flat
        // window adds 0 to the sum but still counts in n, which pulls the mean towards 0.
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
    // A small generator of its own, so that the curves are the same on each platform. The unsigned
    // product wraps by design, and the shift drops the lowest bits, which repeat after short
    // periods.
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
        // The callback carries close from one call to the next, which makes the prices a walk with
        // steps of -30 to 30 and a floor of 10.
        ZStock* stock = portfolio_testing::AddDailyStock(document, name, start, MakeDate(2002, 12, 31), [&](ZDate) {
            close = std::max(10, close + random(61) - 30);
            return close;
        });
        portfolio.AddTransaction(Cash(start, kDeposit, 1000000));
        bool holding = false;
        ZDate last = start;
        for (ZDate d = start; d < MakeDate(2002, 12, 31); d.AddDay()) {
            // Trades on about one trading day in twelve. Other days leave the generator alone,
            // because the left operand decides first.
            if (!d.IsTradingDay() || random(12) != 0)
                continue;
            const int price = stock->prices->GetValueAt(d);
            portfolio.AddTransaction(Trade(d, holding ? kSellStock : kBuyStock, 100 + random(300), name, price));
            // After a purchase, holding is true only if a position exists. After a sale it is
            // false even when shares remain, so the next trade is a purchase again.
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

namespace {

// One evaluated day of a series: its day number, capital and invested money in cents.
struct Day {
    // The width that ZSlidingRegression takes for x. The longest series here, 12'000 days with
    // steps of at most 3 from 100, ends at 36100 or lower and does not wrap.
    std::uint16_t number;
    std::int64_t capital;
    std::int64_t invested;
    std::int64_t Profit() const { return capital - invested; }
};

// Long random series in stretches: flat ones (no position: nothing moves),
// held ones that walk or now and then stand still, and deposits between.
std::vector<Day> RandomSeries(std::mt19937_64& random, std::size_t length)
{
    // The standard fixes the numbers of the engine but not those of the distribution, so another
    // library may give other series. The checks hold for any of them, as the expected values come
    // from the same series.
    const auto uniform = [&random](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    std::vector<Day> days;
    Day day{100, 1'000'000 * uniform(1, 1000), 0};
    day.invested = day.capital;
    while (days.size() < length) {
        const bool held = uniform(0, 1) == 1;
        const std::int64_t stretch = held ? uniform(1, 120) : uniform(1, 400);
        const std::int64_t step = uniform(1, day.capital / 40 + 1);
        if (uniform(0, 9) == 0) {
            // A withdrawal takes at most half the capital, which stays positive. Both amounts move
            // alike: the profit stands still while the base of the percentage return changes.
            const std::int64_t deposit = uniform(-day.capital / 2, 5'000'000);
            day.capital += deposit;
            day.invested += deposit;
        }
        for (std::int64_t i = 0; i < stretch && days.size() < length; ++i) {
            // Gaps of 1 to 3 days make x uneven, as weekends do, and leave numbers between that
            // are no trading days.
            day.number = static_cast<std::uint16_t>(day.number + uniform(1, 3));
            if (held && uniform(0, 7) != 0)
                day.capital = std::max<std::int64_t>(100, day.capital + uniform(-step, step));
            days.push_back(day);
        }
    }
    return days;
}

// The measures from scratch: every drawdown stored and sorted, every
// regression summed anew from its last ten points.
struct ReferenceRegression {
    double slope;
    double fit;
};

// The window ends at index last, inclusive. Needs last + 1 >= window, since the subtraction is
// unsigned.
ReferenceRegression RegressionOf(const std::vector<Day>& days, std::size_t last, std::size_t window)
{
    __extension__ using Int128 = __int128;
    const std::size_t first = last + 1 - window;
    std::int64_t sumX = 0, sumXX = 0, sumY = 0, sumXY = 0;
    Int128 sumYY = 0;
    for (std::size_t i = first; i <= last; ++i) {
        const std::int64_t x = days[i].number, y = days[i].Profit();
        sumX += x;
        sumXX += x * x;
        sumY += y;
        sumXY += x * y;
        sumYY += Int128(y) * y;
    }
    const std::int64_t n = static_cast<std::int64_t>(window);
    const std::int64_t nxy = n * sumXY - sumX * sumY;
    const std::int64_t nxx = n * sumXX - sumX * sumX;
    if (nxy == 0 || nxx == 0)
        return {0, 1.0};
    // The same operations in the same order as ZSlidingRegression::ComputeFromSums. The test
    // compares slope and fit with ==, so a regrouped product or division could differ in the last
    // bit and fail it.
    const double sxx = double(nxx) / double(n);
    const double sxy = double(nxy) / double(n) / 100.0;
    const double syy = double(n * sumYY - Int128(sumY) * sumY) / double(n) / 10000.0;
    const double slope = sxy / sxx;
    const double sf = std::sqrt(slope * slope * sxx / double(n));
    const double sy = std::sqrt(syy / double(n));
    if (sf < 1e-10 || sy < 1e-10)
        return {slope, 1.0};
    return {slope, (slope * sxy / double(n)) / (sf * sy)};
}

int Clamped(double measure)
{
    return static_cast<int>(std::clamp(std::trunc(measure), double(INT32_MIN), double(INT32_MAX)));
}

double ReferenceQuantile(const std::vector<double>& values)
{
    std::vector<double> drawdowns;
    double maximum = -9999999999.0;
    for (double value : values) {
        maximum = std::max(maximum, value);
        drawdowns.push_back(maximum - value);
    }
    if (drawdowns.size() < 20)
        return 0;
    std::sort(drawdowns.begin(), drawdowns.end(), std::greater<double>());
    // For 20 to 39 values this is index 1, the second largest; for 12'000 it is index 600.
    return drawdowns[drawdowns.size() / 20];
}

int ReferenceReturnRisk(const std::vector<Day>& days)
{
    double previousCapital = 0, previousProfit = 0, cumulative = 0;
    std::vector<double> cumulatives;
    for (const Day& day : days) {
        const double capital = double(day.capital) / 100.0;
        const double gain = capital - double(day.invested) / 100.0;
        // ZReturnRiskWalk::Add without its shortcut: an unchanged day goes through the division
        // and adds a step of 0.
        if (previousCapital != 0)
            cumulative += (gain - previousProfit) * 100 / previousCapital;
        previousCapital = capital;
        previousProfit = gain;
        cumulatives.push_back(cumulative);
    }
    const double quantile = ReferenceQuantile(cumulatives);
    return Clamped(1000 * (quantile != 0 ? cumulative / quantile : 0));
}

int ReferenceEvenness(const std::vector<Day>& days)
{
    constexpr std::size_t kWindow = 10;
    const double halfPi = std::atan(1e300);
    double sum = 0;
    int count = 0;
    // Starts at index 10, not 9: the first ten points fill the window, but IsFull is true only
    // once a point has dropped out.
    for (std::size_t i = kWindow; i < days.size(); ++i) {
        const ReferenceRegression line = RegressionOf(days, i, kWindow);
        if (line.slope != 0)
            sum += std::atan(line.slope) * line.fit / halfPi;
        ++count;
    }
    return Clamped((count > 0 ? sum / count : 0) * 1000 + 0.5);
}

} // namespace

TEST(MeasureWalks, SameResultsAsFromScratchOverLongSeriesWithFlatStretches)
{
    std::mt19937_64 random(19);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // The first rounds have 15, 20, 25 and 30 days, on both sides of the twenty that the
        // quantile needs; the others are long enough for many flat stretches.
        const std::vector<Day> days = RandomSeries(random, round < 4 ? std::size_t(15 + 5 * round) : 12'000);

        // The regression line of every full window, bit for bit.
        ZSlidingRegression regression(10);
        for (std::size_t i = 0; i < days.size(); ++i) {
            regression.AddPoint(days[i].number, days[i].Profit());
            ASSERT_EQ(regression.IsFull(), i >= 10) << i;
            if (!regression.IsFull())
                continue;
            double slope = -1;
            const double fit = regression.Compute(&slope);
            const ReferenceRegression line = RegressionOf(days, i, 10);
            ASSERT_EQ(slope, line.slope) << i;
            ASSERT_EQ(fit, line.fit) << i;
        }

        // The quantile of the drawdowns of a series with runs of equal values.
        std::vector<double> values;
        ZDrawdowns drawdowns;
        for (const Day& day : days) {
            // The integer division comes before the conversion and merges nearby profits, such as
            // 1234100 and 1234900 into 1234, so that equal values also follow each other in held
            // stretches.
            values.push_back(double(day.Profit() / 1000));
            drawdowns.Add(values.back());
        }
        EXPECT_EQ(drawdowns.Quantile(), ReferenceQuantile(values));

        // The walk keeps a reference to the store and empties it on construction, so the store is
        // declared first and is not shared with the check above.
        ZDrawdowns store;
        ZReturnRiskWalk returnRisk(store);
        ZEvennessWalk evenness;
        for (const Day& day : days) {
            returnRisk.Add(day.capital, day.invested);
            evenness.Add(day.number, day.Profit());
        }
        EXPECT_EQ(returnRisk.Value(), ReferenceReturnRisk(days));
        EXPECT_EQ(evenness.Value(), ReferenceEvenness(days));
    }
}

TEST(MeasureWalks, RunsOfOneValueAsDayByDay)
{
    std::mt19937_64 random(23);
    const auto uniform = [&random](std::size_t low, std::size_t high) {
        return std::uniform_int_distribution<std::size_t>(low, high)(random);
    };
    // Short series too: there one line more or less shows in the evenness.
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // Eleven days is the shortest series in which the evenness counts a window at all.
        const std::vector<Day> days = RandomSeries(random, round < 20 ? 8'000 : uniform(11, 80));
        std::vector<std::uint8_t> trading(days.back().number + 10u, 0);
        for (const Day& day : days)
            trading[day.number] = 1;

        ZPerformanceWalk performance, performanceByRuns;
        ZDrawdowns store, storeByRuns;
        ZReturnRiskWalk returnRisk(store);
        ZEvennessWalk evenness, evennessByRuns;
        for (const Day& day : days) {
            performance.Add(day.Profit());
            returnRisk.Add(day.capital, day.invested);
            evenness.Add(day.number, day.Profit());
        }
        // Taken once and kept, because Value reorders the stored drawdowns.
        const int returnRiskByDay = returnRisk.Value();

        // Pieces of the runs of one capital and invested money: some day by
        // day, some as a run reaching into the days up to the next trading day.
        ZReturnRiskWalk returnRiskByRuns(storeByRuns);
        for (std::size_t i = 0; i < days.size();) {
            std::size_t end = i + 1;
            while (end < days.size() && days[end].capital == days[i].capital &&
                   days[end].invested == days[i].invested)
                ++end;
            // Cuts the run after 1 to 40 days, shorter and longer than the window of ten. The next
            // piece may then go on with the same values, so a run also starts on a window that is
            // already flat.
            end = std::min(end, i + uniform(1, 40));
            if (uniform(0, 3) == 0) {
                for (std::size_t k = i; k < end; ++k) {
                    performanceByRuns.Add(days[k].Profit());
                    returnRiskByRuns.Add(days[k].capital, days[k].invested);
                    evennessByRuns.Add(days[k].number, days[k].Profit());
                }
            } else {
                const unsigned first = days[i].number;
                // Half the time the run reaches to the day before the next trading day. The extra
                // days have flag 0 and must add nothing; day numbers rise by at least 1, so last
                // never falls before the piece's own last day.
                const unsigned last = end < days.size() && uniform(0, 1) ? days[end].number - 1u : days[end - 1].number;
                performanceByRuns.AddRun(days[i].Profit(), first, last, trading);
                returnRiskByRuns.AddRun(days[i].capital, days[i].invested, first, last, trading);
                // Goes day by day until the window is flat and then counts the rest at once. A
                // later piece that changes the profit shows whether the right day numbers were
                // left in the window.
                evennessByRuns.AddRun(days[i].Profit(), first, last, trading);
            }
            i = end;
        }
        EXPECT_EQ(performanceByRuns.Value(), performance.Value());
        EXPECT_EQ(returnRiskByRuns.Value(), returnRiskByDay);
        EXPECT_EQ(evennessByRuns.Value(), evenness.Value());
    }
}

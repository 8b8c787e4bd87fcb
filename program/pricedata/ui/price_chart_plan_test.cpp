#include "price_chart_plan.h"

#include "day_series.h"
#include "profile.h"

#include <gtest/gtest.h>

namespace {

class PriceChartPlanTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZCalendar::Init(); }

    // Closes of 100, 200, 300, ... cents on the given day numbers.
    static ZDaySeries Closes(const std::vector<unsigned>& days, int firstCents = 100)
    {
        ZDaySeries series;
        int cents = firstCents;
        for (unsigned day : days) {
            series.SetValue(day, cents);
            cents += 100;
        }
        return series;
    }

    static std::vector<unsigned> Range(unsigned first, unsigned count)
    {
        std::vector<unsigned> days;
        for (unsigned i = 0; i < count; ++i)
            days.push_back(first + i);
        return days;
    }

    static ZDate DateOf(unsigned day) { return *ZCalendar::GetDate(int(day)); }

    PriceChartSettings settings;
};

TEST_F(PriceChartPlanTest, LineSamplesBackwardsFromTheLastDay)
{
    const ZDaySeries closes = Closes(Range(100, 30));
    settings.count2 = 2;
    settings.period2 = 1;  // ten calendar days
    const PriceChartPlan plan = PlanPrices("Aex", closes, 100, 129, settings, {});
    const std::vector<ChartPoint> expected = {{129, 30.0}, {119, 20.0}, {109, 10.0}};
    EXPECT_EQ(plan.basePoints, expected);
    EXPECT_EQ(plan.horizontalTitle, "Datum    Aex");

    settings.candle = true;
    settings.count2 = 1;
    settings.period2 = 0;  // one day: a line even with candles set
    EXPECT_EQ(PlanPrices("Aex", closes, 100, 129, settings, {}).basePoints.size(), 30u);
}

TEST_F(PriceChartPlanTest, CandlesCoverTheirStepAndSkipFlatAndShortGroups)
{
    ZDaySeries closes;
    // Offsets 10..19: open 500 on offset 10, low 400, high 900, close 600 on offset 19.
    const std::pair<unsigned, int> group[] = {{10, 500}, {12, 400}, {15, 900}, {19, 600}};
    for (const auto& [offset, cents] : group)
        closes.SetValue(1000 + offset, cents);
    closes.SetValue(1000 + 25, 700);  // offsets 20..29: one value only, low equals high
    closes.SetValue(1000 + 3, 100);   // offsets 0..9: the short group left at the old end
    settings.candle = true;
    settings.count2 = 2;
    settings.period2 = 1;
    const PriceChartPlan plan = PlanPrices("Aex", closes, 1000, 1029, settings, {});

    EXPECT_TRUE(plan.basePoints.empty());
    ASSERT_EQ(plan.lines.size(), 3u);
    const ChartLine* body = plan.FindLine("L19");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->points, (std::vector<ChartPoint>{{1019, 5.0}, {1019, 6.0}}));
    EXPECT_EQ(body->colour, kChartWhite);  // open below close
    EXPECT_EQ(plan.FindLine("L19A")->points, (std::vector<ChartPoint>{{1019, 4.0}, {1019, 5.0}}));
    EXPECT_EQ(plan.FindLine("L19B")->points, (std::vector<ChartPoint>{{1019, 6.0}, {1019, 9.0}}));
    EXPECT_EQ(plan.FindLine("L19B")->colour, kChartBlack);
    EXPECT_EQ(plan.FindLine("L29"), nullptr);
    EXPECT_EQ(plan.FindLine("L9"), nullptr);
}

TEST_F(PriceChartPlanTest, MovingAverageNeedsMoreValuesThanItsLength)
{
    settings.averages[0] = {true, 3, kChartRed};
    // Exactly three values: no point.
    const PriceChartPlan three = PlanPrices("Aex", Closes({10, 11, 14}), 0, 20, settings, {});
    ASSERT_NE(three.FindLine("MA1"), nullptr);
    EXPECT_TRUE(three.FindLine("MA1")->points.empty());

    // Four values, with a gap: one point on the fourth, the mean of the last three.
    const PriceChartPlan four = PlanPrices("Aex", Closes({10, 11, 14, 16}), 0, 20, settings, {});
    EXPECT_EQ(four.FindLine("MA1")->points, (std::vector<ChartPoint>{{16, 3.0}}));
    EXPECT_EQ(four.FindLine("MA1")->colour, kChartRed);

    // Before the period start: no point, though the sum runs over the whole series.
    EXPECT_TRUE(PlanPrices("Aex", Closes({10, 11, 14, 16}), 17, 20, settings, {}).FindLine("MA1")->points.empty());

    settings.averages[0].days = 0;  // a length the dialog let through
    EXPECT_EQ(PlanPrices("Aex", Closes({10, 11}), 0, 20, settings, {}).FindLine("MA1"), nullptr);
}

TEST_F(PriceChartPlanTest, OneStrokePerDayColouredByTheFirstTransaction)
{
    const ZDaySeries closes = Closes(Range(200, 10), 1000);  // day 203 closes at 1300 cents
    settings.showTransactions = true;
    const std::vector<ChartTransaction> transactions = {
        {"Aex", DateOf(203), 1, true},    // sell: red, the first of its day
        {"Aex", DateOf(203), 0, true},    // buy on the same day: no second stroke
        {"Other", DateOf(205), 0, true},  // another stock
        {"Aex", DateOf(207), 3, false},   // put sold: green
    };
    const PriceChartPlan plan = PlanPrices("Aex", closes, 200, 209, settings, transactions);
    std::vector<std::string> names;
    for (const ChartLine& line : plan.lines)
        names.push_back(line.name);
    EXPECT_EQ(names, (std::vector<std::string>{"PF3", "PF7"}));
    EXPECT_EQ(plan.lines[0].colour, kChartRed);
    EXPECT_DOUBLE_EQ(plan.lines[0].points[0].y, 13.0 * 0.95);
    EXPECT_DOUBLE_EQ(plan.lines[0].points[1].y, 13.0 * 1.05);
    EXPECT_EQ(plan.lines[1].colour, kChartGreen);

    settings.showTransactions = false;
    EXPECT_TRUE(PlanPrices("Aex", closes, 200, 209, settings, transactions).lines.empty());
}

TEST_F(PriceChartPlanTest, PercentChangesFromThePeriodStart)
{
    ZDaySeries closes;
    closes.SetValue(50, 100);
    closes.SetValue(52, 200);
    closes.SetValue(53, 0);
    closes.SetValue(55, 300);
    closes.SetValue(56, 150);
    const PriceChartPlan plan = PlanPercentChanges("Aex", closes, 51);
    // 52 follows nothing inside the period, 55 follows a zero close.
    EXPECT_EQ(plan.basePoints, (std::vector<ChartPoint>{{53, -100.0}, {56, -50.0}}));
    EXPECT_TRUE(PlanPercentChanges("Aex", ZDaySeries(), 0).basePoints.empty());
}

TEST_F(PriceChartPlanTest, PeriodStartNeverBeforeTheCalendar)
{
    std::tm noon{};
    noon.tm_year = 2005 - 1900;
    noon.tm_mon = 0;
    noon.tm_mday = 31;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    const std::time_t now = std::mktime(&noon);
    const std::tuple<int, int, ZDate> cases[] = {
        {100, 3, ZDate().Set(1996, 3, 1, false)}, {10, 0, ZDate().Set(2005, 1, 21, false)},
        {2, 1, ZDate().Set(2005, 1, 17, false)},  {1, 2, ZDate().Set(2004, 12, 31, false)},
        {9, 3, ZDate().Set(1996, 3, 1, false)},   {8, 3, ZDate().Set(1997, 1, 31, false)},
    };
    for (const auto& [count, period, date] : cases)
        EXPECT_EQ(PeriodStartDay(now, count, period), date.GetDayNumber()) << count << " " << period;
}

TEST_F(PriceChartPlanTest, SettingsComeFromTheProfile)
{
    const PriceChartSettings defaults = PriceChartSettings::Read();
    EXPECT_EQ(defaults.count, 100);
    EXPECT_EQ(defaults.period, 3);
    EXPECT_EQ(defaults.Step(), 1);
    // Two averages a user can tell apart: other lengths, other colours.
    EXPECT_EQ(defaults.averages[0].days, 20);
    EXPECT_EQ(defaults.averages[0].colour, kChartRed);
    EXPECT_EQ(defaults.averages[1].days, 50);
    EXPECT_EQ(defaults.averages[1].colour, kChartBlue);
    WriteProfileInt("ShowVal", "Count2", 3);
    WriteProfileInt("ShowVal", "Period2", 2);
    WriteProfileInt("Graph", "VG2active", 1);
    WriteProfileInt("Depot", "ShowTrans", 1);
    const PriceChartSettings stored = PriceChartSettings::Read();
    EXPECT_EQ(stored.Step(), 60);
    EXPECT_TRUE(stored.averages[1].active);
    EXPECT_TRUE(stored.showTransactions);
}

}  // namespace

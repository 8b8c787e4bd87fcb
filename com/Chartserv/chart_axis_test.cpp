/*
 * Checks axis arithmetic without painting: the choice of tick step, the first and last tick, label
 * texts with their fallback, and the alignment of date ticks. Tables of cases run through
 * TickStep, while the label and date tests give the axis a callback and read its answers back
 * through Label, ShortLabel and AlignDate.
 */
#include "chart_axis.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

struct StepCase {
    bool date;
    double d;
    double step;
};

TEST(ChartAxis, TickStepsFollowTheValueAndDateRules)
{
    const StepCase cases[] = {
        {false, 0.37, 0.2}, {false, 0.9, 0.5}, {false, 1.4, 1},   {false, 3.9, 2},
        {false, 4, 5},      {false, 230, 200}, {false, 0.1, 0.05}, {true, 2.9, 1},
        {true, 12, 14},     {true, 700, 1826}, {true, 5000, 5000},
    };
    for (const StepCase& c : cases) {
        ZChartAxis axis(0, {});
        axis.SetDate(c.date);
        // Two ticks over 0 to 2 * d make d the raw distance between ticks: 1.4 gives the range 0
        // to 2.8, and the expected step is 1.
        EXPECT_NEAR(axis.TickStep(2, 0, 2 * c.d).step, c.step, 1e-12)
            << (c.date ? "date " : "value ") << c.d;
    }
}

struct RangeCase {
    int n;
    double lo, hi;
    double step, first, last;
};

TEST(ChartAxis, FirstAndLastTickLieInsideTheRange)
{
    // In the first case 6.8 / 3 is about 2.27, so the step is 2; the multiples of 2 inside 3.2 to
    // 10 then run from 4 to 8.
    const RangeCase cases[] = {
        {3, 3.2, 10, 2, 4, 8},
        {2, -3.2, -0.8, 1, -3, -1},
        {2, -3, -0.6, 1, -2, -1},  // strictly above a negative lo
        {5, 0, 10, 2, 0, 8},       // hi on a grid value is no tick
        {2, 0.23, 0.63, 0.2, 0.4, 0.6},
    };
    ZChartAxis axis(1, {});
    for (const RangeCase& c : cases) {
        const ZTicks t = axis.TickStep(c.n, c.lo, c.hi);
        EXPECT_NEAR(t.step, c.step, 1e-12) << c.lo << ".." << c.hi;
        EXPECT_NEAR(t.first, c.first, 1e-12) << c.lo << ".." << c.hi;
        EXPECT_NEAR(t.last, c.last, 1e-12) << c.lo << ".." << c.hi;
    }
    const ZTicks empty = axis.TickStep(4, 5, 5);
    EXPECT_EQ(empty.step, 1);
    EXPECT_EQ(empty.first, 1);
    EXPECT_EQ(empty.last, 1);
}

TEST(ChartAxis, LabelsComeFromTheHostWithAFallback)
{
    ZChartAxis plain(0, {});
    EXPECT_EQ(plain.Label(12.6), "   13");

    // Answers for positive values on axis 1; otherwise the empty string makes the axis fall back
    // to the number itself, as -1 shows below.
    ZChartAxis hosted(1, [](int axis, double value) {
        return axis == 1 && value > 0 ? std::string("12.3456,789") : std::string();
    });
    EXPECT_EQ(hosted.Label(1), "12.3456,789");
    EXPECT_EQ(hosted.ShortLabel(1), "12.34");
    EXPECT_EQ(hosted.Label(-1), "   -1");

    ZChartAxis comma(0, [](int, double) { return std::string("1,2345"); });
    EXPECT_EQ(comma.ShortLabel(0), "1,23");
}

TEST(ChartAxis, DateTicksAlignToDaysEndingInOneAndToMonthStarts)
{
    // Day numbers from 1 March 1996 labelled yyyymmdd, as the program does.
    ZChartAxis axis(0, [](int, double day) {
        return QDate(1996, 3, 1).addDays(static_cast<qint64>(day + 0.5)).toString("yyyyMMdd").toStdString();
    });
    for (double tick : {3.0, 17.0, 40.0}) {
        const std::string weekly = axis.Label(axis.AlignDate(tick, 7));
        EXPECT_EQ(weekly.back(), '1') << tick;
        const std::string monthly = axis.Label(axis.AlignDate(tick, 30));
        EXPECT_EQ(monthly.substr(6), "01") << tick;
    }
    EXPECT_EQ(axis.AlignDate(17, 5), 17);  // short steps stay

    // Three characters cannot hold a yyyymmdd date, so the tick stays at 17.
    ZChartAxis shortLabels(0, [](int, double) { return std::string("123"); });
    EXPECT_EQ(shortLabels.AlignDate(17, 30), 17);
}

} // namespace

/*
 * Pins down the mapping of ZChartScale on a small fixed pane: how margins, range and window size
 * give the scales, and what zooming, scrolling, panning and the logarithmic switch do at their
 * limits. Tests that need data widen a fresh scale with two corner values. Widening does not move
 * the origin; SetZoom with kRangeMinimum brings it to the corner of the data before exact pixels
 * are compared.
 */
#include "chart_scale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A pane of 400 x 300 pixels at 96 pixels per inch.
ZChartScale makeScale()
{
    ZChartScale scale({7, 13}, {7, 13});
    // These fonts give margins of 56 and 31 pixels, so the plot is 344 by 269; one pixel is about
    // 1.04 logical units.
    scale.Resize(400, 300, 400 * 100.0 / 96, 300 * 100.0 / 96);
    return scale;
}

TEST(ChartScale, MarginsComeFromTheFonts)
{
    const ZChartScale scale({7, 13}, {6, 12});
    EXPECT_EQ(scale.leftMargin(), 12 + 5 * 7 + 8);
    EXPECT_EQ(scale.bottomMargin(), 2 * 13 + 5);
    EXPECT_TRUE(scale.isXRangeEmpty());
}

TEST(ChartScale, DataFillNinetyPercentOfThePlotArea)
{
    ZChartScale scale = makeScale();
    scale.Widen(0, 0);
    scale.Widen(100, 50);
    scale.SetZoom(1, 1, ZChartScale::kRangeMinimum, ZChartScale::kRangeMinimum);
    const ZPixelPoint top = scale.ToPixel(100, 50);
    EXPECT_NEAR(top.x, scale.leftMargin() + 0.9 * (400 - scale.leftMargin()), 1e-9);
    EXPECT_NEAR(top.y, scale.bottomMargin() + 0.9 * (300 - scale.bottomMargin()), 1e-9);

    // ToPoint cuts to whole logical units: x 40 lies at 187.33, becomes 187 and reads back as
    // about 39.9, hence the wide tolerance.
    const ZLogicalPoint logical = scale.ToPoint(40, 20);
    const ZValuePoint back = scale.ToValue(logical.x, logical.y);
    EXPECT_NEAR(back.x, 40, 0.15);
    EXPECT_NEAR(back.y, 20, 0.15);
}

TEST(ChartScale, OneXValueGivesScalesOfOne)
{
    ZChartScale scale = makeScale();
    scale.Widen(5, 1);
    // The y range is real, but xMin equal to xMax is enough to set both scales to 1, which avoids
    // a division by zero.
    scale.Widen(5, 9);
    EXPECT_EQ(scale.xScale(), 1);
    EXPECT_EQ(scale.yScale(), 1);
    EXPECT_TRUE(std::isfinite(scale.ToPixel(5, 3).x));
}

TEST(ChartScale, ToggleLogNeedsTheSmallestValueAboveOne)
{
    ZChartScale scale = makeScale();
    // A minimum of exactly 1 is still refused.
    scale.Widen(0, 1);
    scale.Widen(10, 100);
    scale.ToggleLog();
    EXPECT_FALSE(scale.isLogarithmic());

    ZChartScale above = makeScale();
    above.Widen(0, 1.5);
    above.Widen(10, 100);
    above.ToggleLog();
    EXPECT_TRUE(above.isLogarithmic());
    EXPECT_EQ(above.yOrigin(), 1.5);
    above.Widen(11, 0.5);  // below 1 but above 0: still logarithmic
    EXPECT_TRUE(above.isLogarithmic());
    above.ToggleLog();
    EXPECT_FALSE(above.isLogarithmic());
}

TEST(ChartScale, LogarithmicScaleSurvivesResetButNotValuesAtOrBelowZero)
{
    ZChartScale scale = makeScale();
    scale.Widen(0, 2);
    scale.Widen(10, 200);
    scale.ToggleLog();
    // Reset empties the range, so no value at or below zero is left to end the logarithmic scale;
    // the 0 widened in next does that.
    scale.Reset({7, 13}, {7, 13});
    EXPECT_TRUE(scale.isLogarithmic());

    scale.Widen(0, 0);
    scale.Widen(10, 50);
    scale.SetZoom(1, 1, ZChartScale::kRangeMinimum, ZChartScale::kRangeMinimum);
    EXPECT_FALSE(scale.isLogarithmic());
    const ZPixelPoint p = scale.ToPixel(5, 0);
    EXPECT_TRUE(std::isfinite(p.y));
    EXPECT_NEAR(p.y, scale.bottomMargin(), 1e-9);
}

TEST(ChartScale, SmallZoomsSnapToOneAndOriginGoesToTheMinimum)
{
    ZChartScale scale = makeScale();
    scale.Widen(10, 20);
    scale.Widen(110, 220);
    scale.SetZoom(1.005, 1.005, ZChartScale::kRangeMinimum, ZChartScale::kRangeMinimum);
    EXPECT_EQ(scale.xZoom(), 1);
    EXPECT_EQ(scale.yZoom(), 1);
    EXPECT_EQ(scale.xOrigin(), 10);
    EXPECT_EQ(scale.yOrigin(), 20);

    // Both zooms rise here, so the correction for zooming out does not touch the clamped origins.
    scale.SetZoom(4, 2, 500, -100);  // origins are held inside the range
    EXPECT_EQ(scale.xOrigin(), 110);
    EXPECT_EQ(scale.yOrigin(), 20);
}

TEST(ChartScale, WheelZoomKeepsTheValueUnderTheMouse)
{
    ZChartScale scale = makeScale();
    scale.Widen(0, 0);
    scale.Widen(100, 100);
    scale.SetZoom(1, 1, ZChartScale::kRangeMinimum, ZChartScale::kRangeMinimum);
    const ZLogicalPoint mouse = scale.ToLogical({200, 150});
    const ZValuePoint before = scale.ToValue(mouse.x, mouse.y);

    scale.ZoomAt(120, mouse.x, mouse.y);
    EXPECT_NEAR(scale.xZoom(), 1.1, 1e-12);
    EXPECT_NEAR(scale.yZoom(), 1.1, 1e-12);
    const ZValuePoint after = scale.ToValue(mouse.x, mouse.y);
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);

    scale.ZoomAt(-120, mouse.x, mouse.y);  // 1.1 * 0.9 = 0.99: back to exactly 1
    EXPECT_EQ(scale.xZoom(), 1);
    EXPECT_EQ(scale.yZoom(), 1);

    const ZLogicalPoint margin = scale.ToLogical({2, 150});  // left of the plot: nothing
    scale.ZoomAt(120, margin.x, margin.y);
    EXPECT_EQ(scale.xZoom(), 1);
}

TEST(ChartScale, ScrollPositionsRoundTripAndPanStaysInsideTheRange)
{
    ZChartScale scale = makeScale();
    scale.Widen(0, 0);
    scale.Widen(100, 100);
    scale.SetZoom(4, 4, 30, 30);
    for (int axis : {0, 1}) {
        const double origin = axis == 0 ? scale.xOrigin() : scale.yOrigin();
        scale.SetScrollPos(axis, scale.ScrollPos(axis));
        // Positions are rounded to a whole logical unit, here worth about 0.08 in x and 0.1 in y,
        // so the origin returns within half of that.
        EXPECT_NEAR(axis == 0 ? scale.xOrigin() : scale.yOrigin(), origin, 0.1) << axis;
    }
    EXPECT_GT(scale.ScrollRange().x, scale.ScrollPos(0));

    scale.Pan(-1000, -1000);
    EXPECT_EQ(scale.xOrigin(), 0);
    EXPECT_EQ(scale.yOrigin(), 0);
    // The upper limit is 100 - 0.9 * 27.8, so both origins stop at about 75.
    scale.Pan(1000, 1000);
    EXPECT_LT(scale.xOrigin(), 100);
    EXPECT_LT(scale.yOrigin(), 100);
}

TEST(ChartScale, TakeXRangeCopiesTheHorizontalMappingOnly)
{
    ZChartScale source = makeScale();
    source.Widen(0, 0);
    source.Widen(50, 10);
    source.SetZoom(3, 1, 10, ZChartScale::kRangeMinimum);
    ZChartScale target = makeScale();
    target.Widen(-5, 1000);
    target.Widen(5, 2000);
    // The target's own -5 to 5 is replaced, not merged.
    target.TakeXRange(source);
    EXPECT_EQ(target.xMin(), 0);
    EXPECT_EQ(target.xMax(), 50);
    EXPECT_EQ(target.xZoom(), 3);
    EXPECT_EQ(target.xOrigin(), 10);
    EXPECT_EQ(target.yMax(), 2000);
}

TEST(ChartScale, FarOffValuesSaturateInsteadOfOverflowing)
{
    // An empty range holds these values, and SetZoom converts them through ToPoint.
    EXPECT_EQ(truncateToInt(1e300), INT_MAX);
    EXPECT_EQ(truncateToInt(-1e300), INT_MIN);
    EXPECT_EQ(truncateToInt(NAN), 0);
    EXPECT_EQ(truncateToInt(-2.7), -2);
}

} // namespace

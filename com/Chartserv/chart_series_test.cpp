/*
 * Tests the series and bars through a chart pane: name and x order, colours, clearing, refitting
 * and the pixels drawn. The data tests read the containers and the scale back, while the drawing
 * tests render the pane into an image and count pixels by colour. A drawing test sizes the pane
 * first, then adds data, and refits before it renders.
 */
#include "chart_pane.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Lists the names in stored order, so a test can check sorting and duplicates in one comparison.
std::vector<std::string> seriesNames(const ZChartPane& pane)
{
    std::vector<std::string> names;
    for (const ZChartSeries& s : pane.data().series())
        names.push_back(s.name());
    return names;
}

TEST(ChartSeries, NamedSeriesKeepNameOrderAndExactNames)
{
    ZChartPane pane("", {});
    pane.AddPoint("b", 0, 1, 0);
    pane.AddPoint("a", 0, 2, 0);
    pane.AddPoint("B", 1, 3, 0);
    pane.AddPoint("b", 2, 4, 0);
    // Capitals sort before small letters because bytes are compared: B is 0x42, a is 0x61. The
    // second "b" joins the first, so three names remain from four calls.
    EXPECT_EQ(seriesNames(pane), (std::vector<std::string>{"B", "a", "b"}));
    EXPECT_EQ(pane.data().series().back().points().size(), 2u);
}

TEST(ChartSeries, AColourSetBeforeTheFirstPointIsLost)
{
    ZChartPane pane("", {});
    // No series has this name yet, and setting a colour does not make one; the series made by the
    // next call starts black. The same call works once the point exists.
    pane.SetSeriesColor("late", 0x0000FF);
    pane.AddPoint("late", 0, 1, 0);
    EXPECT_EQ(pane.data().series().front().color(), 0u);
    pane.SetSeriesColor("late", 0x0000FF);
    EXPECT_EQ(pane.data().series().front().color(), 0x0000FFu);
}

TEST(ChartSeries, BarsKeepXOrderWithTheLaterOfEqualBarsFirst)
{
    ZChartPane pane("", {});
    pane.AddBar(5, 0, 6, 1, 0x01, 0);
    pane.AddBar(1, 0, 2, 1, 0x02, 0);
    pane.AddBar(5, 0, 7, 2, 0x03, 0);
    std::vector<ZColor> order;
    for (const ZChartBar& bar : pane.data().bars())
        order.push_back(bar.colour);
    // Both bars at x1 5 tie, and the later one, 0x03, is placed ahead of 0x01.
    EXPECT_EQ(order, (std::vector<ZColor>{0x02, 0x03, 0x01}));
    EXPECT_FALSE(pane.HasData());  // bars alone are no points
    // The centres are (1 + 2) / 2 = 1.5 and (5 + 7) / 2 = 6; the limit of 2 leaves out the 5.5 of
    // the third bar.
    EXPECT_EQ(pane.data().BarCentres(2), (std::vector<double>{1.5, 6}));
}

TEST(ChartSeries, ASingleBasePointWidensTheRange)
{
    ZChartPane pane("", {});
    pane.AddBasePoint(3, 4);
    pane.Refit();
    EXPECT_TRUE(pane.HasData());
    // The point itself stays the lower x bound and the upper y bound.
    EXPECT_EQ(pane.scale().xMin(), 3);
    EXPECT_EQ(pane.scale().yMax(), 4);
}

TEST(ChartSeries, ClearEmptiesThePaneAndKeepsTheLogarithmicScale)
{
    ZChartPane pane("", {});
    pane.Resize(300, 200, 96, 96);
    // Both y values are positive, as a logarithm needs.
    pane.AddBasePoint(0, 2);
    pane.AddBasePoint(10, 200);
    pane.AddBar(1, 2, 3, 4, 0xFF, 0);
    pane.Refit();
    pane.scale().ToggleLog();
    ASSERT_TRUE(pane.scale().isLogarithmic());
    pane.Clear();
    EXPECT_FALSE(pane.HasData());
    EXPECT_TRUE(pane.data().bars().empty());
    EXPECT_TRUE(pane.scale().isXRangeEmpty());
    EXPECT_TRUE(pane.scale().isLogarithmic());
}

TEST(ChartSeries, SetFontKeepsTheDataInView)
{
    ZChartPane pane("", {});
    pane.Resize(300, 200, 96, 96);
    pane.AddBasePoint(0, 1);
    pane.AddBasePoint(10, 5);
    pane.Refit();
    // The data range must come through a font change untouched, while the label height shows that
    // the new font was taken up.
    pane.SetFont("DejaVu Sans,14,700,1,34,0");
    EXPECT_EQ(pane.scale().xMin(), 0);
    EXPECT_EQ(pane.scale().xMax(), 10);
    EXPECT_EQ(pane.scale().yMax(), 5);
    EXPECT_GT(pane.fonts().labelSize.height, 13);
}

// Counts pixels of one colour in an image.
int countColour(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

QImage render(const ZChartPane& pane)
{
    // The image takes its size from the scale, so Resize must come before. Its pixels start
    // undefined, and the pane has to paint the whole area.
    QImage image(pane.scale().width(), pane.scale().height(), QImage::Format_RGB32);
    QPainter painter(&image);
    pane.Draw(painter, std::nullopt);
    return image;
}

TEST(ChartSeries, DrawingShowsLinesStrokesAndBarsInTheirColours)
{
    ZChartPane pane("", {});
    pane.Resize(300, 200, 96, 96);
    pane.AddPoint("line", 0, 0, 0);
    pane.AddPoint("line", 10, 10, 0);
    // Both points share x 5, so they fall in one pixel column and must still come out as a
    // vertical stroke.
    pane.AddPoint("stroke", 5, 2, 0);
    pane.AddPoint("stroke", 5, 8, 0);
    pane.AddPoint("single", 7, 7, 0);
    pane.AddBar(1, 1, 2, 3, 0x00FF00, 0);
    pane.Refit();
    // Colours hold red in the lowest byte, so 0x0000FF is red, 0xFF0000 blue and 0x00FFFF yellow.
    // They are set after the points because the series must exist.
    pane.SetSeriesColor("line", 0x0000FF);
    pane.SetSeriesColor("stroke", 0xFF0000);
    pane.SetSeriesColor("single", 0x00FFFF);
    const QImage image = render(pane);
    // Lines are smoothed and blend with the background, so they are matched by colour bounds; the
    // bar is drawn unsmoothed and can be matched exactly.
    const auto count = [&](auto test) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += test(QColor(image.pixel(x, y)));
        return n;
    };
    EXPECT_GT(countColour(image, qRgb(0, 255, 0)), 50);  // the bar
    EXPECT_GT(count([](QColor c) { return c.blue() > 200 && c.red() < 140; }), 10);  // the stroke
    EXPECT_GT(count([](QColor c) { return c.red() > 200 && c.blue() < 140; }), 100);  // the line
    // One point draws nothing.
    EXPECT_EQ(count([](QColor c) { return c.red() > 220 && c.green() > 220 && c.blue() < 100; }), 0);
}

TEST(ChartSeries, AfterClearOnlyTheBackgroundShows)
{
    ZChartPane pane("", {});
    pane.Resize(120, 80, 96, 96);
    pane.AddBasePoint(0, 0);
    pane.AddBasePoint(1, 1);
    pane.Refit();
    pane.Clear();
    const QImage image = render(pane);
    // With no range left, not even axes or labels may show: all 9600 pixels keep the background
    // colour.
    EXPECT_EQ(countColour(image, qRgb(0xC8, 0xC8, 0xC8)), 120 * 80);
}

TEST(ChartSeries, ManyPointsInOnePixelColumnStillCoverTheirExtremes)
{
    ZChartPane pane("", {});
    pane.Resize(200, 200, 96, 96);
    // A spike inside a dense run: thinning the run must not lose it.
    for (int i = 0; i <= 10000; ++i)
        pane.AddBasePoint(i, i == 5000 ? 100 : 0);
    pane.Refit();
    const QImage image = render(pane);
    const ZPixelPoint spike = pane.scale().ToPixel(5000, 100);
    // The scale counts y from the bottom, so it is turned into an image row; the added 1 looks one
    // pixel below the tip, on the spike itself.
    const int row = 200 - static_cast<int>(spike.y) + 1;
    int dark = 0;
    for (int x = 0; x < 200; ++x)
        dark += qGray(image.pixel(x, row)) < 100;
    EXPECT_GT(dark, 0);
}

} // namespace

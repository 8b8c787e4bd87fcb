/*
 * Paints strips of values into small images and checks the pixels, both straight through Paint and
 * through the widget that Create makes. Colours are written with red in the low byte, so 0xFF0000
 * reads back as qRgb(0, 0, 255).
 */
#include "speedbar.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage paint(ZSpeedbar& bar, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    bar.Paint(painter, width, height);
    return image;
}

TEST(Speedbar, KeepsOnlyAsManyValuesAsPixelColumns)
{
    ZSpeedbar bar;
    for (int i = 0; i < 150; ++i)
        bar.AddValue(i);
    // Painting drops what does not fit: 150 values go in, a width of 100 discards the oldest 50,
    // so 50 to 149 remain.
    paint(bar, 100, 20);
    ASSERT_EQ(bar.values().size(), 100u);
    EXPECT_EQ(bar.values().front(), 50);
    EXPECT_EQ(bar.values().back(), 149);
}

TEST(Speedbar, NewestValueFillsTheRightmostColumnToTheTop)
{
    ZSpeedbar bar;
    bar.AddValue(5);
    bar.AddValue(10);
    const QImage image = paint(bar, 30, 20);
    const QRgb blue = qRgb(0, 0, 255);
    EXPECT_EQ(image.pixel(29, 0), blue);
    EXPECT_EQ(image.pixel(29, 19), blue);
    EXPECT_EQ(image.pixel(28, 19), blue);
    // The largest value, 10, takes all 20 rows, so 5 takes the lower 10: row 19 is blue and row 5
    // is not.
    EXPECT_NE(image.pixel(28, 5), blue);  // half height
    EXPECT_NE(image.pixel(27, 19), blue);
}

TEST(Speedbar, ZeroOrNegativeValuesLeaveTheBackground)
{
    ZSpeedbar bar;
    bar.AddValue(0);
    bar.AddValue(-7);
    const QImage image = paint(bar, 10, 10);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            ASSERT_EQ(image.pixel(x, y), qRgb(0xC8, 0xC8, 0xC8));
}

TEST(Speedbar, BackColourShowsAtTheNextPaint)
{
    QWidget host;
    ZSpeedbar bar;
    QWidget* strip = bar.Create(&host, 77);
    EXPECT_EQ(strip->windowTitle(), "Speedbar");
    EXPECT_EQ(strip->objectName(), "ctl_77");
    strip->setGeometry(0, 0, 40, 10);
    bar.SetBackColor(0x0000FF);
    bar.AddValue(0);
    EXPECT_EQ(strip->grab().toImage().pixel(3, 3), qRgb(255, 0, 0));
}

} // namespace

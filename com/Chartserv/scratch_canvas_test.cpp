#include "chart_pane.h"
#include "scratch_canvas.h"

#include <QPaintEngine>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A pane placed inside a larger device, part of it under another window.
const QSize kDevice(320, 260);
const QPoint kPanePlace(30, 20);
const QSize kPane(240, 200);
const QRegion kExposed = QRegion(QRect(QPoint(0, 0), kPane)) - QRegion(QRect(-10, -10, 90, 70));

struct PaneCase {
    const char* name;
    std::function<void(ZChartPane&)> fill;
};

void fillWalk(ZChartPane& pane, int points, double dip)
{
    double price = 50;
    for (int day = 0; day < points; ++day) {
        price += std::sin(day * 1.7) * 3 + std::cos(day * 0.31);
        pane.AddBasePoint(points - day, day == points / 2 ? dip : price);
    }
}

const PaneCase kCases[] = {
    {"dense line with grid",
     [](ZChartPane& pane) {
         fillWalk(pane, 6000, 40);
         pane.SetOptions({true, true, false, false});
     }},
    {"gap and a zero price",
     [](ZChartPane& pane) {
         for (int day = 0; day < 300; ++day)
             if (day < 100 || day > 180)
                 pane.AddBasePoint(day, day == 250 ? 0 : 20 + day % 7);
     }},
    {"zero price on a logarithmic scale",
     [](ZChartPane& pane) {
         fillWalk(pane, 400, 0);
         pane.Refit();
         pane.scale().ToggleLog();
     }},
    {"zoomed in past the pane's edges",
     [](ZChartPane& pane) {
         fillWalk(pane, 2000, 40);
         pane.Refit();
         pane.scale().SetZoom(3.7, 2.3, 700, 45);
     }},
    {"candles, strokes and bars with titles",
     [](ZChartPane& pane) {
         for (int day = 0; day < 60; ++day) {
             const std::string name = "L" + std::to_string(day);
             pane.AddPoint(name.c_str(), day, 10 + day % 9, 0);
             pane.AddPoint(name.c_str(), day, 14 + day % 5, 0);
             pane.SetSeriesColor(name.c_str(), day % 2 ? 0xFF0000 : 0xFFFFFF);
         }
         pane.AddBar(5, 0, 9, 12, 0x00AA00, 0);
         pane.axis(0).SetTitle("Datum    ALDERHAVEN");
         pane.axis(1).SetTitle("Koers");
     }},
};

// The device after painting the pane on it under the exposed region, straight
// or through the canvas (usedImage tells which way the canvas went).
QImage paintOnDevice(const ZChartPane& pane, ZScratchCanvas* canvas, bool* usedImage = nullptr)
{
    QImage device(kDevice, QImage::Format_RGB32);
    device.fill(Qt::darkCyan);
    // What a window system hands a widget painter: the exposed part only.
    device.paintEngine()->setSystemClip(kExposed.translated(kPanePlace));
    QPainter painter(&device);
    painter.translate(kPanePlace);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const auto draw = [&](QPainter& on) { pane.Draw(on, std::nullopt); };
    if (canvas) {
        const bool used = canvas->Paint(painter, kExposed, draw);
        if (usedImage)
            *usedImage = used;
    } else {
        draw(painter);
    }
    return device;
}

TEST(ScratchCanvas, PaintsTheSamePixelsAsPaintingStraightUnderAnOverlap)
{
    ZScratchCanvas canvas;  // one canvas for all, as a pane window keeps it
    for (const PaneCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ZChartPane pane("", {});
        pane.Resize(kPane.width(), kPane.height(), 96, 96);
        c.fill(pane);
        if (pane.refitPending())
            pane.Refit();
        bool usedImage = false;
        const QImage through = paintOnDevice(pane, &canvas, &usedImage);
        EXPECT_TRUE(usedImage);
        const QImage straight = paintOnDevice(pane, nullptr);
        EXPECT_TRUE(through == straight);
        // The pane did draw, and only where it is exposed.
        EXPECT_NE(straight.pixel(kPanePlace + QPoint(200, 150)), QColor(Qt::darkCyan).rgb());
        EXPECT_EQ(straight.pixel(kPanePlace + QPoint(20, 20)), QColor(Qt::darkCyan).rgb());
    }
}

TEST(ScratchCanvas, PaintsStraightWhenThatIsAsFast)
{
    ZScratchCanvas canvas;
    QImage device(kDevice, QImage::Format_RGB32);
    int painted = 0;
    const auto draw = [&](QPainter& on) {
        ++painted;
        EXPECT_EQ(on.device(), &device);
    };
    QPainter painter(&device);
    // One rectangle: the raster engine's direct path is open anyway.
    EXPECT_FALSE(canvas.Paint(painter, QRegion(0, 0, 50, 50), draw));
    // A scaled painter has no image of the same layout.
    painter.scale(2, 2);
    EXPECT_FALSE(canvas.Paint(painter, kExposed, draw));
    EXPECT_EQ(painted, 2);
}

} // namespace

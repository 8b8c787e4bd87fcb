// Filling a chart pane and repainting a full chart, offscreen.
#include "chart_pane.h"
#include "graph_chart.h"
#include "scratch_canvas.h"

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// Each timed fill adds this many points, and each pane of the repaint test holds as many.
constexpr int kPoints = 10000;

// A slow wave of about 314 days plus a fast one of about 9, so values stay between 75 and 125. It
// depends on the day alone, so every run draws the same curve.
double price(int day)
{
    return 100 + 20 * std::sin(day / 50.0) + 5 * std::sin(day * 0.7);
}

// Date labels on the x axis, as the program's chart host gives them.
class DateLabels : public ZGraphEvents {
public:
    std::string FireFormatLabel(int, int axis, double value) override
    {
        // On the other axes the value is a day offset from 1 March 1996. Adding 0.5 before the
        // cast rounds it, so 30.9999 counts as 31 and gives 19960401.
        if (axis == 1)
            return {};
        return QDate(1996, 3, 1).addDays(static_cast<qint64>(value + 0.5)).toString("yyyyMMdd").toStdString();
    }
    void FireCommand(int) override {}
};

// The chart keeps the address of labels and lives on host, so both are declared before it and
// destroyed after it.
struct Chart {
    Chart(int panes, QSize size)
    {
        host.resize(size);
        // Create hands back the chart's widget through its last argument, so window can only be
        // used from here on.
        chart.Create(&host, 4700, 2, panes, nullptr, &window);
        window->setGeometry(QRect(QPoint(0, 0), size));
        host.show();
    }

    DateLabels labels;
    QWidget host;
    ZGraphChart chart{&labels};
    QWidget* window = nullptr;
};

void AddPointsToAPane(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto chart = std::make_unique<Chart>(3, QSize(1600, 900));
        state.ResumeTiming();
        for (int day = 0; day < kPoints; ++day)
            chart->chart.AddPoint("koers", day, price(day), 1);
        // Flushed inside the timed stretch, so that work AddPoint has put off is counted too.
        chart->chart.FlushPending();
        state.PauseTiming();
        // Destroyed while the clock is paused; left to the end of the loop body, the teardown
        // would be timed.
        chart.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(AddPointsToAPane)->Unit(benchmark::kMillisecond);

void RepaintThreePanes(benchmark::State& state)
{
    Chart chart(3, QSize(1600, 900));
    chart.chart.SetOptions(true, true, false, false);
    chart.chart.SetAxisDates(0, true);
    // Each pane starts 1000 days further along the curve, so the three lines differ.
    for (int pane = 0; pane < 3; ++pane)
        for (int day = 0; day < kPoints; ++day)
            chart.chart.AddPoint("koers", day, price(day + 1000 * pane), pane);
    chart.chart.FlushPending();
    QImage image(1600, 900, QImage::Format_RGB32);
    for (auto _ : state) {
        chart.window->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(RepaintThreePanes)->Unit(benchmark::kMillisecond);

// One pane painted where another window covers its top-left corner, as the
// price chart is at start-up: straight (0) or through the scratch canvas (1).
void PaintPaneUnderAnOverlap(benchmark::State& state)
{
    const QSize paneSize(500, 520);
    const QPoint place(200, 100);
    ZChartPane pane("", {});
    pane.Resize(paneSize.width(), paneSize.height(), 96, 96);
    for (int day = 0; day < kPoints; ++day)
        pane.AddBasePoint(kPoints - day, price(day));
    pane.Refit();
    // What stays visible is an L: the 500 by 520 pane less 300 by 450 at its top left.
    const QRegion exposed = QRegion(QRect(QPoint(0, 0), paneSize)) - QRegion(0, 0, 300, 450);
    QImage device(720, 720, QImage::Format_RGB32);
    // The system clip is in device coordinates, so the region is shifted by the same offset the
    // painter is translated by below.
    device.paintEngine()->setSystemClip(exposed.translated(place));
    ZScratchCanvas canvas;
    const auto draw = [&](QPainter& on) { pane.Draw(on, std::nullopt); };
    for (auto _ : state) {
        QPainter painter(&device);
        painter.translate(place);
        if (state.range(0))
            canvas.Paint(painter, exposed, draw);
        else
            draw(painter);
    }
}
BENCHMARK(PaintPaneUnderAnOverlap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when QApplication is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The sector window's property grid rebuilt from the bundled sample (prices
// and sector file), once with the outline as it opens and once with every
// node expanded, which keeps every row shown after the rebuild. Each reports
// "ms" and "x_target", its time over the 50 ms a rebuild may take.
#include "asr_prop_view.h"

// Before any Qt header: the strategy records have a member named "signals".
#include "sector_doc.h"

#include "archive.h"
#include "clock.h"
#include "flex_grid.h"
#include "message_box.h"
#include "program_resources.h"
#include "quorin_doc.h"
#include "resource_module.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr double kTargetSeconds = 0.050;

struct Sample {
    Sample()
    {
        static ZManualClock clock(ZDate().Set(2026, 12, 17, false).GetTime());
        ZCalendar::UseClock(clock);
        ZCalendar::Init();
        SetResourceModule(&BuiltInResources());
        Archive prices = Archive::fromFile(SAMPLE_DIR "/sample.qrd");
        priceDoc.Serialize(prices);
        sectorDoc.BindPriceDocument(&priceDoc);
        Archive sectors = Archive::fromFile(SAMPLE_DIR "/sample.asr");
        sectorDoc.Serialize(sectors);
        sectorDoc.AddView(&view);
        view.resize(400, 600);
        view.show();
        view.OnInitialUpdate();
    }
    ~Sample() { sectorDoc.RemoveView(&view); }

    MessageCapture quiet;
    CQuorinDoc priceDoc;
    ZSectorDoc sectorDoc;
    ZAsrPropView view;
};

// Arg: 1 expands every node before the rebuilds.
void BM_GridRebuild(benchmark::State& state)
{
    Sample sample;
    CvsFlexGrid& grid = *sample.view.Grid();
    if (state.range(0) != 0)
        for (int row = 0; row < grid.GetRows(); ++row)
            if (grid.IsNode(row))
                grid.SetNodeExpanded(row, true);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        sample.view.Rebuild();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        QApplication::processEvents();  // the repaint a rebuild leads to, outside the measure
    }
    const double perRebuild = seconds / double(state.iterations());
    state.counters["rows"] = grid.GetRows();
    state.counters["ms"] = perRebuild * 1e3;
    state.counters["x_target"] = perRebuild / kTargetSeconds;
}
BENCHMARK(BM_GridRebuild)->ArgName("expanded")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

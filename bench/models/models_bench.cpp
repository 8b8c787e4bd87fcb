// The model simulations on the bundled sample prices (30 years, options on
// the index and five stocks): one Money Generator run and one straddle run
// with stop loss over a stock's whole history, each with its series list
// built as a first "Show" builds it; the overview of every option stock;
// one Dogs of the Dow run of 20 stocks with monthly selection; and
// optimiser steps per second. Each reports itself against its target.
#include "clock.h"
#include "dogs_dow_optimiser.h"
#include "message_box.h"
#include "model_overview.h"
#include "money_generator.h"
#include "quorin_doc.h"
#include "straddle.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The first two are upper limits in milliseconds; the last is a lower limit in steps per second.
constexpr double kRunTargetMs = 20;
constexpr double kOverviewTargetMs = 2000;
constexpr double kStepsTarget = 50;

// Loads the sample document once and picks the stock for the single runs. The clock is set before
// the calendar starts, and the calendar before the document is read. Without prices or an option
// stock no benchmark here can run, so the program exits at once.
struct Sample {
    Sample()
    {
        static ZManualClock clock(ZDate().Set(2026, 12, 17, false).GetTime());
        ZCalendar::UseClock(clock);
        ZCalendar::Init();
        if (!doc.OnOpenDocument(QUORIN_SAMPLE_PRICES)) {
            std::cerr << "cannot read " << QUORIN_SAMPLE_PRICES << '\n';
            std::exit(EXIT_FAILURE);
        }
        doc.ResetStockCaches();
        ZListIter<ZStock> it(doc.stocks.get());
        for (ZStock* stock = it.First(); stock; stock = it.Next()) {
            names.push_back(stock->name);
            // The first stock with options is kept; later ones only add their names.
            if (stock->hasOptions && !optionStock)
                optionStock = stock;
        }
        if (!optionStock) {
            std::cerr << "the sample holds no option stock\n";
            std::exit(EXIT_FAILURE);
        }
    }
    // Declared before doc, so it is in place while the document is built and read, and is released
    // after it.
    MessageCapture quiet;
    CQuorinDoc doc;
    ZStock* optionStock = nullptr;
    std::vector<std::string> names;
};

// Built on the first call and shared by all benchmarks. Each of them fetches it before its loop,
// so loading is never timed.
Sample& TheSample()
{
    static Sample sample;
    return sample;
}

// Milliseconds per iteration against the target, as a label and a counter.
void Report(benchmark::State& state, double elapsedMs, double targetMs)
{
    // The elapsed time covers all iterations, so 150 ms over 10 gives 15. A run exactly on the
    // target still counts as within it.
    const double perRun = elapsedMs / double(state.iterations());
    state.counters["ms"] = perRun;
    state.counters["target_ms"] = targetMs;
    state.SetLabel(perRun <= targetMs ? "within target" : "OVER TARGET");
}

// The model is built anew inside the timed stretch, so nothing it keeps from one run can speed up
// the next.
template <class Model>
void BM_SingleRun(benchmark::State& state, std::int64_t stopLoss)
{
    Sample& sample = TheSample();
    double elapsed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Model model(&sample.doc);
        // Decided at compile time, so a model without SetStopLoss still compiles; for such a model
        // the stopLoss argument is ignored.
        if constexpr (std::is_same_v<Model, ZStraddleModel>)
            model.SetStopLoss(stopLoss);
        model.Run(*sample.optionStock, 3, 1000000);
        benchmark::DoNotOptimize(model.Engine());
        elapsed += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, elapsed, kRunTargetMs);
}

void BM_MoneyGeneratorRun(benchmark::State& state)
{
    BM_SingleRun<ZMoneyGenModel>(state, 0);
}
BENCHMARK(BM_MoneyGeneratorRun)->Unit(benchmark::kMillisecond);

void BM_StraddleRunWithStopLoss(benchmark::State& state)
{
    BM_SingleRun<ZStraddleModel>(state, 50000);
}
BENCHMARK(BM_StraddleRunWithStopLoss)->Unit(benchmark::kMillisecond);

void BM_MoneyGeneratorOverview(benchmark::State& state)
{
    Sample& sample = TheSample();
    double elapsed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ZMoneyGenModel model(&sample.doc);
        ZModelOverview overview(&sample.doc, model);
        overview.Start();
        int rows = 0;
        // Step is called until it returns false, and each true counts as one row.
        while (overview.Step(1000000))
            ++rows;
        benchmark::DoNotOptimize(rows);
        elapsed += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Overwritten on each iteration, so the counter shows the rows of the last one.
        state.counters["rows"] = rows;
    }
    Report(state, elapsed, kOverviewTargetMs);
}
BENCHMARK(BM_MoneyGeneratorOverview)->Unit(benchmark::kMillisecond);

// The Dogs of the Dow run and the optimiser both start from these settings, so their times rest on
// the same selection.
ZDogsDowSettings MonthlyTopFive()
{
    ZDogsDowSettings settings;
    settings.period = ZDogsDowSettings::kMonth;
    settings.first = 1;
    settings.last = 5;
    settings.start = 100000;
    return settings;
}

std::vector<std::string> TwentyNames()
{
    // A copy, because the shared list must keep all its names for other callers.
    std::vector<std::string> names = TheSample().names;
    // The minimum matters: resizing a shorter list to 20 would pad it with empty names.
    names.resize(std::min<std::size_t>(names.size(), 20));
    return names;
}

void BM_DogsDowMonthly20(benchmark::State& state)
{
    Sample& sample = TheSample();
    // Unlike the single runs, one model serves all iterations, so building it is left out and
    // anything it keeps after the first run is reused.
    ZDogsDowModel model(&sample.doc, TwentyNames());
    double elapsed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        model.Run(MonthlyTopFive());
        benchmark::DoNotOptimize(model.Engine());
        elapsed += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, elapsed, kRunTargetMs);
}
BENCHMARK(BM_DogsDowMonthly20)->Unit(benchmark::kMillisecond);

void BM_OptimiserSteps(benchmark::State& state)
{
    Sample& sample = TheSample();
    ZDogsDowModel model(&sample.doc, TwentyNames());
    ZDogsDowOptimiser optimiser(model);
    // Constant arguments, so each call of the benchmark starts the optimiser the same way. It is
    // not restarted in the loop, so every step continues from the one before.
    optimiser.Start(12345, 0);
    double elapsed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        optimiser.Step(MonthlyTopFive(), ZDogsDowModel::kProfit, 0);
        elapsed += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // Elapsed is in milliseconds, hence the 1000: 200 steps in 2500 ms is 80 per second. More is
    // better here, so the comparison is the reverse of the one in Report.
    const double perSecond = 1000.0 * double(state.iterations()) / elapsed;
    state.counters["steps_per_s"] = perSecond;
    state.counters["target_steps_per_s"] = kStepsTarget;
    state.SetLabel(perSecond >= kStepsTarget ? "within target" : "UNDER TARGET");
}
BENCHMARK(BM_OptimiserSteps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

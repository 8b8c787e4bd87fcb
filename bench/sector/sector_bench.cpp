// The sector-rotation engine on the bundled sample (prices and sector file,
// with the example plug-ins), beside one back-test of the same period, and
// the automatic classification of 100 stocks over 1,000 days.
//
// BM_SectorRun reports cost_vs_backtest_day: the run's time per strategy
// entry and simulated day over the back-test's time per day, both measured in
// the same loop; a run computes each entry's signals once and keeps them, so
// "fresh" counts that too. The benchmark's own time holds both sides.
// BM_AutoClassification reports how many pair correlations it computed.
#include "archive.h"
#include "clock.h"
#include "message_box.h"
#include "portfolio.h"
#include "quorin_doc.h"
#include "sector_classifier.h"
#include "sector_doc.h"
#include "strategy_catalog.h"
#include "strategy_host.h"
#include "sy_binding.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

#include <time.h>

namespace {

void InitCalendar()
{
    static ZManualClock clock(ZDate().Set(2026, 12, 17, false).GetTime());
    ZCalendar::UseClock(clock);
    ZCalendar::Init();
}

class CatalogHost : public ZStrategyHost {
public:
    CatalogHost() : m_catalog(SY_EXAMPLE_PLUGIN_DIR) { SetStrategyHost(this); }
    std::string FindStrategyDescriptor(const std::string& key) override { return m_catalog.FindDescriptor(key); }

private:
    ZStrategyCatalog m_catalog;
};

struct Sample {
    Sample()
    {
        InitCalendar();
        static CatalogHost host;
        Archive prices = Archive::fromFile(SAMPLE_DIR "/sample.qrd");
        priceDoc.Serialize(prices);
        sectorDoc.BindPriceDocument(&priceDoc);
        Archive sectors = Archive::fromFile(SAMPLE_DIR "/sample.asr");
        sectorDoc.Serialize(sectors);
    }
    // Strategy entries that take part in the system's run.
    int ActiveEntries() const
    {
        const ZAsrSystem& system = sectorDoc.systems.front();
        int count = 0;
        for (const auto& sector : sectorDoc.sectors)
            if (sector->GetMeanCorrelation() >= system.threshold)
                count += static_cast<int>(sector->entries.size());
        return count;
    }

    MessageCapture quiet;
    CQuorinDoc priceDoc;
    ZSectorDoc sectorDoc;
};

// CPU time of this thread: both sides of the ratio are measured alike, and
// other work on a loaded machine counts less.
double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

Sample& TheSample()
{
    static Sample sample;
    return sample;
}

// A back-test with evaluation of the example strategy over the schema's
// period on a sample stock.
struct Backtest {
    explicit Backtest(int period) : strategy(&TheSample().priceDoc, SY_EXAMPLE_PLUGIN_DIR "/ma_crossover.sy|A|Aandelen")
    {
        strategy.SetEvaluation(0, 2500.0, 25000, period, 1);
        strategy.SelectStock("ALDERHAVEN", ZCalendar::Today());
    }
    ZSy strategy;
};

// Arg: 1 recomputes every entry's signals in each run.
//
// After each run, back-tests of as many days as the run simulates entry-days
// are timed beside it, so that a loaded machine slows both sides of the ratio
// alike. Each side's time is read around it alone: a clock reading costs a
// system call, which both sides pay once per iteration.
void BM_SectorRun(benchmark::State& state)
{
    Sample& sample = TheSample();
    const bool fresh = state.range(0) != 0;
    ZAsrSystem& system = sample.sectorDoc.systems.front();
    const int period = sample.sectorDoc.schemas.front().period;
    const double entryDays = double(sample.ActiveEntries()) * (period + 1);
    const int backtests = std::max(1, static_cast<int>(std::lround(entryDays / period)));
    Backtest backtest(period);
    double runSeconds = 0;
    double backtestSeconds = 0;
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            sample.sectorDoc.ResetStrategySignals();
            state.ResumeTiming();
        }
        const double runStart = CpuSeconds();
        benchmark::DoNotOptimize(system.Run(sample.sectorDoc, false));
        const double runEnd = CpuSeconds();
        for (int i = 0; i < backtests; ++i)
            benchmark::DoNotOptimize(backtest.strategy.Evaluate());
        backtestSeconds += CpuSeconds() - runEnd;
        runSeconds += runEnd - runStart;
    }
    const double iterations = double(state.iterations());
    const double backtestDay = backtestSeconds / iterations / backtests / period;
    state.counters["entries"] = sample.ActiveEntries();
    state.counters["trades"] = ZList<ZTransaction>::CountOf(system.result->transactions.get());
    state.counters["run_cpu_us"] = runSeconds / iterations * 1e6;
    state.counters["backtest_day_ns"] = backtestDay * 1e9;
    state.counters["cost_vs_backtest_day"] = runSeconds / iterations / entryDays / backtestDay;
}
BENCHMARK(BM_SectorRun)->ArgName("fresh")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Stocks that follow one of ten sector waves with noise of their own, over 1,000 days.
struct Classification {
    explicit Classification(int stocks)
    {
        InitCalendar();
        std::mt19937 random(17);
        const unsigned today = ZCalendar::TodayNumber();
        for (int i = 0; i < stocks; ++i) {
            ZStock* stock = NewStock("S" + std::to_string(1000 + i));
            const double period = 20.0 + (i % 10) * 7;
            double noise = 0;
            for (unsigned day = today - 1100; day <= today; ++day) {
                noise += std::normal_distribution<double>(0, 8)(random);
                if (ZCalendar::IsTradingDayNumber(day))
                    stock->SetPrice(day, 2000 + int(300 * std::sin(day / period) + noise));
            }
            names.push_back(stock->name);
            prices.AddStock(stock);
        }
        doc.BindPriceDocument(&prices);
    }
    CQuorinDoc prices;
    ZSectorDoc doc;
    std::vector<std::string> names;
};

void BM_AutoClassification(benchmark::State& state)
{
    Classification market(static_cast<int>(state.range(0)));
    std::int64_t computed = 0;
    for (auto _ : state) {
        ZAsrClassifier classifier(market.doc, market.names);
        classifier.Calculate(static_cast<unsigned>(market.names.size()));
        computed = classifier.CorrelationsComputed();
    }
    state.counters["correlations"] = double(computed);
    state.counters["per_n_squared"] = double(computed) / double(state.range(0) * state.range(0));
}
BENCHMARK(BM_AutoClassification)->ArgName("stocks")->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

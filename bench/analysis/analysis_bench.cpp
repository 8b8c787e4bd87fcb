// The analysis windows' maths on generated data: one correlation of two
// 10,000-day series (target 0.2 ms), "Bereken alle" over 100 stocks, 4,950
// pairs (target 1 s), the compare lines of 100 stocks over 10,000 days in
// price and percent mode (target 50 ms) and one statistics pass over 500
// stocks (target 50 ms). Each reports its time as a share of its target
// ("of_target" below 1 is in time).
#include "clock.h"
#include "comparison.h"
#include "correlation.h"
#include "quorin_doc.h"
#include "stat_pass.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr unsigned kDays = 10000;

void InitCalendar()
{
    static ZManualClock clock(ZDate().Set(2026, 12, 17, false).GetTime());
    ZCalendar::UseClock(clock);
    ZCalendar::Init();
}

// count stocks with a close on every trading day of the last kDays days up to today.
struct Market {
    explicit Market(int count)
    {
        InitCalendar();
        const unsigned today = ZCalendar::TodayNumber();
        for (int s = 0; s < count; ++s) {
            ZStock* stock = NewStock("STOCK " + std::to_string(1000 + s));
            int level = 5000 + s * 37;
            for (unsigned day = today - kDays + 1; day <= today; ++day) {
                if (!ZCalendar::IsTradingDayNumber(day))
                    continue;
                level = std::max(100, level + int((day * 2654435761U + unsigned(s) * 40503U) % 201) - 100);
                stock->SetPrice(day, level);
            }
            doc.AddStock(stock);
            stocks.push_back(stock);
        }
    }
    CQuorinDoc doc;
    std::vector<const ZStock*> stocks;
};

Market& SharedMarket(int count)
{
    static Market hundred(100);
    static Market fiveHundred(500);
    return count == 100 ? hundred : fiveHundred;
}

template <class Work>
void Timed(benchmark::State& state, double targetSeconds, Work work)
{
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["of_target"] = seconds / double(state.iterations()) / targetSeconds;
}

void BM_CorrelationOfOnePair(benchmark::State& state)
{
    const Market& market = SharedMarket(100);
    ZAlignedSeries aligned;
    Timed(state, 0.0002, [&] {
        AlignSeries(*market.stocks[0]->prices, *market.stocks[1]->prices, 0, aligned);
        benchmark::DoNotOptimize(CorrelationOf(aligned));
    });
}
BENCHMARK(BM_CorrelationOfOnePair)->Unit(benchmark::kMicrosecond);

void BM_CorrelationOfAllPairs(benchmark::State& state)
{
    const Market& market = SharedMarket(100);
    Timed(state, 1.0, [&] {
        const ZAllPairsResult result = CorrelateAllPairs(market.stocks, 0, ZCalendar::TodayNumber(), {});
        benchmark::DoNotOptimize(result.rows.size());
    });
}
BENCHMARK(BM_CorrelationOfAllPairs)->Unit(benchmark::kMillisecond);

void CompareLines(benchmark::State& state, int periodCount, int periodUnit)
{
    const Market& market = SharedMarket(100);
    ZComparison comparison;
    for (const ZStock* stock : market.stocks)
        comparison.Add(stock, 0);
    comparison.end = ZCalendar::Today();
    comparison.begin = *ZCalendar::GetDate(static_cast<int>(ZCalendar::TodayNumber() - kDays + 1));
    comparison.date100 = comparison.begin;
    comparison.periodCount = periodCount;
    comparison.periodUnit = periodUnit;
    Timed(state, 0.050, [&] { benchmark::DoNotOptimize(comparison.Series().lines.size()); });
}

void BM_CompareLinesIndexed(benchmark::State& state)
{
    CompareLines(state, 0, kPeriodYears);
}
BENCHMARK(BM_CompareLinesIndexed)->Unit(benchmark::kMillisecond);

void BM_CompareLinesPercentOverAMonth(benchmark::State& state)
{
    CompareLines(state, 1, kPeriodMonths);
}
BENCHMARK(BM_CompareLinesPercentOverAMonth)->Unit(benchmark::kMillisecond);

void BM_StatisticsPass(benchmark::State& state)
{
    const Market& market = SharedMarket(500);
    const ZStatReferenceDays days = ZStatReferenceDays::From(ZCalendar::Today());
    Timed(state, 0.050, [&] {
        ZStatPass pass(market.stocks, days);
        pass.Wait();
        benchmark::DoNotOptimize(pass.Done());
    });
}
BENCHMARK(BM_StatisticsPass)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

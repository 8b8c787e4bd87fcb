// The back-test and the optimiser, the program's hottest path: one back-test
// with its evaluation, and optimisation steps per second, with the example
// moving-average plug-in on 10,000 days of one stock. Beside them the same
// strategy as a plain loop over the closes, the floor the engine is held to.
#include "clock.h"
#include "quorin_doc.h"
#include "sy_binding.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

constexpr int kFirstDay = 1000;
constexpr int kDays = 10000;
constexpr int kShort = 10;  // the example's default averages
constexpr int kLong = 40;

void InitCalendar()
{
    static ZManualClock clock(ZDate().Set(2026, 12, 17, false).GetTime());
    ZCalendar::UseClock(clock);
    ZCalendar::Init();
}

// A random walk of closes on the trading days of 10,000 calendar days.
struct Market {
    Market()
    {
        InitCalendar();
        ZStock* stock = NewStock("KPN");
        std::uint32_t seed = 12345;
        int close = 5000;
        for (int day = kFirstDay; day < kFirstDay + kDays; ++day) {
            const ZDate date = *ZCalendar::GetDate(day);
            if (!date.IsTradingDay())
                continue;
            seed = seed * 1664525u + 1013904223u;
            close = std::max(100, close + static_cast<int>(seed >> 24) % 101 - 50);
            stock->SetPrice(static_cast<unsigned>(day), close);
            closes.push_back(close);
        }
        doc.AddStock(stock);
    }
    ZDate End() const { return *ZCalendar::GetDate(kFirstDay + kDays - 1); }

    CQuorinDoc doc;
    std::vector<std::int32_t> closes;
};

Market& TheMarket()
{
    static Market market;
    return market;
}

std::unique_ptr<ZSy> MovingAverage(int days)
{
    Market& market = TheMarket();
    auto strategy = std::make_unique<ZSy>(&market.doc, SY_EXAMPLE_PLUGIN_DIR "/ma_crossover.sy|A|Aandelen");
    strategy->SetEvaluation(0, 500.0, 2500, days, 1);
    strategy->SelectStock("KPN", market.End());
    return strategy;
}

// The same strategy by hand over the last `count` closes: the crossing of
// the averages buys or sells 500.00 worth at the close. Returns the cash.
std::int64_t PlainLoop(const std::vector<std::int32_t>& closes, std::size_t count)
{
    const std::size_t first = closes.size() - count;
    std::int64_t shortSum = 0, longSum = 0, cash = 250000, shares = 0;
    int previous = 0;
    for (std::size_t i = 0; i < closes.size(); ++i) {
        shortSum += closes[i] - (i >= kShort ? closes[i - kShort] : 0);
        longSum += closes[i] - (i >= kLong ? closes[i - kLong] : 0);
        if (i < kLong)
            continue;
        const std::int64_t difference = shortSum * kLong - longSum * kShort;
        const int side = difference > 0 ? 1 : (difference < 0 ? -1 : 0);
        if (i >= first && side != previous && side != 0) {
            if (side > 0 && shares == 0) {
                shares = 50000 / closes[i];
                cash -= shares * closes[i];
            } else if (side < 0) {
                cash += shares * closes[i];
                shares = 0;
            }
        }
        previous = side;
    }
    return cash;
}

double PlainLoopSeconds(std::size_t count)
{
    const std::vector<std::int32_t>& closes = TheMarket().closes;
    constexpr int kRepeats = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRepeats; ++i)
        benchmark::DoNotOptimize(PlainLoop(closes, count));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRepeats;
}

// The period's priced days, for the plain loop over the same stretch.
std::size_t PricedDays(const ZStrategy& strategy)
{
    std::size_t count = 0;
    const ZDaySeries& prices = *TheMarket().doc.FindStock("KPN")->prices;
    for (unsigned day = strategy.StartDate().GetDayNumber(); day <= strategy.EndDate().GetDayNumber(); ++day)
        count += prices.GetValue(day) >= 0;
    return count;
}

void BM_BacktestWithEvaluation(benchmark::State& state)
{
    auto strategy = MovingAverage(static_cast<int>(state.range(0)));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(strategy->Evaluate());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
    state.counters["vs_plain_loop"] = seconds / PlainLoopSeconds(PricedDays(*strategy));
}
BENCHMARK(BM_BacktestWithEvaluation)->Arg(100)->Arg(kDays)->Unit(benchmark::kMicrosecond);

void BM_OptimizeStep(benchmark::State& state)
{
    auto strategy = MovingAverage(static_cast<int>(state.range(0)));
    std::srand(1);
    strategy->AttachResultTable();
    for (auto _ : state) {
        if (strategy->OptimizeStep(nullptr) != 0) {
            state.PauseTiming();
            strategy->AttachResultTable();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OptimizeStep)->Arg(100)->Arg(kDays)->Unit(benchmark::kMicrosecond);

void BM_PlainLoop(benchmark::State& state)
{
    const std::vector<std::int32_t>& closes = TheMarket().closes;
    const std::size_t count = std::min(closes.size(), static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainLoop(closes, count));
}
BENCHMARK(BM_PlainLoop)->Arg(70)->Arg(kDays)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

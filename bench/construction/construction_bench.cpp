// The construction window's hot path: a four-leg construction valued under
// five scenarios, every curve on the price axis (1001 points) and on a date
// axis of about 200 days, recomputed from scratch as a slider drag does.
// Target: 10 ms for all of it. "of_target" below 1 is in time;
// "of_floor" compares with the same number of bare OptionValue calls.
#include "clock.h"
#include "construction.h"
#include "construction_curves.h"
#include "portfolio.h"
#include "quorin_doc.h"
#include "stock.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr double kTargetSeconds = 0.010;
constexpr int kUnderlying = 25000;  // 250.00: the price axis spans over 100 units, so 1001 points

ZDate Date(int year, int month, int day)
{
    return ZDate().Set(year, month, day, false);
}

struct Market {
    Market()
    {
        static ZManualClock clock(Date(2026, 12, 17).GetTime());
        ZCalendar::UseClock(clock);
        ZCalendar::Init();
        stock = NewStock("AEX");
        stock->hasOptions = 1;
        for (ZDate d = Date(2026, 11, 1); d < Date(2026, 12, 18); d.AddDay())
            stock->SetPriceAt(d, kUnderlying);
        stock->dividends->Add(Date(2027, 4, 20), 80);
        doc.AddStock(stock);
        doc.SelectStock("AEX");
        doc.ResetStockCaches();
        stock->volatilityCache->SetValue(ZCalendar::TodayNumber(), 250000);
    }
    CQuorinDoc doc;
    ZStock* stock = nullptr;
};

// A condor whose far legs expire in July: the date axis runs about 200 days.
struct Condor {
    explicit Condor(Market& market) : construction(&market.doc)
    {
        construction.CheckStock();
        ZPortfolio& portfolio = construction.StartNew(ZCalendar::Today());
        const struct {
            int action;
            int strike;
            int month;
        } legs[] = {{kOpenBuy, 22500, 4}, {kOpenSell, 25000, 4}, {kOpenSell, 27500, 7}, {kOpenBuy, 30000, 7}};
        for (const auto& leg : legs)
            portfolio.AddTransaction(new ZTransaction(ZCalendar::Today(), leg.action, 1, 0, market.stock, 1,
                                                      Date(2027, leg.month, 1), leg.strike, 500));
        construction.SetCostFromCash(ZCalendar::Today());
        for (int i = 0; i < ZConstruction::kScenarioCount; ++i) {
            construction.ShowScenario(i, true);
            ZDate target = Date(2027, 2, 1 + 5 * i);
            ZDate volatilityDate = target;
            construction.SetScenario(i, kUnderlying + 500 * (i - 2), &target, 0.2 + 0.05 * i, &volatilityDate);
        }
    }
    ZConstruction construction;
};

// Seconds of one bare OptionValue call.
double OptionValueSeconds(const Market& market)
{
    const ZOptionSeries series(Date(2027, 4, 1), 25000);
    constexpr int kCalls = 200000;
    std::int64_t sum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCalls; ++i)
        sum += market.doc.OptionValue(kUnderlying + i % 100, &series, ZCalendar::Today(), 0.25, 1,
                                      market.stock->dividends.get());
    benchmark::DoNotOptimize(sum);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kCalls;
}

void BM_ConstructionAllCurves(benchmark::State& state)
{
    Market market;
    Condor condor(market);
    ZConstructionCurves curves;
    std::size_t points = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        points = 0;
        for (const int axis : {ZConstruction::kPriceAxis, ZConstruction::kDateAxis}) {
            condor.construction.SetAxisMode(axis);
            ComputeCurves(condor.construction, curves);
            for (const auto& line : curves.lines)
                points += line.size();
        }
        benchmark::DoNotOptimize(curves);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
    state.counters["points"] = double(points);
    state.counters["of_target"] = seconds / kTargetSeconds;
    state.counters["of_floor"] = seconds / (double(points) * 4 * OptionValueSeconds(market));
}
BENCHMARK(BM_ConstructionAllCurves)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

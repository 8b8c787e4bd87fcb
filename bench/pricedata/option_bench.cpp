// Option valuation on the road of every portfolio, back-test and model:
// OptionValue, OptionPrice, and the implied volatility of a stock with 40
// option series on one day, computed afresh and from its cache.
#include "clock.h"
#include "date.h"
#include "quorin_doc.h"

#include <benchmark/benchmark.h>

namespace {

void InitCalendar()
{
    static ZManualClock clock(ZDate().Set(2026, 12, 17, false).GetTime());
    ZCalendar::UseClock(clock);
    ZCalendar::Init();
}

const ZDate kDay = ZDate().Set(2004, 3, 5, false);

// A stock at 100.00 with 10 strikes in each of two months, calls and puts,
// quoted at a volatility of 25%, and a dividend before the first expiry.
struct OptionMarket {
    OptionMarket()
    {
        InitCalendar();
        stock = NewStock("AEX");
        stock->hasOptions = 1;
        stock->SetPriceAt(kDay, 10000);
        stock->dividends->Add(ZDate().Set(2004, 4, 20, false), 80);
        doc.AddStock(stock);
        for (int month : {6, 9})
            for (int strike = 8000; strike <= 12500; strike += 500)
                for (auto* list : {stock->calls.get(), stock->puts.get()}) {
                    auto* series = new ZOptionSeries(ZDate().Set(2004, month, 1, false), strike);
                    const short isCall = list == stock->calls.get();
                    const int price = doc.OptionValue(10000, series, kDay, 0.25, isCall, stock->dividends.get());
                    series->SetPriceAt(kDay, price);
                    list->Add(series);
                }
        doc.ResetStockCaches();
    }
    CQuorinDoc doc;
    ZStock* stock = nullptr;
};

void BM_OptionValue(benchmark::State& state)
{
    OptionMarket market;
    const ZOptionSeries series(ZDate().Set(2004, 6, 1, false), 10500);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            market.doc.OptionValue(10000, &series, kDay, 0.25, 1, market.stock->dividends.get()));
}
BENCHMARK(BM_OptionValue);

// No quote on the date: the theoretical value from the cached volatility.
void BM_OptionPriceTheoretical(benchmark::State& state)
{
    OptionMarket market;
    const ZOptionSeries series(ZDate().Set(2004, 6, 1, false), 10250);
    short age = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(market.doc.OptionPrice(market.stock, &series, kDay, 0, &age));
}
BENCHMARK(BM_OptionPriceTheoretical);

void BM_ImpliedVolatilityCold(benchmark::State& state)
{
    OptionMarket market;
    for (auto _ : state) {
        market.stock->AttachDocument(&market.doc);
        benchmark::DoNotOptimize(market.stock->GetImpliedVolatility(kDay.GetDayNumber()));
    }
}
BENCHMARK(BM_ImpliedVolatilityCold)->Unit(benchmark::kMicrosecond);

void BM_ImpliedVolatilityCached(benchmark::State& state)
{
    OptionMarket market;
    market.stock->GetImpliedVolatility(kDay.GetDayNumber());
    for (auto _ : state)
        benchmark::DoNotOptimize(market.stock->GetImpliedVolatility(kDay.GetDayNumber()));
}
BENCHMARK(BM_ImpliedVolatilityCached);

} // namespace

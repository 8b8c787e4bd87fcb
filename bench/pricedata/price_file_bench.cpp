// Loading and saving a price file of 100 stocks with 7,500 days each. Items
// processed count stored day values, so the rate shows the time per value.
#include "archive.h"
#include "clock.h"
#include "date.h"
#include "message_box.h"
#include "quorin_doc.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kStocks = 100;
constexpr int kDays = 7500;

void InitCalendar()
{
    // Being static, the clock still exists after this function returns, and its date is set once
    // however often the function runs.
    static ZManualClock clock(ZDate().Set(2026, 12, 17, false).GetTime());
    ZCalendar::UseClock(clock);
    ZCalendar::Init();
}

const std::vector<std::uint8_t>& PriceFileBytes()
{
    // The lambda runs on the first call only. Both benchmarks then share the same bytes, and the
    // returned reference stays valid until the program ends.
    static const std::vector<std::uint8_t> bytes = [] {
        InitCalendar();
        CQuorinDoc doc;
        for (int s = 0; s < kStocks; ++s) {
            ZStock* stock = NewStock("STOCK " + std::to_string(s));
            int stored = 0;
            for (int day = 0; stored < kDays; ++day) {
                // Only trading days advance stored, so each stock ends with exactly kDays values,
                // provided the calendar holds that many trading days. Prices run from 1000 to
                // 5999: stock 3 starts at 1003, then 1010, and wraps to 1001 at stored 714.
                if (ZCalendar::GetDate(day)->IsTradingDay())
                    stock->SetPrice(static_cast<unsigned>(day), 1000 + (stored++ * 7 + s) % 5000);
            }
            doc.AddStock(stock);
        }
        Archive out;
        doc.Serialize(out);
        return out.bytes();
    }();
    return bytes;
}

void BM_PriceFileLoad(benchmark::State& state)
{
    // Fetched before the loop, so building the file is not timed.
    const std::vector<std::uint8_t>& bytes = PriceFileBytes();
    for (auto _ : state) {
        Archive in(bytes);
        CQuorinDoc doc;
        doc.Serialize(in);
        benchmark::DoNotOptimize(doc.GetStockCount());
    }
    // Each pass counts 100 * 7,500 = 750,000 values.
    state.SetItemsProcessed(state.iterations() * kStocks * kDays);
}
BENCHMARK(BM_PriceFileLoad)->Unit(benchmark::kMillisecond);

void BM_PriceFileSave(benchmark::State& state)
{
    CQuorinDoc doc;
    Archive in(PriceFileBytes());
    doc.Serialize(in);
    for (auto _ : state) {
        Archive out;
        doc.Serialize(out);
        benchmark::DoNotOptimize(out.bytes().data());
    }
    state.SetItemsProcessed(state.iterations() * kStocks * kDays);
}
BENCHMARK(BM_PriceFileSave)->Unit(benchmark::kMillisecond);

} // namespace

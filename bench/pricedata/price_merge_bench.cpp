// Merging a downloaded year archive's price file into the sample document, as
// the price download does on the GUI thread between two timer steps; beside
// it the plain load of the same file, and the 100 ms a step may take.
#include "archive.h"
#include "clock.h"
#include "date.h"
#include "quorin_doc.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr double kStepTargetMs = 100.0;

void InitCalendar()
{
    static ZManualClock clock(ZDate().Set(2026, 12, 17, false).GetTime());
    ZCalendar::UseClock(clock);
    ZCalendar::Init();
}

std::unique_ptr<CQuorinDoc> SampleDocument()
{
    auto doc = std::make_unique<CQuorinDoc>();
    Archive in = Archive::fromFile(QUORIN_SAMPLE_PRICES);
    doc->Serialize(in);
    return doc;
}

// A year of closes for every series of the sample, as the server's yearly archive holds them.
const std::string& YearFile()
{
    static const std::string path = [] {
        InitCalendar();
        const std::unique_ptr<CQuorinDoc> sample = SampleDocument();
        CQuorinDoc year;
        ZListIter<ZStock> it(sample->stocks.get());
        int s = 0;
        for (ZStock* source = it.First(); source; source = it.Next(), ++s) {
            ZStock* stock = NewStock(source->name);
            for (ZDate day = ZDate().Set(2025, 1, 2, false); day.Year() == 2025; day.AddDay())
                if (day.IsTradingDay())
                    stock->SetPriceAt(day, 1000 + (day.GetDayNumber() * 7 + s) % 5000);
            year.AddStock(stock);
        }
        Archive out;
        year.Serialize(out);
        const std::string file = (std::filesystem::temp_directory_path() /
                                  ("quorin-merge-bench-" + std::to_string(::getpid()) + ".qrd"))
                                     .string();
        std::FILE* f = std::fopen(file.c_str(), "wb");
        std::fwrite(out.bytes().data(), 1, out.bytes().size(), f);
        std::fclose(f);
        return file;
    }();
    return path;
}

void ReportAgainstTarget(benchmark::State& state, double totalSeconds)
{
    const double perStepMs = totalSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["share_of_100ms_step"] = perStepMs / kStepTargetMs;
}

void BM_PriceMergeYear(benchmark::State& state)
{
    const std::string& file = YearFile();
    const std::unique_ptr<CQuorinDoc> doc = SampleDocument();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(doc->MergePriceFile(file));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ReportAgainstTarget(state, seconds);
}
BENCHMARK(BM_PriceMergeYear)->Unit(benchmark::kMillisecond);

// The same file loaded on its own: what the merge costs beyond reading it.
void BM_PriceMergeYearLoadOnly(benchmark::State& state)
{
    const std::string& file = YearFile();
    for (auto _ : state) {
        Archive in = Archive::fromFile(file);
        CQuorinDoc doc;
        doc.Serialize(in);
        benchmark::DoNotOptimize(doc.GetStockCount());
    }
}
BENCHMARK(BM_PriceMergeYearLoadOnly)->Unit(benchmark::kMillisecond);

} // namespace

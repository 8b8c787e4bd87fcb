// A module's recalculation and advice on the sample prices with the example
// moving-average strategy: a module of 50 stock modules over 10 distinct
// (stock, strategy, schema) triples is recalculated, and the time per triple
// is set against one back-test with its evaluation of the same period,
// measured side by side in the same run. Asking for advice a second time on
// one working date must cost no back-test at all.
#include "clock.h"
#include "message_box.h"
#include "module_doc.h"
#include "profile.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "sample_prices.h"
#include "sy_binding.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace props = module_props;

constexpr int kTriples = 10;
constexpr int kCopies = 5;  // sub-modules that repeat the same ten stock modules
constexpr const char* kPeriod = "10000";

const char* const kStocks[kTriples] = {"ALDERHAVEN", "BRUGWERF", "CORVELDT", "DELTAMARE", "EEMSTAAL",
                                       "FLORIJNBANK", "GOUDVELD", "HAVIKSBERG", "IJSSELGAS", "JOLINGA"};

std::string Descriptor()
{
    return std::string(SY_EXAMPLE_PLUGIN_DIR) + "/ma_crossover.sy|A|Aandelen";
}

struct Sample {
    Sample()
    {
        static ZManualClock clock(ZDate().Set(2026, 12, 17, false).GetTime());
        ZCalendar::UseClock(clock);
        ZCalendar::Init();
        const std::filesystem::path home = std::filesystem::temp_directory_path() / "quorin_module_bench";
        std::filesystem::create_directories(home);
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        WriteProfileString("Data", "Directory", home.c_str());
        WriteProfileString("Strategy", "Loc", SY_EXAMPLE_PLUGIN_DIR);
        end = ZCalendar::Today();
        sample_prices::Build(prices, end);
        GetQuorinDocHost().SetWorkingDate(end);

        doc.SetPriceDocument(&prices);
        ZModule* root = doc.Root();
        for (const auto& child : root->GetChildren())
            if (child->Type() == kStratContainerModule) {
                auto schema = std::make_unique<ZStratModule>();
                schema->SetProperty(props::kName, "S");
                schema->SetProperty(props::kPeriod, kPeriod);
                child->AddChild(std::move(schema));
                break;
            }
        for (int copy = 0; copy < kCopies; ++copy) {
            auto sub = std::make_unique<ZSubModule>();
            sub->SetProperty(props::kName, "Kopie " + std::to_string(copy));
            sub->SetOrAddProperty(props::kStrategy, Descriptor(), kUserAdded);
            sub->SetOrAddProperty(props::kSchema, "S", kUserAdded);
            ZModule* parent = root->AddChild(std::move(sub));
            for (const char* name : kStocks) {
                auto stock = std::make_unique<ZStockModule>();
                stock->SetProperty(props::kName, name);
                stock->SetProperty(props::kStock, name);
                auto* added = static_cast<ZStockModule*>(parent->AddChild(std::move(stock)));
                doc.ResetParameters(*added);
            }
        }
    }

    MessageCapture messages{1};
    CQuorinDoc prices;
    ZDate end;
    ZModuleDoc doc;
};

Sample& TheSample()
{
    static Sample sample;
    return sample;
}

// One back-test with its evaluation of the same period and settings, on
// each of the module's stocks in turn (their prices and dividends differ).
double BacktestSeconds(int rounds)
{
    Sample& sample = TheSample();
    ZSy strategy(&sample.prices, Descriptor());
    sample.doc.ApplySchema(strategy, "S");
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        for (const char* stock : kStocks) {
            strategy.SelectStock(stock, ZDate());
            benchmark::DoNotOptimize(strategy.Recalculate());
        }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / (rounds * kTriples);
}

void BM_BacktestWithEvaluation(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(BacktestSeconds(1));
}
BENCHMARK(BM_BacktestWithEvaluation)->Unit(benchmark::kMicrosecond);

void BM_ModuleRecalculation(benchmark::State& state)
{
    Sample& sample = TheSample();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        sample.doc.Recalculate(sample.doc.Root());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perTriple = seconds / double(state.iterations()) / kTriples;
    state.counters["per_triple_us"] = perTriple * 1e6;
    state.counters["vs_backtest"] = perTriple / BacktestSeconds(20);
}
BENCHMARK(BM_ModuleRecalculation)->Unit(benchmark::kMillisecond);

// The first ask computes every advice; the second on the same date reuses it.
void BM_AdviceAskedTwice(benchmark::State& state)
{
    Sample& sample = TheSample();
    double first = 0;
    double second = 0;
    const auto adviseAll = [&] {
        const auto start = std::chrono::steady_clock::now();
        sample.doc.Root()->SetDate(sample.end);
        for (const auto& sub : sample.doc.Root()->GetChildren())
            for (const auto& child : sub->GetChildren())
                if (child->IsStockModule())
                    sample.doc.ComputeAdvice(static_cast<ZStockModule&>(*child));
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        sample.doc.Root()->SetDate(ZDate());
        first += adviseAll();
        second += adviseAll();
    }
    state.counters["first_ms"] = first / double(state.iterations()) * 1e3;
    state.counters["second_us"] = second / double(state.iterations()) * 1e6;
}
BENCHMARK(BM_AdviceAskedTwice)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The measure walks alone, fed the days of a back-test-like series: 10,000
// calendar days, a position held now and then for a few weeks and nothing
// moving in between. Each criterion day by day and with the still stretches
// as runs, against the performance walk fed day by day.
#include "measure_walk.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace {

// The first day lies well above zero because day numbers also index the trading table, while days
// and runs are indexed by position. The two are not interchangeable.
constexpr unsigned kFirstDay = 1000;
constexpr unsigned kCalendarDays = 10000;

// Built once from a fixed seed and then only read, so each walk in a run sees the same days. The
// constructor fills the trading table and the days in one pass and derives the runs from the
// finished days.
struct Series {
    Series()
    {
        // Sized by day number, with zero for each day not marked below. The last day is 10999, so
        // the table ends with one unmarked entry, 11000.
        trading.resize(kFirstDay + kCalendarDays + 1);
        std::mt19937 random(19);
        const auto uniform = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        std::int64_t capital = 250000, invested = 250000;
        int stretch = uniform(20, 200);
        bool held = false;
        for (unsigned day = kFirstDay; day < kFirstDay + kCalendarDays; ++day) {
            // Five of every seven day numbers trade. Of the numbers 1000 to 10999 that leaves 7143
            // days, the first being 1001, since 1000 % 7 is 6.
            if (day % 7 >= 5)
                continue;
            trading[day] = 1;
            // A stretch counts trading days, not calendar days, because the skipped days never get
            // here. The day that brings it to zero already belongs to the next stretch.
            if (--stretch == 0) {
                held = !held;
                stretch = held ? uniform(10, 60) : uniform(20, 200);
            }
            // The step can be 0, so a held day may also repeat the capital of the day before. The
            // runs therefore go by the capital and not by this flag.
            if (held)
                capital += 10 * uniform(-50, 50);
            days.push_back({day, capital, invested});
        }
        // The still stretches: a capital that stays from one day to the next.
        for (std::size_t i = 0; i < days.size();) {
            // Capitals 100, 100, 130, 150, 150, 150 give the runs {0, 2} and {3, 6}, and position
            // 2 stays a single day. Since invested never changes, an equal capital also means an
            // equal profit, which the performance and evenness walks rely on.
            std::size_t end = i + 1;
            while (end < days.size() && days[end].capital == days[i].capital)
                ++end;
            if (end - i > 1)
                runs.push_back({i, end});
            i = end;
        }
    }
    struct Day {
        unsigned number;
        std::int64_t capital;
        std::int64_t invested;
        std::int64_t Profit() const { return capital - invested; }
    };
    std::vector<Day> days;
    // Positions in days, end exclusive. The runs ascend, do not overlap and hold at least two days
    // each.
    struct Run {
        std::size_t first;
        std::size_t end;
    };
    std::vector<Run> runs;
    std::vector<std::uint8_t> trading;
};

const Series& TheSeries()
{
    static const Series series;
    return series;
}

// Builds a fresh walk on every call, so nothing carries over between repeats and its construction
// is part of the measured time. Any criterion other than 0 or 1 selects the evenness walk.
template <int Criterion>
int WalkDayByDay()
{
    const Series& series = TheSeries();
    if constexpr (Criterion == 0) {
        ZPerformanceWalk walk;
        for (const Series::Day& day : series.days)
            walk.Add(day.Profit());
        return walk.Value();
    } else if constexpr (Criterion == 1) {
        // Declared before the walk that is constructed on it, so that it is also destroyed after
        // it.
        ZDrawdowns drawdowns;
        ZReturnRiskWalk walk(drawdowns);
        for (const Series::Day& day : series.days)
            walk.Add(day.capital, day.invested);
        return walk.Value();
    } else {
        ZEvennessWalk walk;
        for (const Series::Day& day : series.days)
            walk.Add(day.number, day.Profit());
        return walk.Value();
    }
}

// The held stretches day by day, each still one as one run.
template <class Walk, class AddDay, class AddRun>
int WalkRuns(Walk& walk, AddDay addDay, AddRun addRun)
{
    const Series& series = TheSeries();
    std::size_t day = 0;
    for (const Series::Run& run : series.runs) {
        // Stops with day equal to run.first, so the call below starts at the run's first day. With
        // a run {3, 7}, positions 0 to 2 go in singly, 3 to 6 as one run, and day continues at 7.
        for (; day < run.first; ++day)
            addDay(walk, series.days[day]);
        // The last day is passed inclusively and as a calendar number, hence end - 1. Passing end
        // itself would name the first day with another capital.
        addRun(walk, series.days[day], series.days[run.end - 1].number);
        day = run.end;
    }
    // The days after the last run; without this loop a series that ends in movement would lose its
    // tail.
    for (; day < series.days.size(); ++day)
        addDay(walk, series.days[day]);
    return walk.Value();
}

template <int Criterion>
int WalkWithRuns()
{
    // A view of the static series, so it stays valid for the whole walk. The walks get it with
    // each run because a run is given only by its first and last calendar number, and non-trading
    // days lie between them.
    const std::span<const std::uint8_t> trading = TheSeries().trading;
    using Day = Series::Day;
    if constexpr (Criterion == 0) {
        ZPerformanceWalk walk;
        return WalkRuns(
            walk, [](ZPerformanceWalk& w, const Day& d) { w.Add(d.Profit()); },
            [&](ZPerformanceWalk& w, const Day& d, unsigned last) { w.AddRun(d.Profit(), d.number, last, trading); });
    } else if constexpr (Criterion == 1) {
        ZDrawdowns drawdowns;
        ZReturnRiskWalk walk(drawdowns);
        return WalkRuns(
            walk, [](ZReturnRiskWalk& w, const Day& d) { w.Add(d.capital, d.invested); },
            [&](ZReturnRiskWalk& w, const Day& d, unsigned last) {
                w.AddRun(d.capital, d.invested, d.number, last, trading);
            });
    } else {
        ZEvennessWalk walk;
        return WalkRuns(
            walk, [](ZEvennessWalk& w, const Day& d) { w.Add(d.number, d.Profit()); },
            [&](ZEvennessWalk& w, const Day& d, unsigned last) { w.AddRun(d.Profit(), d.number, last, trading); });
    }
}

// The performance walk's seconds day by day: the floor each walk is held to.
double PerformanceSeconds()
{
    // Measured once, on the first call, and shared by all benchmarks of the run, so their ratios
    // have the same denominator.
    static const double seconds = [] {
        constexpr int kRepeats = 2000;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRepeats; ++i)
            benchmark::DoNotOptimize(WalkDayByDay<0>());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRepeats;
    }();
    return seconds;
}

// Args: the criterion.
template <int (*Walk)(), int (*ByDay)()>
void BM_Walk(benchmark::State& state)
{
    TheSeries();  // made before the walks are timed
    // Checked before timing, since a faster walk with another result would be meaningless. A
    // difference is reported as an error and the timed loop is skipped.
    if (Walk() != ByDay())
        state.SkipWithError("the runs give another measure than the days");
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(Walk());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
    state.counters["days"] = double(TheSeries().days.size());
    // For criterion 0 day by day this compares the performance walk with itself, so a value far
    // from 1 shows the noise of the machine.
    state.counters["vs_performance"] = seconds / PerformanceSeconds();
}

} // namespace

BENCHMARK(BM_Walk<WalkDayByDay<0>, WalkDayByDay<0>>)->Name("BM_MeasureWalkDays/criterion:0")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Walk<WalkDayByDay<1>, WalkDayByDay<1>>)->Name("BM_MeasureWalkDays/criterion:1")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Walk<WalkDayByDay<2>, WalkDayByDay<2>>)->Name("BM_MeasureWalkDays/criterion:2")->Unit(benchmark::kMicrosecond);
// The second argument is the day-by-day walk of the same criterion, which the runs must match. The
// two numbers have to be changed together.
BENCHMARK(BM_Walk<WalkWithRuns<0>, WalkDayByDay<0>>)->Name("BM_MeasureWalkRuns/criterion:0")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Walk<WalkWithRuns<1>, WalkDayByDay<1>>)->Name("BM_MeasureWalkRuns/criterion:1")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Walk<WalkWithRuns<2>, WalkDayByDay<2>>)->Name("BM_MeasureWalkRuns/criterion:2")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

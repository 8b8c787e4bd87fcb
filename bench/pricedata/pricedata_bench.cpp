// The innermost operations of back-tests: day numbers of dates, values of day
// series by day number, and loading a series from its stored form.
#include "archive.h"
#include "clock.h"
#include "date.h"
#include "day_series.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void InitCalendar()
{
    static ZManualClock clock(ZDate().Set(2026, 12, 17, false).GetTime());
    ZCalendar::UseClock(clock);
    ZCalendar::Init();
}

// Element i is the date of day number i, non-trading days included. The calendar must be set up
// before the call, since both the count and the dates come from it.
std::vector<ZDate> AllDates()
{
    std::vector<ZDate> dates;
    for (int day = 0; day < ZCalendar::DayCount(); ++day)
        dates.push_back(*ZCalendar::GetDate(day));
    return dates;
}

void BM_GetDayNumber(benchmark::State& state)
{
    InitCalendar();
    const std::vector<ZDate> dates = AllDates();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dates[i].GetDayNumber());
        // Wrapping by comparison keeps a division out of the measured loop.
        if (++i == dates.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetDayNumber);

// Stores 1000 on the first trading day, 1001 on the second and so on, leaving other days unset.
// The loop also stops at the end of the calendar, so the series can hold fewer values than asked
// for.
ZDaySeries TradingDaySeries(int values)
{
    ZDaySeries series;
    int stored = 0;
    for (int day = 0; stored < values && day < ZCalendar::DayCount(); ++day) {
        if (ZCalendar::GetDate(day)->IsTradingDay())
            series.SetValue(day, 1000 + stored++);
    }
    return series;
}

void BM_DaySeriesGetValue(benchmark::State& state)
{
    InitCalendar();
    const ZDaySeries series = TradingDaySeries(10000);
    // The reads cover the whole calendar, so they also hit days for which nothing was stored.
    const unsigned days = static_cast<unsigned>(ZCalendar::DayCount());
    unsigned day = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(series.GetValue(day));
        if (++day == days)
            day = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DaySeriesGetValue);

void BM_DaySeriesGetValueAt(benchmark::State& state)
{
    InitCalendar();
    const ZDaySeries series = TradingDaySeries(10000);
    const std::vector<ZDate> dates = AllDates();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(series.GetValueAt(dates[i]));
        if (++i == dates.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DaySeriesGetValueAt);

// Items processed counts stored values, so the rate shows the time per value
// (including the copy of the file's bytes into the archive).
void BM_DaySeriesLoad10000(benchmark::State& state)
{
    InitCalendar();
    ZDaySeries series = TradingDaySeries(10000);
    Archive stored;
    // A default-constructed archive is written to, while one built from bytes is read from. The
    // same second argument, 8, has to be passed in both directions.
    series.Serialize(stored, 8);
    for (auto _ : state) {
        Archive in(stored.bytes());
        ZDaySeries read;
        read.Serialize(in, 8);
        benchmark::DoNotOptimize(read.GetDayCount());
    }
    // The fixed count holds only if the calendar has at least 10,000 trading days, because a
    // shorter series would make the rate look too high.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_DaySeriesLoad10000);

} // namespace

BENCHMARK_MAIN();

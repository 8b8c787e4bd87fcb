// A strategy for the binder's tests: it reports what it sees of its block in
// its information text and gives signals from the day numbers alone. Built
// with SY_TEST_CRASH_IN_INIT or SY_TEST_HANG_IN_INIT it fails when loaded.
#include "sy_plugin.h"

#include <chrono>
#include <csignal>
#include <map>
#include <string>
#include <thread>

namespace {

// Holds what one block's callers get back by address: the parameter table, the name and the
// information text. The strings live here because a temporary would be gone once the exported
// function returned.
struct State {
    ZStratParam params[2] = {
        {10, 2, 50, 1, 0, "Periode"},
        {5, 1, 21, -1, 1, "Drempel"},
    };
    std::string name;
    std::string information;
    int lastIndex = -1;
    int prepared = 0;
};

// Keyed by the block's address. A std::map leaves its nodes in place when others are added, so
// pointers into a State hold until SyExit erases it.
std::map<const ZSyData*, State> g_states;

std::string entry(const ZSyData* block, int index)
{
    // An empty block gives "-" for both first and last, since count - 1 is then -1.
    if (index < 0 || index >= block->count)
        return "-";
    return std::to_string(block->dayNumbers[index]) + ":" + std::to_string(block->prices[index]);
}

} // namespace

SY_EXPORT void SyInit(ZSyData* block, int16_t* strategyParamCount, ZStratParam** strategyParams,
                      ZSyHandle*)
{
#if defined(SY_TEST_CRASH_IN_INIT)
    std::raise(SIGSEGV);
#elif defined(SY_TEST_HANG_IN_INIT)
    // Sleeping in the loop keeps the hang from using a processor while the loader waits.
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
#endif
    State& state = g_states[block];
    const std::string spec = block->specification ? block->specification : "";
    // A specification "Kort" gives "Test Kort-" followed by the classification; with none the name
    // starts "Test-".
    state.name = "Test" + (spec.empty() ? "" : " " + spec) + "-" + block->classification;
    *strategyParamCount = 2;
    *strategyParams = state.params;
}

SY_EXPORT void SyExit(ZSyData* block)
{
    g_states.erase(block);
}

SY_EXPORT int32_t SySignal(ZSyData* block, int32_t index, ZSyHandle*)
{
    // Recorded before the range check, so SyInformation also shows an index that was refused.
    g_states[block].lastIndex = index;
    if (index < 0 || index >= block->count)
        return ZSIGNAL_NOTHING;
    return block->dayNumbers[index] % 2 == 0 ? ZSIGNAL_BUY_STOCK : ZSIGNAL_SELL_STOCK;
}

// Every fifth priced day of the period, buying and selling in turn; the
// specification "Te veel" claims more signals than there was room for.
SY_EXPORT void SySignals(ZSyData* block, int32_t startDay, int32_t endDay, ZSyIntList* days,
                         ZSyIntList* codes, ZSyHandle*)
{
    int32_t n = 0;
    for (int32_t i = 0; i < block->count && n < days->capacity; ++i) {
        const int32_t day = block->dayNumbers[i];
        // The step of five counts from the start of the series, not from startDay: a period over
        // indices 3 to 11 yields 5 and 10, a buy and then a sell.
        if (day < startDay || day > endDay || i % 5 != 0)
            continue;
        days->data[n] = day;
        codes->data[n] = n % 2 == 0 ? ZSIGNAL_BUY_STOCK : ZSIGNAL_SELL_STOCK;
        ++n;
    }
    const bool overclaim = std::string(block->specification) == "Te veel";
    // Only n entries are written even when more are claimed: with a capacity of 100 the size reads
    // 150.
    days->size = overclaim ? days->capacity + 50 : n;
    codes->size = overclaim ? codes->capacity + 50 : n;
}

#ifndef SY_TEST_WITHOUT_DRAW_CHART
SY_EXPORT int32_t SyDrawChart(ZSyData*, IChartservChart* chart, ZSyHandle*)
{
    return chart ? 2 : 1;
}
#endif

SY_EXPORT const char* SyInformation(ZSyData* block, ZSyHandle*)
{
    State& state = g_states[block];
    state.information = std::string("stock=") + block->stockName +
                        ";count=" + std::to_string(block->count) +
                        ";start=" + std::to_string(block->startIndex) +
                        ";end=" + std::to_string(block->endIndex) +
                        ";days=" + std::to_string(block->days) +
                        ";class=" + block->classification +
                        ";spec=" + block->specification +
                        ";money=" + std::to_string(block->moneyParamCount) +
                        ";params=" + std::to_string(block->strategyParamCount) +
                        ";lastIndex=" + std::to_string(state.lastIndex) +
                        ";prepared=" + std::to_string(state.prepared) +
                        ";first=" + entry(block, 0) +
                        ";last=" + entry(block, block->count - 1);
    // Valid until the next call for this block rewrites the text or SyExit drops it.
    return state.information.c_str();
}

SY_EXPORT int32_t SyPrepare(ZSyData* block)
{
    // Counts up before returning, so the first call gives 1.
    return ++g_states[block].prepared;
}

SY_EXPORT const char* SyName(ZSyData* block)
{
    // SyInit must have run for the block: otherwise the lookup adds a fresh State and the name is
    // empty.
    return g_states[block].name.c_str();
}

#ifndef SY_TEST_WITHOUT_RESERVED
SY_EXPORT void SyReserved(void) {}
#endif

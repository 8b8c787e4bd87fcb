// Breakout: a signal on the day whose close rises above the highest close of
// the days before it, or falls below their lowest close, when the breakout
// goes the other way than the one before. Share
// classifications (A, S) buy and sell shares; option classifications go
// long and short.
#include "signal_lists.h"
#include "sy_plugin.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string>

SY_VERSION_INFO("FileVersion=7.0.0.0\nInternalName=Uitbraak\n");

namespace {

enum { kHigh, kLow };

struct State {
    ZStratParam params[2] = {
        {20, 5, 100, 5, 0, "Periode hoogste koers"},
        {10, 5, 100, 5, 0, "Periode laagste koers"},
    };
    bool options = false;
    std::string name;
    std::string information;
};

std::map<const ZSyData*, State> g_states;

// The highest (or lowest) close of a sliding window of the last `length`
// days before the current one, kept in a monotonic queue of indices.
class Extreme {
public:
    Extreme(const ZSyData* block, int32_t length, bool highest)
        : m_block(block), m_length(length < 1 ? 1 : length), m_highest(highest)
    {
    }

    // True when the window before `index` is full and the close at `index` breaks out of it.
    bool breaksOut(int32_t index) const
    {
        if (index < m_length || m_queue.empty())
            return false;
        const int32_t extreme = m_block->prices[m_queue.front()];
        const int32_t close = m_block->prices[index];
        return m_highest ? close > extreme : close < extreme;
    }

    // Moves the window on by the day at `index`.
    void add(int32_t index)
    {
        const int32_t close = m_block->prices[index];
        while (!m_queue.empty() && (m_highest ? m_block->prices[m_queue.back()] <= close
                                              : m_block->prices[m_queue.back()] >= close))
            m_queue.pop_back();
        m_queue.push_back(index);
        if (m_queue.front() <= index - m_length)
            m_queue.pop_front();
    }

private:
    const ZSyData* m_block;
    int32_t m_length;
    bool m_highest;
    std::deque<int32_t> m_queue;
};

// Calls visit(index, signal) for every change of breakout direction from
// index 0 up to last.
template <typename Visit>
void forEachBreakout(const ZSyData* block, const State& state, int32_t last, Visit visit)
{
    Extreme high(block, state.params[kHigh].value, true);
    Extreme low(block, state.params[kLow].value, false);
    int32_t previous = ZSIGNAL_NOTHING;
    for (int32_t i = 0; i <= last && i < block->count; ++i) {
        int32_t code = ZSIGNAL_NOTHING;
        if (high.breaksOut(i))
            code = state.options ? ZSIGNAL_GO_LONG : ZSIGNAL_BUY_STOCK;
        else if (low.breaksOut(i))
            code = state.options ? ZSIGNAL_GO_SHORT : ZSIGNAL_SELL_STOCK;
        if (code != ZSIGNAL_NOTHING && code != previous) {
            visit(i, code);
            previous = code;
        }
        high.add(i);
        low.add(i);
    }
}

} // namespace

SY_EXPORT void SyInit(ZSyData* block, int16_t* strategyParamCount, ZStratParam** strategyParams,
                      ZSyHandle*)
{
    State& state = g_states[block];
    const char letter = block->classification ? block->classification : 'A';
    state.options = letter != 'A' && letter != 'S';
    state.name = std::string("Uitbraak-") + letter;
    *strategyParamCount = 2;
    *strategyParams = state.params;
}

SY_EXPORT void SyExit(ZSyData* block)
{
    g_states.erase(block);
}

SY_EXPORT int32_t SySignal(ZSyData* block, int32_t index, ZSyHandle*)
{
    int32_t signal = ZSIGNAL_NOTHING;
    if (index >= 0 && index < block->count)
        forEachBreakout(block, g_states[block], index, [&](int32_t i, int32_t code) {
            if (i == index)
                signal = code;
        });
    return signal;
}

SY_EXPORT void SySignals(ZSyData* block, int32_t startDay, int32_t endDay, ZSyIntList* days,
                         ZSyIntList* codes, ZSyHandle*)
{
    SignalLists lists(days, codes);
    // A breakout counts only after one the other way, so the walk starts at
    // the first close; it ends with the period.
    const int32_t last =
        static_cast<int32_t>(std::upper_bound(block->dayNumbers, block->dayNumbers + block->count, endDay) -
                             block->dayNumbers) - 1;
    forEachBreakout(block, g_states[block], last, [&](int32_t i, int32_t code) {
        const int32_t day = block->dayNumbers[i];
        if (day >= startDay && day <= endDay)
            lists.add(day, code);
    });
}

SY_EXPORT int32_t SyDrawChart(ZSyData*, IChartservChart*, ZSyHandle*)
{
    return 0;
}

SY_EXPORT const char* SyInformation(ZSyData* block, ZSyHandle*)
{
    State& state = g_states[block];
    std::string last = "geen";
    forEachBreakout(block, state, block->endIndex, [&](int32_t i, int32_t code) {
        last = std::string(code == ZSIGNAL_BUY_STOCK || code == ZSIGNAL_GO_LONG ? "omhoog" : "omlaag") +
               " op dag " + std::to_string(block->dayNumbers[i]);
    });
    state.information = "Uitbraak boven het hoogste van " + std::to_string(state.params[kHigh].value) +
                        " dagen of onder het laagste van " + std::to_string(state.params[kLow].value) +
                        " dagen.\nLaatste uitbraak: " + last + ".";
    return state.information.c_str();
}

SY_EXPORT int32_t SyPrepare(ZSyData*)
{
    return 0;
}

SY_EXPORT const char* SyName(ZSyData* block)
{
    return g_states[block].name.c_str();
}

SY_EXPORT void SyReserved(void) {}

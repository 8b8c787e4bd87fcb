// Breakout: a signal on the day whose close rises above the highest close of
// the days before it, or falls below their lowest close, when the breakout
// goes the other way than the one before. Share
// classifications (A, S) buy and sell shares; option classifications go
// long and short.
//
// Like the moving-average example, a back-test's signals come from a walk
// over its own period: the last breakout before it is found by looking back
// from its first day, not by walking the whole history.
#include "signal_lists.h"
#include "sy_plugin.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

SY_VERSION_INFO("FileVersion=7.0.0.0\nInternalName=Uitbraak\n");

namespace {

enum { kHigh, kLow };

// On cache lines of its own: the host writes the parameter values at every
// optimisation step, while engines on other threads walk the map below to
// find their own state.
struct alignas(64) State {
    ZStratParam params[2] = {
        {20, 5, 100, 5, 0, "Periode hoogste koers"},
        {10, 5, 100, 5, 0, "Periode laagste koers"},
    };
    bool options = false;
    std::string name;
    std::string information;
};

std::map<const ZSyData*, std::unique_ptr<State>> g_states;

// The block's state, made on first use.
State& stateOf(const ZSyData* block)
{
    std::unique_ptr<State>& state = g_states[block];
    if (!state)
        state = std::make_unique<State>();
    return *state;
}

// The block's state for the signal calls: a lookup that changes nothing, so
// that engines on several threads may ask at once. A block that SyInit never
// saw gets the default parameters.
const State& signalState(const ZSyData* block)
{
    static const State defaults;
    const auto found = g_states.find(block);
    return found != g_states.end() ? *found->second : defaults;
}

// The highest (or lowest) close of a sliding window of the last `length`
// days before the current one, kept in a monotonic queue of indices: the
// front holds the window's extreme, and a close that enters drops the
// closes before it that it beats, since they can never be the extreme again.
template <typename Beats>
class Extreme {
public:
    // For a walk that adds at most `days` days.
    Extreme(const ZSyData* block, int32_t length, int32_t days)
        : m_prices(block->prices), m_length(std::max(1, length)),
          m_queue(std::make_unique_for_overwrite<int32_t[]>(static_cast<std::size_t>(std::max(days, 1))))
    {
    }

    int32_t length() const { return m_length; }

    // True when the window before `index` is full and the close at `index` breaks out of it.
    bool breaksOut(int32_t index) const
    {
        return index >= m_length && m_front < m_back && Beats{}(m_prices[index], m_prices[m_queue[m_front]]);
    }

    // Moves the window on by the day at `index`.
    void add(int32_t index)
    {
        const int32_t close = m_prices[index];
        while (m_back > m_front && !Beats{}(m_prices[m_queue[m_back - 1]], close))
            --m_back;
        m_queue[m_back++] = index;
        if (m_queue[m_front] <= index - m_length)
            ++m_front;
    }

private:
    const int32_t* m_prices;
    int32_t m_length;
    // The queue runs from m_front to m_back; what lies before has left the
    // window. Each day enters once, so the walk's length is room enough.
    std::unique_ptr<int32_t[]> m_queue;
    int32_t m_front = 0;
    int32_t m_back = 0;
};

int32_t upCode(const State& state)
{
    return state.options ? ZSIGNAL_GO_LONG : ZSIGNAL_BUY_STOCK;
}

int32_t downCode(const State& state)
{
    return state.options ? ZSIGNAL_GO_SHORT : ZSIGNAL_SELL_STOCK;
}

// The breakout on the day at `index` alone: upwards when its close lies above
// every close of the full high window before it, else downwards when below
// every close of the full low window, else none. Most days fail each test
// a few closes back.
int32_t breakoutAt(const ZSyData* block, const State& state, int32_t index)
{
    const int32_t* const prices = block->prices;
    const int32_t close = prices[index];
    const int32_t high = std::max(1, state.params[kHigh].value);
    const int32_t low = std::max(1, state.params[kLow].value);
    if (index >= high && std::all_of(prices + index - high, prices + index, [close](int32_t p) { return p < close; }))
        return upCode(state);
    if (index >= low && std::all_of(prices + index - low, prices + index, [close](int32_t p) { return p > close; }))
        return downCode(state);
    return ZSIGNAL_NOTHING;
}

// The direction of the last breakout before `index`, ZSIGNAL_NOTHING when
// there is none: a breakout signals only when it turns the direction, so a
// walk over a period starts from there instead of from the first close. The
// search back ends at that breakout, on moving closes a window or so back.
int32_t breakoutBefore(const ZSyData* block, const State& state, int32_t index)
{
    for (int32_t i = index - 1; i >= 0; --i)
        if (const int32_t code = breakoutAt(block, state, i); code != ZSIGNAL_NOTHING)
            return code;
    return ZSIGNAL_NOTHING;
}

// Calls visit(index, signal) for every change of breakout direction from
// index `from` up to `last`, after a last breakout `previous` before `from`.
template <typename Visit>
void forEachBreakout(const ZSyData* block, const State& state, int32_t from, int32_t last, int32_t previous,
                     Visit visit)
{
    last = std::min(last, block->count - 1);
    Extreme<std::greater<int32_t>> high(block, state.params[kHigh].value, last + 1);
    Extreme<std::less<int32_t>> low(block, state.params[kLow].value, last + 1);
    // The windows start with the days before the walk.
    for (int32_t i = std::max(0, from - high.length()); i < from; ++i)
        high.add(i);
    for (int32_t i = std::max(0, from - low.length()); i < from; ++i)
        low.add(i);
    for (int32_t i = from; i <= last; ++i) {
        int32_t code = ZSIGNAL_NOTHING;
        if (high.breaksOut(i))
            code = upCode(state);
        else if (low.breaksOut(i))
            code = downCode(state);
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
    State& state = stateOf(block);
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
    if (index < 0 || index >= block->count)
        return ZSIGNAL_NOTHING;
    const State& state = signalState(block);
    const int32_t code = breakoutAt(block, state, index);
    if (code == ZSIGNAL_NOTHING || code == breakoutBefore(block, state, index))
        return ZSIGNAL_NOTHING;
    return code;
}

SY_EXPORT void SySignals(ZSyData* block, int32_t startDay, int32_t endDay, ZSyIntList* days,
                         ZSyIntList* codes, ZSyHandle*)
{
    const State& state = signalState(block);
    SignalLists lists(days, codes);
    // The period's days with a close.
    const int32_t* const dayNumbers = block->dayNumbers;
    const int32_t first = static_cast<int32_t>(std::lower_bound(dayNumbers, dayNumbers + block->count, startDay) -
                                               dayNumbers);
    const int32_t last = static_cast<int32_t>(std::upper_bound(dayNumbers, dayNumbers + block->count, endDay) -
                                              dayNumbers) - 1;
    if (first > last)
        return;
    forEachBreakout(block, state, first, last, breakoutBefore(block, state, first),
                    [&](int32_t i, int32_t code) { lists.add(dayNumbers[i], code); });
}

SY_EXPORT int32_t SyDrawChart(ZSyData*, IChartservChart*, ZSyHandle*)
{
    return 0;
}

SY_EXPORT const char* SyInformation(ZSyData* block, ZSyHandle*)
{
    State& state = stateOf(block);
    std::string last = "geen";
    forEachBreakout(block, state, 0, block->endIndex, ZSIGNAL_NOTHING, [&](int32_t i, int32_t code) {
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
    return stateOf(block).name.c_str();
}

SY_EXPORT void SyReserved(void) {}

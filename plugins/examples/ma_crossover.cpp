// Moving-average crossover: a signal on each day on which the short moving
// average of the closes crosses the long one. Upwards buys (shares) or goes
// long (options), downwards sells or goes short.
//
// A model for plug-in writers: the averages are compared in integers (the
// sums cross-multiplied by the lengths, exact where divided doubles could
// round), and a back-test's signals come from their difference kept running
// over its own period, not from the whole history, with one sign test a day.
#include "signal_lists.h"
#include "sy_plugin.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

SY_VERSION_INFO("FileVersion=7.0.0.0\nInternalName=Gemiddelden\nNrSpecs=2\n"
                "Spec0=Aandelen\nSpec1=Opties\n");

namespace {

enum { kShort, kLong };

// On cache lines of its own: the host writes the parameter values at every
// optimisation step, while engines on other threads walk the map below to
// find their own state.
struct alignas(64) State {
    ZStratParam params[2] = {
        {10, 2, 50, 1, 0, "Kort gemiddelde"},
        {40, 5, 200, -5, 0, "Lang gemiddelde"},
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

struct Lengths {
    int32_t shortLength;
    int32_t longLength;
};

Lengths lengths(const State& state)
{
    int32_t shortLength = state.params[kShort].value < 1 ? 1 : state.params[kShort].value;
    int32_t longLength = state.params[kLong].value;
    if (longLength <= shortLength)
        longLength = shortLength + 1;
    return {shortLength, longLength};
}

// The sum of the `length` closes up to and including `index`.
long long sumOf(const ZSyData* block, int32_t index, int32_t length)
{
    long long sum = 0;
    for (int32_t i = index - length + 1; i <= index; ++i)
        sum += block->prices[i];
    return sum;
}

// Has the sign of short average - long average, in integers.
long long spread(long long shortSum, long long longSum, Lengths n)
{
    return shortSum * n.longLength - longSum * n.shortLength;
}

// +1 when the short average crosses above the long one, -1 below, else 0.
int crossing(long long before, long long now)
{
    if (before <= 0 && now > 0)
        return 1;
    if (before >= 0 && now < 0)
        return -1;
    return 0;
}

// The crossing at index, from index longLength on; 0 before.
int crossingAt(const ZSyData* block, Lengths n, int32_t index)
{
    if (index < n.longLength)
        return 0;
    const long long before = spread(sumOf(block, index - 1, n.shortLength), sumOf(block, index - 1, n.longLength), n);
    return crossing(before, spread(sumOf(block, index, n.shortLength), sumOf(block, index, n.longLength), n));
}

// +1 when the short average lies above the long one, -1 below, 0 level.
int sideOf(long long spread)
{
    return (spread > 0) - (spread < 0);
}

// The spread kept day by day: each day one close enters both averages and
// one leaves each, so the spread moves by long length * (in - out of the
// short) - short length * (in - out of the long).
class RunningSpread {
public:
    // The spread at `index`.
    RunningSpread(const ZSyData* block, Lengths n, int32_t index)
        : m_prices(block->prices), m_short(n.shortLength), m_long(n.longLength),
          m_value(spread(sumOf(block, index, n.shortLength), sumOf(block, index, n.longLength), n))
    {
    }

    long long value() const { return m_value; }

    // Moves on to `index`, the day after the current one.
    long long moveTo(int32_t index)
    {
        const long long close = m_prices[index];
        m_value += m_long * (close - m_prices[index - m_short]) - m_short * (close - m_prices[index - m_long]);
        return m_value;
    }

private:
    const int32_t* m_prices;
    long long m_short;
    long long m_long;
    long long m_value;
};

// Moves the spread on from index `i` while `stays(spread)` holds; returns
// the first index at which it does not, or `end`.
template <typename Stays>
int32_t walkWhile(RunningSpread& spread, int32_t i, int32_t end, Stays stays)
{
    for (; i < end; ++i)
        if (!stays(spread.moveTo(i)))
            break;
    return i;
}

// The first index from `i` on at which the spread leaves `side`, or `end`.
// Most days keep their side: a loop of its own per side tests one sign a
// day, and its branch goes the other way only on a change.
int32_t nextChange(RunningSpread& spread, int side, int32_t i, int32_t end)
{
    if (side > 0)
        return walkWhile(spread, i, end, [](long long s) { return s > 0; });
    if (side < 0)
        return walkWhile(spread, i, end, [](long long s) { return s < 0; });
    return walkWhile(spread, i, end, [](long long s) { return s == 0; });
}

int32_t signalFor(const State& state, int direction)
{
    if (direction > 0)
        return state.options ? ZSIGNAL_GO_LONG : ZSIGNAL_BUY_STOCK;
    if (direction < 0)
        return state.options ? ZSIGNAL_GO_SHORT : ZSIGNAL_SELL_STOCK;
    return ZSIGNAL_NOTHING;
}

std::string money(double cents)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", cents / 100.0);
    return text;
}

} // namespace

SY_EXPORT void SyInit(ZSyData* block, int16_t* strategyParamCount, ZStratParam** strategyParams,
                      ZSyHandle*)
{
    State& state = stateOf(block);
    state.options = std::string(block->specification) == "Opties";
    state.name = std::string(state.options ? "Gemiddelden opties" : "Gemiddelden aandelen") +
                 "-" + (block->classification ? block->classification : 'A');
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
    return signalFor(state, crossingAt(block, lengths(state), index));
}

SY_EXPORT void SySignals(ZSyData* block, int32_t startDay, int32_t endDay, ZSyIntList* days,
                         ZSyIntList* codes, ZSyHandle*)
{
    const State& state = signalState(block);
    const Lengths n = lengths(state);
    SignalLists lists(days, codes);
    // The period's days with a close, from the first at which the averages can cross.
    const int32_t* const dayNumbers = block->dayNumbers;
    const int32_t first = static_cast<int32_t>(std::lower_bound(dayNumbers, dayNumbers + block->count, startDay) -
                                               dayNumbers);
    const int32_t end = static_cast<int32_t>(std::upper_bound(dayNumbers, dayNumbers + block->count, endDay) -
                                             dayNumbers);
    const int32_t from = std::max(first, n.longLength);
    if (from >= end)
        return;
    // A crossing is a change of side to above or below; one to level is none.
    RunningSpread running(block, n, from - 1);
    int side = sideOf(running.value());
    for (int32_t i = nextChange(running, side, from, end); i < end && !lists.full();
         i = nextChange(running, side, i + 1, end)) {
        side = sideOf(running.value());
        if (side != 0)
            lists.add(dayNumbers[i], signalFor(state, side));
    }
}

SY_EXPORT int32_t SyDrawChart(ZSyData*, IChartservChart*, ZSyHandle*)
{
    return 0;
}

SY_EXPORT const char* SyInformation(ZSyData* block, ZSyHandle*)
{
    State& state = stateOf(block);
    const Lengths n = lengths(state);
    const int32_t last = block->endIndex;
    if (block->count == 0 || last < n.longLength - 1 || last >= block->count) {
        state.information = "Te weinig koersen voor de gemiddelden van " +
                            std::to_string(n.shortLength) + " en " +
                            std::to_string(n.longLength) + " dagen.";
        return state.information.c_str();
    }
    const double shortAverage = static_cast<double>(sumOf(block, last, n.shortLength)) / n.shortLength;
    const double longAverage = static_cast<double>(sumOf(block, last, n.longLength)) / n.longLength;
    state.information = "Gemiddelde van " + std::to_string(n.shortLength) + " dagen: " +
                        money(shortAverage) + "\nGemiddelde van " + std::to_string(n.longLength) +
                        " dagen: " + money(longAverage) + "\nHet korte gemiddelde ligt " +
                        (shortAverage > longAverage ? "boven" : "onder") + " het lange.";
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

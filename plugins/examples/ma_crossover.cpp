// Moving-average crossover: a signal on each day on which the short moving
// average of the closes crosses the long one. Upwards buys (shares) or goes
// long (options), downwards sells or goes short.
#include "signal_lists.h"
#include "sy_plugin.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

SY_VERSION_INFO("FileVersion=7.0.0.0\nInternalName=Gemiddelden\nNrSpecs=2\n"
                "Spec0=Aandelen\nSpec1=Opties\n");

namespace {

enum { kShort, kLong };

struct State {
    ZStratParam params[2] = {
        {10, 2, 50, 1, 0, "Kort gemiddelde"},
        {40, 5, 200, -5, 0, "Lang gemiddelde"},
    };
    bool options = false;
    std::string name;
    std::string information;
};

std::map<const ZSyData*, State> g_states;

// Moving averages over the block's closes, by running sums.
class Averages {
public:
    explicit Averages(const ZSyData* block) : m_sums(static_cast<std::size_t>(block->count) + 1, 0)
    {
        for (int32_t i = 0; i < block->count; ++i)
            m_sums[static_cast<std::size_t>(i) + 1] = m_sums[static_cast<std::size_t>(i)] + block->prices[i];
    }

    // The mean of the `length` closes up to and including `index`; valid from index length - 1.
    double at(int32_t index, int32_t length) const
    {
        return static_cast<double>(m_sums[static_cast<std::size_t>(index) + 1] -
                                   m_sums[static_cast<std::size_t>(index - length + 1)]) /
               length;
    }

private:
    std::vector<long long> m_sums;
};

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

// +1 when the short average crosses above the long one at index, -1 below, else 0.
int crossing(const Averages& averages, Lengths n, int32_t index)
{
    if (index < n.longLength)
        return 0;
    const double before = averages.at(index - 1, n.shortLength) - averages.at(index - 1, n.longLength);
    const double now = averages.at(index, n.shortLength) - averages.at(index, n.longLength);
    if (before <= 0 && now > 0)
        return 1;
    if (before >= 0 && now < 0)
        return -1;
    return 0;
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
    State& state = g_states[block];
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
    const State& state = g_states[block];
    return signalFor(state, crossing(Averages(block), lengths(state), index));
}

SY_EXPORT void SySignals(ZSyData* block, int32_t startDay, int32_t endDay, ZSyIntList* days,
                         ZSyIntList* codes, ZSyHandle*)
{
    const State& state = g_states[block];
    const Averages averages(block);
    const Lengths n = lengths(state);
    SignalLists lists(days, codes);
    for (int32_t i = 0; i < block->count && !lists.full(); ++i) {
        const int32_t day = block->dayNumbers[i];
        if (day < startDay)
            continue;
        if (day > endDay)
            break;
        if (const int direction = crossing(averages, n, i))
            lists.add(day, signalFor(state, direction));
    }
}

SY_EXPORT int32_t SyDrawChart(ZSyData*, IChartservChart*, ZSyHandle*)
{
    return 0;
}

SY_EXPORT const char* SyInformation(ZSyData* block, ZSyHandle*)
{
    State& state = g_states[block];
    const Lengths n = lengths(state);
    const int32_t last = block->endIndex;
    if (block->count == 0 || last < n.longLength - 1 || last >= block->count) {
        state.information = "Te weinig koersen voor de gemiddelden van " +
                            std::to_string(n.shortLength) + " en " +
                            std::to_string(n.longLength) + " dagen.";
        return state.information.c_str();
    }
    const Averages averages(block);
    const double shortAverage = averages.at(last, n.shortLength);
    const double longAverage = averages.at(last, n.longLength);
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
    return g_states[block].name.c_str();
}

SY_EXPORT void SyReserved(void) {}

// A strategy for the engine's tests whose signals and parameters are written
// in its specification, tokens separated by ';':
//   <day number>=<signal code>             a signal on that day
//   p=<value>,<lower>,<upper>,<step>,<lowest best>   one strategy parameter
// e.g. "40=6;55=7;p=30,10,210,-10,0".
#include "examples/signal_lists.h"
#include "sy_plugin.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// SyInit parses the specification into a state kept per block, and the signal calls then answer
// from its map of day numbers. The parameter table handed to the host lies in that state too, but
// its values have no influence on the signals. SyExit destroys the state, and with it the table
// and the name.
SY_VERSION_INFO("FileVersion=7.0.0.0\nInternalName=Scripted\nNrSpecs=0\n");

namespace {

struct State {
    std::map<int32_t, int32_t> signals;  // day number -> code
    // The host holds a pointer to these elements after SyInit, so the vector must not grow while
    // that table is in use.
    std::vector<ZStratParam> params;
    std::string name;
    int prepared = 0;
};

std::map<const ZSyData*, State> g_states;

// "40=6;p=30,10,210,-10,0" gives code 6 on day 40 and a parameter of value 30, range 10 to 210,
// step -10. A token without '=' is skipped, and a repeated day keeps its last code.
void parse(const std::string& script, State& state)
{
    std::istringstream tokens(script);
    std::string token;
    while (std::getline(tokens, token, ';')) {
        // Tested first, because a parameter token also contains '=' and would otherwise be stored
        // as a signal on day 0.
        if (token.rfind("p=", 0) == 0) {
            ZStratParam p{0, 0, 0, 0, 0, "P"};
            // %d writes a full int, too wide for the int16_t field, hence the detour. Fields
            // missing from the token stay 0.
            int lowestBest = 0;
            std::sscanf(token.c_str() + 2, "%d,%d,%d,%d,%d", &p.value, &p.lower, &p.upper, &p.step, &lowestBest);
            p.lowestBest = static_cast<int16_t>(lowestBest);
            p.name = state.params.empty() ? "P1" : "P2";
            state.params.push_back(p);
        } else if (const std::size_t at = token.find('='); at != std::string::npos) {
            state.signals[std::atoi(token.substr(0, at).c_str())] = std::atoi(token.c_str() + at + 1);
        }
    }
}

} // namespace

SY_EXPORT void SyInit(ZSyData* block, int16_t* strategyParamCount, ZStratParam** strategyParams, ZSyHandle*)
{
    State& state = g_states[block];
    parse(block->specification ? block->specification : "", state);
    state.name = std::string("Script-") + block->classification;
    *strategyParamCount = static_cast<int16_t>(state.params.size());
    *strategyParams = state.params.empty() ? nullptr : state.params.data();
}

SY_EXPORT void SyExit(ZSyData* block)
{
    g_states.erase(block);
}

SY_EXPORT int32_t SySignal(ZSyData* block, int32_t index, ZSyHandle*)
{
    // An index equal to count stands for a day without a price.
    if (index < 0 || index >= block->count)
        return ZSIGNAL_NOTHING;
    const State& state = g_states[block];
    const auto it = state.signals.find(block->dayNumbers[index]);
    return it == state.signals.end() ? ZSIGNAL_NOTHING : it->second;
}

SY_EXPORT void SySignals(ZSyData* block, int32_t startDay, int32_t endDay, ZSyIntList* days, ZSyIntList* codes,
                         ZSyHandle*)
{
    SignalLists lists(days, codes);
    // The map runs in ascending day order, which the contract asks of the list; both bounds are
    // inclusive.
    for (const auto& [day, code] : g_states[block].signals)
        if (day >= startDay && day <= endDay)
            lists.add(day, code);
}

SY_EXPORT int32_t SyDrawChart(ZSyData*, IChartservChart*, ZSyHandle*)
{
    return 0;
}

SY_EXPORT const char* SyInformation(ZSyData*, ZSyHandle*)
{
    return "";
}

SY_EXPORT int32_t SyPrepare(ZSyData* block)
{
    // Returns how often it was called for this block, 1 the first time.
    return ++g_states[block].prepared;
}

SY_EXPORT const char* SyName(ZSyData* block)
{
    return g_states[block].name.c_str();
}

SY_EXPORT void SyReserved(void) {}

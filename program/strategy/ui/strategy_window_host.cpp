/*
 * Keeps the one host that the strategy windows ask for, falling back to a built-in default while
 * none is installed.
 */
#include "strategy_window_host.h"

#include "message_box.h"

namespace {
ZStrategyWindowHost g_defaultHost;
ZStrategyWindowHost* g_host = nullptr;
}  // namespace

void ZStrategyWindowHost::ShowHelpText(const std::string& text, int)
{
    // Passed through "%s" so that a percent sign in the text prints as itself.
    Alert("%s", text.c_str());
}

ZStrategyWindowHost* SetStrategyWindowHost(ZStrategyWindowHost* host)
{
    ZStrategyWindowHost* previous = g_host;
    g_host = host;
    return previous;
}

ZStrategyWindowHost& GetStrategyWindowHost()
{
    return g_host ? *g_host : g_defaultHost;
}

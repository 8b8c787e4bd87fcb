#include "strategy_host.h"

namespace {
ZStrategyHost g_defaultHost;
ZStrategyHost* g_host = nullptr;
} // namespace

ZStrategyHost* SetStrategyHost(ZStrategyHost* host)
{
    ZStrategyHost* previous = g_host;
    g_host = host;
    return previous;
}

ZStrategyHost& GetStrategyHost()
{
    return g_host ? *g_host : g_defaultHost;
}

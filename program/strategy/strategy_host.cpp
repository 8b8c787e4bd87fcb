/*
 * Keeps the one installed strategy host, falling back on a default object when there is none, and
 * supplies the default data path and stock chooser.
 */
#include "strategy_host.h"

#include "profile.h"
#include "stock_chooser.h"

#include <cstdlib>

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

std::string ZStrategyHost::GetDataPath(const std::string& name)
{
    // A set folder wins over HOME, and the current folder comes last. "/data" and "/data/" both
    // give "/data/name".
    std::string folder = GetProfileString("Data", "Directory", "");
    if (folder.empty()) {
        const char* home = std::getenv("HOME");
        folder = home ? home : ".";
    }
    if (!folder.ends_with('/'))
        folder += '/';
    return folder + name;
}

std::string ZStrategyHost::ChooseStock(CQuorinDoc* document)
{
    return ::ChooseStock(document);
}

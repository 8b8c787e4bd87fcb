#include "pf_doc_host.h"

namespace {

PfDocHost& DefaultHost()
{
    static PfDocHost host;
    return host;
}

PfDocHost* g_host = nullptr;

}  // namespace

PfDocHost* SetPfDocHost(PfDocHost* host)
{
    PfDocHost* previous = g_host;
    g_host = host;
    return previous;
}

PfDocHost& GetPfDocHost()
{
    return g_host ? *g_host : DefaultHost();
}

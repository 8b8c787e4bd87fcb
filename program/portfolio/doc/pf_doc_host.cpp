/*
 * Keeps one host pointer for the whole program and falls back to a built-in default while that
 * pointer is null, so GetPfDocHost yields a host at any time.
 */
#include "pf_doc_host.h"

#include "message_box.h"
#include "message_text.h"
#include "quorin_doc.h"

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

CQuorinDoc* ChooseBindingPriceDocument()
{
    PfDocHost& host = GetPfDocHost();
    const std::vector<CQuorinDoc*> open = host.OpenPriceDocuments();
    if (open.empty()) {
        Alert("%s", MessageText(res_ids::IDS_PF_LOAD_PRICES_FIRST).c_str());
        return nullptr;
    }
    CQuorinDoc* chosen = open.size() == 1 ? open.front() : host.ChoosePriceDocument(open);
    // Runs for a sole open document as well as for a chosen one; a cancelled choice resets
    // nothing.
    if (chosen)
        chosen->ResetStockCaches();
    return chosen;
}

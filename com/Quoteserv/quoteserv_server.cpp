// The quote download component server: its class table and the four entry points.
#include "co_quotefetch.h"
#include "com_server.h"
#include "message_box_ui.h"
#include "quote_texts.h"
#include "version_block.h"

QUORIN_VERSION_BLOCK("FileVersion=4.1.0.0\nTitle=Quoteserv\nInternalName=Quoteserv\n"
                     "LegalCopyright=Copyright (C) Vendrel\n");

namespace {

// The component's application object: its built-in Dutch texts, and real
// message boxes until its host hands it its own.
std::unique_ptr<ZComponentApp> makeApp(ZComModule& module)
{
    return std::make_unique<ZComponentApp>(module, quoteserv::quoteservBuiltinResources(), &ShowQtMessageBox);
}

constexpr ZComClassInfo kClasses[] = {
    {CLSID_Quoteserv, kQuoteservProgId, "Quoteserv Component - Quoteserv", ZClassFactory::Create<CoQuotefetch>},
};
constinit ZComServer g_server(kClasses, nullptr, &makeApp);

} // namespace

QUORIN_COMPONENT_SERVER(g_server)

// The quote download component server: its class table and the four entry points.
#include "co_quotefetch.h"
#include "com_server.h"
#include "component_app_qt.h"
#include "quote_texts.h"
#include "version_block.h"

QUORIN_VERSION_BLOCK("FileVersion=4.1.0.0\nTitle=Quoteserv\nInternalName=Quoteserv\n"
                     "LegalCopyright=Copyright (C) Vendrel\n");

namespace {

constexpr ZComClassInfo kClasses[] = {
    {CLSID_Quoteserv, kQuoteservProgId, "Quoteserv Component - Quoteserv", ZClassFactory::Create<CoQuotefetch>},
};
constinit ZComServer g_server(kClasses, nullptr, &MakeQtComponentApp<quoteserv::quoteservBuiltinResources>);

} // namespace

QUORIN_COMPONENT_SERVER(g_server)

// The print component server: its class table and the four entry points.
#include "co_print.h"
#include "com_server.h"
#include "component_app_qt.h"
#include "print_texts.h"
#include "version_block.h"

QUORIN_VERSION_BLOCK("FileVersion=1.0.0.0\nTitle=Printserv\nInternalName=Printserv\n"
                     "LegalCopyright=Copyright (C) Vendrel\n");

namespace {

constexpr ZComClassInfo kClasses[] = {
    {CLSID_Printserv, "Vendrel.Printserv", "Printserv Component - Printserv", ZClassFactory::Create<CoPrint>},
};
constinit ZComServer g_server(kClasses, nullptr, &MakeQtComponentApp<printserv::printservBuiltinResources>);

} // namespace

QUORIN_COMPONENT_SERVER(g_server)

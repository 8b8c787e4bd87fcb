// The print component server: its class table and the four entry points.
#include "co_print.h"
#include "com_server.h"
#include "message_box_ui.h"
#include "print_texts.h"
#include "version_block.h"

QUORIN_VERSION_BLOCK("FileVersion=1.0.0.0\nTitle=Printserv\nInternalName=Printserv\n"
                     "LegalCopyright=Copyright (C) Vendrel\n");

namespace {

// The component's application object: its built-in Dutch texts, and real
// message boxes until its host hands it its own.
std::unique_ptr<ZComponentApp> makeApp(ZComModule& module)
{
    return std::make_unique<ZComponentApp>(module, printserv::printservBuiltinResources(), &ShowQtMessageBox);
}

constexpr ZComClassInfo kClasses[] = {
    {CLSID_Printserv, "Vendrel.Printserv", "Printserv Component - Printserv", ZClassFactory::Create<CoPrint>},
};
constinit ZComServer g_server(kClasses, nullptr, &makeApp);

} // namespace

QUORIN_COMPONENT_SERVER(g_server)

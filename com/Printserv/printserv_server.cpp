// The print component server: its module record, application object, class
// table and the four entry points.
#include "co_print.h"
#include "com_server.h"
#include "print_texts.h"
#include "version_block.h"

QUORIN_VERSION_BLOCK("FileVersion=1.0.0.0\nTitle=Printserv\nInternalName=Printserv\n"
                     "LegalCopyright=Copyright (C) Vendrel\n");

namespace {

// The component's application object, with its built-in Dutch texts; its
// real message boxes are installed by the first Print.
class CPrintservApp final : public ZComponentApp {
public:
    explicit CPrintservApp(ZComModule& module) : ZComponentApp(module, printserv::printservBuiltinResources()) {}
};

ZComModule g_module;
CPrintservApp g_app(g_module);

const ZComClassInfo kClasses[] = {
    {CLSID_Printserv, "Vendrel.Printserv", "Printserv Component - Printserv", ZClassFactory::Create<CoPrint>},
};

} // namespace

QUORIN_COM_SERVER(g_module, kClasses)

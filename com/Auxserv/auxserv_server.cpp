// The shared dialogs component server: its module record, application
// object, class table and the four entry points.
#include "aux_texts.h"
#include "co_about.h"
#include "co_aux_ui.h"
#include "co_progress.h"
#include "com_server.h"
#include "message_box_ui.h"
#include "version_block.h"

QUORIN_VERSION_BLOCK("FileVersion=1.0.0.0\nTitle=Auxserv\nInternalName=Auxserv\n"
                     "LegalCopyright=Copyright (C) Vendrel\n");

namespace {

// The component's application object: its built-in Dutch texts, and real
// message boxes for its few reports until its host hands it its own.
std::unique_ptr<ZComponentApp> makeApp(ZComModule& module)
{
    return std::make_unique<ZComponentApp>(module, auxserv::auxservBuiltinResources(), &ShowQtMessageBox);
}

constexpr ZComClassInfo kClasses[] = {
    {CLSID_ComAbout, "Vendrel.ComAbout", "ComAbout Component - Auxserv", ZClassFactory::Create<CoAbout>},
    {CLSID_ComProgress, "Vendrel.ComProgress", "ComProgress Component - Auxserv", ZClassFactory::Create<CoProgress>},
    {CLSID_AuxservUi, "Vendrel.AuxservUi", "AuxservUi Component - Auxserv", ZClassFactory::Create<CoAuxUi>},
};
constinit ZComServer g_server(kClasses, nullptr, &makeApp);

} // namespace

QUORIN_COMPONENT_SERVER(g_server)

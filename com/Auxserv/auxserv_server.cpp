// The shared dialogs component server: its module record, application
// object, class table and the four entry points.
#include "aux_texts.h"
#include "co_about.h"
#include "co_aux_ui.h"
#include "co_progress.h"
#include "com_server.h"
#include "component_app_qt.h"
#include "version_block.h"

QUORIN_VERSION_BLOCK("FileVersion=1.0.0.0\nTitle=Auxserv\nInternalName=Auxserv\n"
                     "LegalCopyright=Copyright (C) Vendrel\n");

namespace {

constexpr ZComClassInfo kClasses[] = {
    {CLSID_ComAbout, "Vendrel.ComAbout", "ComAbout Component - Auxserv", ZClassFactory::Create<CoAbout>},
    {CLSID_ComProgress, "Vendrel.ComProgress", "ComProgress Component - Auxserv", ZClassFactory::Create<CoProgress>},
    {CLSID_AuxservUi, "Vendrel.AuxservUi", "AuxservUi Component - Auxserv", ZClassFactory::Create<CoAuxUi>},
};
constinit ZComServer g_server(kClasses, nullptr, &MakeQtComponentApp<auxserv::auxservBuiltinResources>);

} // namespace

QUORIN_COMPONENT_SERVER(g_server)

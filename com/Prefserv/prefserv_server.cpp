// The settings component server: its class table and the four entry points.
#include "co_settings.h"
#include "com_server.h"
#include "component_app_qt.h"
#include "pref_texts.h"

namespace {

constexpr ZComClassInfo kClasses[] = {
    {CLSID_Prefserv, "Vendrel.Prefserv", "Prefserv Component - Prefserv",
     ZClassFactory::Create<prefserv::CoSettings>},
};
constinit ZComServer g_server(kClasses, nullptr, &MakeQtComponentApp<prefserv::prefservBuiltinResources>);

} // namespace

QUORIN_COMPONENT_SERVER(g_server)

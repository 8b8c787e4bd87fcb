// The settings component server: its class table and the four entry points.
#include "co_settings.h"
#include "com_server.h"
#include "message_box_ui.h"
#include "pref_texts.h"

namespace {

// The component's application object: its built-in Dutch texts, and real
// message boxes for its few reports until its host hands it its own.
std::unique_ptr<ZComponentApp> makeApp(ZComModule& module)
{
    return std::make_unique<ZComponentApp>(module, prefserv::prefservBuiltinResources(), &ShowQtMessageBox);
}

constexpr ZComClassInfo kClasses[] = {
    {CLSID_Prefserv, "Vendrel.Prefserv", "Prefserv Component - Prefserv",
     ZClassFactory::Create<prefserv::CoSettings>},
};
constinit ZComServer g_server(kClasses, nullptr, &makeApp);

} // namespace

QUORIN_COMPONENT_SERVER(g_server)

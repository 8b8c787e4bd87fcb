// The settings component server: its module record, application object,
// class table and the four entry points.
#include "co_settings.h"
#include "com_server.h"
#include "message_box_ui.h"
#include "pref_texts.h"

namespace {

// The component's application object: its built-in Dutch texts, and real
// message boxes for its few reports.
class CPrefservApp final : public ZComponentApp {
public:
    explicit CPrefservApp(ZComModule& module) : ZComponentApp(module, prefserv::prefservBuiltinResources())
    {
        InstallQtMessageBoxes();
    }
};

ZComModule g_module;
CPrefservApp g_app(g_module);

const ZComClassInfo kClasses[] = {
    {CLSID_Prefserv, "Vendrel.Prefserv", "Prefserv Component - Prefserv",
     ZClassFactory::Create<prefserv::CoSettings>},
};

} // namespace

QUORIN_COM_SERVER(g_module, kClasses)

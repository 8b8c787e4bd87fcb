#pragma once
// The application object of a component with windows: its built-in Dutch
// texts, and real message boxes for its reports until its host hands it its
// own. A server names it as its AppMaker:
//
//   constinit ZComServer g_server(kClasses, nullptr, &MakeQtComponentApp<builtinResources>);
#include "com_application.h"
#include "message_box_ui.h"

#include <memory>

template <const ResourceTable& (*BuiltinResources)()>
std::unique_ptr<ZComponentApp> MakeQtComponentApp(ZComModule& module)
{
    return std::make_unique<ZComponentApp>(module, BuiltinResources(), &ShowQtMessageBox);
}

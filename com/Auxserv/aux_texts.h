#pragma once
// The shared dialogs component's texts: Dutch built in, replaced by the
// English resource module while English is the component's language.
#include "aux_text_ids.h"
#include "resource_table.h"

#include <QString>

namespace auxserv {

// The component's built-in (Dutch) resources.
const ResourceTable& auxservBuiltinResources();

// The text with that number through the one text lookup (LoadResString): the
// component's current resources, its built-in Dutch ones or the English
// module after a switch; empty when they lack it.
QString auxText(int id);

// The same with its "%1" filled in.
QString auxTextArg(int id, const QString& value);

} // namespace auxserv

#pragma once
// The print component's texts: Dutch built in, replaced by the English
// resource module while English is the component's language.
#include "print_text_ids.h"
#include "resource_table.h"

#include <QString>

namespace printserv {

// The component's built-in (Dutch) resources.
const ResourceTable& printservBuiltinResources();

// The text with that number through the one text lookup (LoadResString): the
// component's current resources, its built-in Dutch ones or the English
// module after a switch; empty when they lack it.
QString printText(int id);

} // namespace printserv

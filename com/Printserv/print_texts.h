#pragma once
// The print component's texts: Dutch built in, replaced by the English
// resource module while English is the component's language.
#include "print_text_ids.h"
#include "resource_table.h"

#include <QString>

namespace printserv {

const ResourceTable& printservBuiltinResources();

// The text with that number from the current resource module, else the
// built-in Dutch text; empty when neither has it.
QString printText(int id);

} // namespace printserv

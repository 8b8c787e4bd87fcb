#pragma once
// The settings component's texts: Dutch built in, replaced by the English
// resource module while English is the component's language.
#include "pref_text_ids.h"
#include "resource_table.h"

#include <QString>

namespace prefserv {

const ResourceTable& prefservBuiltinResources();

// The text with that number from the current resource module, else the
// built-in Dutch text; empty when neither has it.
QString prefText(int id);

} // namespace prefserv

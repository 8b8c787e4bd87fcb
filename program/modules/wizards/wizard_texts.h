#pragma once
// The texts of the module dialogs' pages, from the one text lookup.
#include "module_text.h"

#include <QString>

inline QString ModuleQText(unsigned id)
{
    return QString::fromStdString(ModuleText(id));
}

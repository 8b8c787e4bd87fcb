#pragma once
// A text of the resource tables as the windows show it.
#include "resource_module.h"

#include <QString>

inline QString ResText(unsigned id)
{
    return QString::fromStdString(LoadResString(id));
}

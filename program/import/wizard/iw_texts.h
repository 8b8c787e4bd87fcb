#pragma once
// The texts of the wizard's definition pages and the import dialogs, from
// the one text lookup, and the naming of their controls.
#include "import_files.h"
#include "message_text.h"
#include "res_text.h"
#include "resource_module.h"
#include "resource_table.h"
#include "strings_import_pages.h"

#include <QString>

#include <initializer_list>
#include <string_view>

inline std::string ResMessage(unsigned id, std::initializer_list<std::string_view> args = {})
{
    return FormatResourceMessage(LoadResString(id), args);
}

// A message of the wizard's pages and dialogs.
inline QString MessageQText(unsigned id, std::initializer_list<std::string_view> args = {})
{
    return QString::fromStdString(MessageText(id, args));
}

// An import type as the user reads it: the marker of an unrecognised file in
// the current language.
inline std::string TypeText(const std::string& type)
{
    return type == kUnknownType ? MessageText(res_ids::IDS_IW_UNKNOWN_TYPE) : type;
}

// A control's name "ctl_<id>", as tests and screen readers find it.
inline QString ControlName(unsigned id)
{
    return QStringLiteral("ctl_%1").arg(id);
}

template <class Widget>
Widget* NamedControl(Widget* widget, unsigned id)
{
    widget->setObjectName(ControlName(id));
    return widget;
}

#pragma once
// The texts of the module dialogs' pages, from the one text lookup.
#include "module_text.h"

#include <QLabel>
#include <QString>

inline QString ModuleQText(unsigned id)
{
    return QString::fromStdString(ModuleText(id));
}

// A page's explanation, wrapped to the page's width.
inline QLabel* WrappedLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

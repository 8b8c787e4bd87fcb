#pragma once
// A dialog's text numbers as the components' text tables hold them (int):
// template x 1000 the caption, + control id a control's text, + 900 + n the
// n-th unnumbered label.
#include "resource_table.h"

constexpr int templateText(int templateId, int controlId)
{
    return static_cast<int>(DialogTextId(static_cast<unsigned>(templateId), static_cast<unsigned>(controlId)));
}
constexpr int templateCaption(int templateId)
{
    return static_cast<int>(DialogCaptionId(static_cast<unsigned>(templateId)));
}
constexpr int templateLabel(int templateId, int n)
{
    return static_cast<int>(DialogLabelId(static_cast<unsigned>(templateId), static_cast<unsigned>(n)));
}

#include "connection_aux_text.h"

#include <QCoreApplication>

bool PostAuxText(HWND window, const char* text)
{
    if (!window)
        return false;
    QCoreApplication::postEvent(window, new ZAuxTextEvent(text ? text : ""));
    return true;
}

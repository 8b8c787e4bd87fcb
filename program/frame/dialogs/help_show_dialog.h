#pragma once
// ZHelpShow: a text that explains why something cannot start, with a Help
// button for the help at its context.
#include "dialog.h"

#include <string>

class ZHelpShow : public ZDialog {
    Q_OBJECT
public:
    ZHelpShow(const std::string& text, int helpId, QWidget* parent = nullptr);
};

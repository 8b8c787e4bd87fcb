#pragma once
// ZOptReady: the notice that closes an unattended optimisation, after a beep.
#include "dialog.h"

class ZOptReady : public ZDialog {
    Q_OBJECT
public:
    explicit ZOptReady(QWidget* owner);

    // Beeps, then shows the notice until it is closed.
    static void Show(QWidget* owner);
    // Beeps, then shows this notice until it is closed.
    void Ring();
};

#pragma once
// The controls of the item editors. Tab and Shift+Tab do not move the focus
// through Qt's own chain: each control reports them to its editor
// (WM_ITEMNEXT / WM_ITEMPREV with its control id), which moves the focus
// inside itself or hands it to the settings dialog. A push button that holds
// the focus is drawn as the default button.
#include <QObject>

class QWidget;

namespace prefserv {

class ZItemControlFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Makes control the item control numbered id: names it "ctl_<id>",
// reports its Tab keys to the editor that holds it and, for a
// push button, draws it as default while it has the focus.
void attachItemControl(QWidget* control, int id);

// The control's id as attachItemControl gave it, or 0.
int itemControlId(const QWidget* control);

} // namespace prefserv

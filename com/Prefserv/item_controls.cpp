/*
 * Turns Tab keys into messages for the editors. attachItemControl marks a widget with its number
 * and installs one shared event filter on it; the filter then posts WM_ITEMNEXT or WM_ITEMPREV
 * with that number to the enclosing ZItemEditor. The numbers also give the object names by which
 * ZItemEditor::control finds a widget.
 */
#include "item_controls.h"

#include "item_events.h"
#include "item_editor.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace prefserv {
namespace {

const char* const kIdProperty = "itemControlId";

ZItemControlFilter& sharedFilter()
{
    static ZItemControlFilter filter;
    return filter;
}

// The item control that a widget reports for: itself, or the combo box whose
// line edit it is.
QWidget* reportingControl(QWidget* widget)
{
    while (widget && !widget->property(kIdProperty).isValid())
        widget = widget->parentWidget();
    return widget;
}

// The editor that a control belongs to, also through a group box.
ZItemEditor* editorOf(QWidget* control)
{
    QWidget* widget = control->parentWidget();
    while (widget && !qobject_cast<ZItemEditor*>(widget))
        widget = widget->parentWidget();
    return qobject_cast<ZItemEditor*>(widget);
}

} // namespace

bool ZItemControlFilter::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ControlModifier);
        const bool backTab = key->key() == Qt::Key_Backtab
            || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (!tab && !backTab)
            return false;
        QWidget* control = reportingControl(widget);
        if (!control)
            return false;
        // backTab is asked first, since Tab with Shift sets both flags. The true below keeps the
        // key from Qt, which would otherwise move the focus through its own chain as well.
        postItemMessage(editorOf(control), backTab ? WM_ITEMPREV : WM_ITEMNEXT, itemControlId(control));
        return true;
    }
    return false;
}

void attachItemControl(QWidget* control, int id)
{
    control->setObjectName(QStringLiteral("ctl_%1").arg(id));
    control->setProperty(kIdProperty, id);
    control->installEventFilter(&sharedFilter());
    // An editable combo box leaves typing to its line edit, so that needs the filter too. Make a
    // combo editable before attaching it, as lineEdit() is null until then.
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(&sharedFilter());
}

int itemControlId(const QWidget* control)
{
    return control ? control->property(kIdProperty).toInt() : 0;
}

} // namespace prefserv

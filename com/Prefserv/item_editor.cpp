/*
 * Gives the editors their shared handling of focus messages. event() unpacks each message into a
 * virtual method, which moves the focus inside the editor or posts the request on to the parent
 * widget, with the item's id in place of the control's.
 */
#include "item_editor.h"

#include <QLineEdit>

namespace prefserv {

ZItemEditor::ZItemEditor(int itemId, QWidget* parent) : QWidget(parent), m_itemId(itemId) {}

void ZItemEditor::TabNext(int)
{
    postToDialog(WM_ITEMNEXT, m_itemId);
}

void ZItemEditor::TabPrev(int)
{
    postToDialog(WM_ITEMPREV, m_itemId);
}

// A skipped editor passes the request on in the direction it came from, forward here and backward
// in OnFocusLast; with the directions mixed up the focus would bounce back to where it came from.
void ZItemEditor::OnFocusFirst()
{
    QWidget* first = IsSkipped() ? nullptr : firstControl();
    if (first)
        focusControl(first);
    else
        postToDialog(WM_ITEMNEXT, m_itemId);
}

void ZItemEditor::OnFocusLast()
{
    QWidget* last = IsSkipped() ? nullptr : lastControl();
    if (last)
        focusControl(last);
    else
        postToDialog(WM_ITEMPREV, m_itemId);
}

QWidget* ZItemEditor::control(int id) const
{
    return findChild<QWidget*>(QStringLiteral("ctl_%1").arg(id));
}

void ZItemEditor::focusControl(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
    control->setFocus(Qt::TabFocusReason);
}

void ZItemEditor::postToDialog(ItemMessage message, int wParam) const
{
    postItemMessage(parentWidget(), message, wParam);
}

void ZItemEditor::postChanged() const
{
    // Unlike the focus messages this one carries the offset: item 12 is reported as 5712.
    postToDialog(WM_ITEMCHANGED, kItemMessageBase + m_itemId);
}

bool ZItemEditor::event(QEvent* event)
{
    switch (ZItemEvent::messageOf(event)) {
    case WM_ITEMNEXT:
        TabNext(static_cast<ZItemEvent*>(event)->wParam());
        return true;
    case WM_ITEMPREV:
        TabPrev(static_cast<ZItemEvent*>(event)->wParam());
        return true;
    case WM_FOCUSFIRST:
        OnFocusFirst();
        return true;
    case WM_FOCUSLAST:
        OnFocusLast();
        return true;
    case WM_ITEMENABLE:
        OnItemEnable(static_cast<ZItemEvent*>(event)->wParam() != 0);
        return true;
    default:
        // Whatever is not handled above must reach QWidget, which paints, resizes and takes keys
        // through this same method.
        return QWidget::event(event);
    }
}

} // namespace prefserv

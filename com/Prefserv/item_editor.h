#pragma once
// ZItemEditor: the base of the item editors, the small child windows that show
// one setting each on the shown page of the settings dialog. An editor shows
// and returns its value as text, takes the focus on its first or last control
// when the settings dialog asks, and hands the focus back when Tab leaves it.
#include "item_events.h"

#include <QWidget>

namespace prefserv {

class ZItemEditor : public QWidget {
    Q_OBJECT
public:
    ZItemEditor(int itemId, QWidget* parent);

    int itemId() const { return m_itemId; }

    virtual void SetText(const QString& text) = 0;
    virtual QString GetText() = 0;

    // Tab (Shift+Tab) in the control fromId. The base hands the focus to the
    // settings dialog; editors with several controls move it inside first.
    virtual void TabNext(int fromId);
    virtual void TabPrev(int fromId);

    // Hidden or disabled editors pass focus requests on.
    bool IsSkipped() const { return isHidden() || !isEnabled(); }
    // Whether a focus request would stay here: not skipped, with a control to focus.
    bool TakesFocus() { return !IsSkipped() && firstControl(); }

protected:
    // The controls that take the focus entering forward and backward; null
    // when the editor has none.
    virtual QWidget* firstControl() = 0;
    virtual QWidget* lastControl() { return firstControl(); }
    virtual void OnFocusFirst();
    virtual void OnFocusLast();
    // WM_ITEMENABLE; most editors leave it to the window's own enabling.
    virtual void OnItemEnable(bool) {}

    // The control numbered id, or null.
    QWidget* control(int id) const;
    // Focuses the control; an edit field gets its whole text selected.
    static void focusControl(QWidget* control);
    void postToDialog(ItemMessage message, int wParam) const;
    void postChanged() const;

    bool event(QEvent* event) override;

private:
    int m_itemId;
};

} // namespace prefserv

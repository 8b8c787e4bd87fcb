#pragma once
// The messages between the settings dialog, its items and their editors, as
// Qt events numbered like the window messages they stand for (WM_USER + 4750
// to WM_USER + 4757). Each carries one number: an item id, 5700 + an item id,
// a control id or an enabled flag, as the message says.
#include <QCoreApplication>
#include <QEvent>

namespace prefserv {

enum ItemMessage : int {
    WM_ITEMCHANGED = 0x168E,  // editor -> dialog: 5700 + item id; the value changed
    WM_ITEMENABLE = 0x168F,   // item -> editor: 1 enabled, 0 disabled
    WM_ITEMNEXT = 0x1690,     // control -> editor: control id; editor -> dialog: item id (Tab)
    WM_ITEMPREV = 0x1691,     // the same for Shift+Tab
    WM_FOCUSFIRST = 0x1692,   // dialog -> editor: take the focus on the first control
    WM_FOCUSLAST = 0x1693,    // dialog -> editor: take the focus on the last control
    WM_PAGEDEFAULTS = 0x1694, // default pane -> dialog: show the page's defaults
    WM_ITEMDEFAULT = 0x1695,  // editor -> dialog, sent: 5700 + item id; show its default
};

// The offset of item ids in WM_ITEMCHANGED and WM_ITEMDEFAULT.
inline constexpr int kItemMessageBase = 5700;

class ZItemEvent : public QEvent {
public:
    ZItemEvent(ItemMessage message, int wParam)
        : QEvent(static_cast<QEvent::Type>(int{QEvent::User} + int{message})), m_wParam(wParam)
    {
    }

    ItemMessage message() const { return static_cast<ItemMessage>(type() - QEvent::User); }
    int wParam() const { return m_wParam; }

    // The message of an event, or 0 when it is none of ours.
    static int messageOf(const QEvent* event)
    {
        const int number = event->type() - QEvent::User;
        return number >= WM_ITEMCHANGED && number <= WM_ITEMDEFAULT ? number : 0;
    }

private:
    int m_wParam;
};

inline void postItemMessage(QObject* target, ItemMessage message, int wParam)
{
    if (target)
        QCoreApplication::postEvent(target, new ZItemEvent(message, wParam));
}

inline void sendItemMessage(QObject* target, ItemMessage message, int wParam)
{
    if (target) {
        ZItemEvent event(message, wParam);
        QCoreApplication::sendEvent(target, &event);
    }
}

} // namespace prefserv

#include "connection_aux_text.h"

#include <QCoreApplication>
#include <QThread>

#include <mutex>
#include <unordered_set>

namespace {

// The windows that accept texts. Posting happens under the lock and a window
// leaves under it as it is destroyed, so no text is posted to a window that
// is going: its QObject destructor drops what was posted before it left.
class AcceptingWindows {
public:
    void add(QObject* window)
    {
        std::lock_guard lock(m_mutex);
        if (!m_windows.insert(window).second)
            return;
        QObject::connect(window, &QObject::destroyed, [this, window] {
            std::lock_guard lock(m_mutex);
            m_windows.erase(window);
        });
    }

    bool post(QObject* window, const char* text)
    {
        std::lock_guard lock(m_mutex);
        if (!m_windows.contains(window))
            return false;
        QCoreApplication::postEvent(window, new ZAuxTextEvent(text ? text : ""));
        return true;
    }

private:
    std::mutex m_mutex;
    std::unordered_set<QObject*> m_windows;
};

// Never destroyed: a window may go after the program's statics are gone.
AcceptingWindows& acceptingWindows()
{
    static auto* windows = new AcceptingWindows;
    return *windows;
}

} // namespace

QEvent::Type ZAuxTextEvent::Type()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType(WM_AUXTEXT));
    return type;
}

void AcceptAuxText(QObject* window)
{
    if (!window)
        return;
    Q_ASSERT(window->thread() == QThread::currentThread());
    acceptingWindows().add(window);
}

bool PostAuxText(HWND window, const char* text)
{
    return window && acceptingWindows().post(window, text);
}

/*
 * Routes every message box through one process-wide handler slot guarded by a mutex.
 * SetMessageBoxHandler swaps the slot's content and returns what was in it, so a temporary owner
 * can put the old handler back later. DeferredAlerts relies on that: its lambda keeps Alerts and
 * passes questions to the handler it displaced, until Release restores that one.
 */
#include "message_seam.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace {

// Constant-initialised: a component's set-up may install its handler before
// this file's dynamic initialisers have run.
constinit std::mutex g_mutex;

// Made on first use, for the same reason, and never destroyed: a
// component's set-up object may give its handler back during exit.
MessageBoxHandler& currentHandler()
{
    static auto* handler = new MessageBoxHandler;
    return *handler;
}

} // namespace

int StderrMessageBoxHandler(MessageBoxKind kind, const std::string& caption, const std::string& text)
{
    std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str());
    switch (kind) {
    case MessageBoxKind::YesNo:
        std::fputs("(answered No: no message box handler)\n", stderr);
        return kAnswerNo;
    case MessageBoxKind::YesNoCancel:
        std::fputs("(answered Cancel: no message box handler)\n", stderr);
        return kAnswerCancel;
    case MessageBoxKind::Alert:
        break;
    }
    return kAnswerNo;
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard lock(g_mutex);
    std::swap(currentHandler(), handler);
    return handler;
}

int ShowMessageBox(MessageBoxKind kind, const std::string& caption, const std::string& text)
{
    // The handler is copied under the lock and called after it, so a handler may itself show a box
    // or swap handlers; g_mutex is not recursive and would deadlock.
    MessageBoxHandler handler;
    {
        std::lock_guard lock(g_mutex);
        handler = currentHandler();
    }
    return handler ? handler(kind, caption, text) : StderrMessageBoxHandler(kind, caption, text);
}

DeferredAlerts::DeferredAlerts()
{
    m_previous = SetMessageBoxHandler([this](MessageBoxKind kind, const std::string& caption, const std::string& text) {
        if (kind == MessageBoxKind::Alert) {
            std::lock_guard lock(m_mutex);
            m_kept.push_back({caption, text});
            return kAnswerNo;
        }
        return m_previous ? m_previous(kind, caption, text) : StderrMessageBoxHandler(kind, caption, text);
    });
}

std::vector<DeferredAlerts::Kept> DeferredAlerts::Release()
{
    // The destructor calls Release again. Without m_active that second call would install the
    // moved-from m_previous over whatever handler is current by then.
    if (m_active) {
        SetMessageBoxHandler(std::move(m_previous));
        m_active = false;
    }
    std::lock_guard lock(m_mutex);
    return std::exchange(m_kept, {});
}

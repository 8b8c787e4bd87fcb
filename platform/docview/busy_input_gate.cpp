/*
 * Swallows user input aimed at windows that were already there when long work began. Install()
 * makes one application-wide event filter and ties it to BusyWork: the first level fills the list
 * of held windows and installs the filter, the end of the last level takes both away. An event is
 * dropped when its widget's top-level window is in that list, so a window made later stays usable.
 */
#include "busy_input_gate.h"

#include "busy_work.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

bool isUserInput(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
        return true;
    case QEvent::Close:
        // Only the user's close request; the program may still close a window.
        return event->spontaneous();
    default:
        return false;
    }
}

class Gate : public QObject {
public:
    void close()
    {
        m_held.clear();
        // Hidden top-level widgets are listed too, so one that is shown again during the work
        // stays blocked.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (!window->property(BusyInputGate::kTakesInputWhileBusy).toBool())
                m_held.emplace_back(window);
        qApp->installEventFilter(this);
    }

    void open()
    {
        qApp->removeEventFilter(this);
        m_held.clear();
    }

    bool holds(const QWidget* widget) const
    {
        if (!widget)
            return false;
        const QWidget* window = widget->window();
        // A QPointer turns null when its window is destroyed, so a stale entry matches nothing.
        return std::any_of(m_held.begin(), m_held.end(), [&](const QPointer<QWidget>& held) { return held == window; });
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        // The widget test comes first because it makes the static_cast valid; events for other
        // objects pass through.
        if (!target->isWidgetType() || !isUserInput(event) || !holds(static_cast<QWidget*>(target)))
            return false;
        event->ignore();
        return true;
    }

private:
    std::vector<QPointer<QWidget>> m_held;
};

Gate* g_gate = nullptr;

}  // namespace

void BusyInputGate::Install()
{
    if (g_gate || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // Owned by the application, so it goes with it.
    g_gate = new Gate;
    g_gate->setParent(qApp);
    // The BusyWork listener is not removed, so it relies on this null to skip a gate that is gone.
    QObject::connect(g_gate, &QObject::destroyed, [] { g_gate = nullptr; });
    BusyWork::AddListener([](bool busy) {
        if (!g_gate)
            return;
        if (busy)
            g_gate->close();
        else
            g_gate->open();
    });
}

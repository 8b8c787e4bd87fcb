/*
 * Runs at most one pending task per id, either on Qt timers or on a virtual clock that moves only
 * when RunNext runs a task. The Qt version keeps one timer per id and reuses it; the manual one
 * searches its map for the earliest task.
 */
#include "one_shot_scheduler.h"

#include <QTimer>

#include <algorithm>

// Defined here, where QTimer is complete, because destroying the unique_ptrs in the map needs the
// full type.
ZQtScheduler::ZQtScheduler() = default;
ZQtScheduler::~ZQtScheduler() = default;

void ZQtScheduler::Schedule(int id, std::chrono::milliseconds delay, std::function<void()> task)
{
    std::unique_ptr<QTimer>& timer = m_timers[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
    }
    // Without this the replaced task would run as well.
    timer->disconnect();
    // The task may schedule this id again, which replaces the connection; keep it alive meanwhile.
    QObject::connect(timer.get(), &QTimer::timeout, [task = std::move(task)] {
        const std::function<void()> run = task;
        run();
    });
    timer->start(delay);
}

void ZQtScheduler::Cancel(int id)
{
    if (const auto it = m_timers.find(id); it != m_timers.end())
        it->second->stop();
}

void ZManualScheduler::Schedule(int id, std::chrono::milliseconds delay, std::function<void()> task)
{
    m_pending[id] = Pending{m_now + delay, m_order++, std::move(task)};
}

void ZManualScheduler::Cancel(int id)
{
    m_pending.erase(id);
}

ZManualScheduler::PendingMap::const_iterator ZManualScheduler::Next() const
{
    return std::min_element(m_pending.begin(), m_pending.end(), [](const auto& a, const auto& b) {
        return a.second.due != b.second.due ? a.second.due < b.second.due : a.second.order < b.second.order;
    });
}

std::optional<std::chrono::milliseconds> ZManualScheduler::NextDue() const
{
    if (m_pending.empty())
        return std::nullopt;
    return Next()->second.due;
}

bool ZManualScheduler::RunNext()
{
    if (m_pending.empty())
        return false;
    const auto next = Next();
    // Keeps the clock from going back after a negative delay.
    m_now = std::max(m_now, next->second.due);
    std::function<void()> task = std::move(m_pending.at(next->first).task);
    // Erased before it runs, so a task can schedule its own id again without losing the new entry.
    m_pending.erase(next);
    task();
    return true;
}

int ZManualScheduler::RunAll(int limit)
{
    int ran = 0;
    while (ran < limit && RunNext())
        ++ran;
    return ran;
}

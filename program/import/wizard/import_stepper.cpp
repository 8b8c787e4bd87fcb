/*
 * Keeps one pending action per owner and id in a map, and runs it when a Qt single-shot timer or
 * Pump calls Fire. Kill and restart do not cancel the Qt timer; they drop or replace the map
 * entry. A timer that comes late then finds no entry, or one with another serial, and does
 * nothing.
 */
#include "import_stepper.h"

#include <QTimer>

#include <algorithm>

void ZStepper::Start(const QObject* owner, int id, int milliseconds, std::function<void()> action)
{
    const Key key{owner, id};
    const std::uint64_t serial = m_nextSerial++;
    m_pending[key] = Pending{serial, std::move(action)};
    QTimer::singleShot(milliseconds, this, [this, key, serial] { Fire(key, serial); });
}

void ZStepper::Kill(const QObject* owner, int id)
{
    m_pending.erase(Key{owner, id});
}

void ZStepper::KillAll(const QObject* owner)
{
    for (auto it = m_pending.begin(); it != m_pending.end();)
        it = it->first.first == owner ? m_pending.erase(it) : std::next(it);
}

void ZStepper::Fire(const Key& key, std::uint64_t serial)
{
    const auto it = m_pending.find(key);
    if (it == m_pending.end() || it->second.serial != serial)
        return;  // killed or started again since
    // One-shot: the timer is gone before its action runs, so the action may start it again.
    std::function<void()> action = std::move(it->second.action);
    m_pending.erase(it);
    action();
}

int ZStepper::Pump(int limit)
{
    int fired = 0;
    // Goes by serial and ignores the delays; limit ends the loop when actions keep starting
    // timers.
    while (!m_pending.empty() && fired < limit) {
        auto first = std::min_element(m_pending.begin(), m_pending.end(), [](const auto& a, const auto& b) {
            return a.second.serial < b.second.serial;
        });
        Fire(first->first, first->second.serial);
        ++fired;
    }
    return fired;
}

/*
 * Supplies wall time and keeps one reusable single-shot QTimer per id.
 */
#include "quote_clock.h"

#include <QTimer>

namespace quoteserv {

// Defined here, where QTimer is a complete type: destroying the map of unique_ptr needs it, and
// the header only declares the class.
ZSystemClock::ZSystemClock() = default;
ZSystemClock::~ZSystemClock() = default;

std::time_t ZSystemClock::Now() const
{
    return std::time(nullptr);
}

void ZSystemClock::SetTimer(int id, int ms, std::function<void()> fire)
{
    auto& timer = m_timers[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
    }
    // Drops the callback of the previous SetTimer, which would otherwise run along with the new
    // one.
    timer->disconnect();
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), std::move(fire));
    timer->start(ms);
}

void ZSystemClock::KillTimer(int id)
{
    if (const auto it = m_timers.find(id); it != m_timers.end())
        it->second->stop();
}

} // namespace quoteserv

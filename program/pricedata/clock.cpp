/*
 * Supplies the time and timed waits, from the machine or from a clock moved by hand. With the
 * manual clock, a wait registers its event and sleeps on it; MoveTo changes the time and pokes the
 * registered events, so that each wait tests its deadline again.
 */
#include "clock.h"

#include "event.h"

#include <algorithm>

ZSystemClock& ZSystemClock::Instance()
{
    // Never destroyed: threads may still wait on it while the process exits.
    static ZSystemClock* const clock = new ZSystemClock;
    return *clock;
}

std::time_t ZSystemClock::Now() const
{
    return std::time(nullptr);
}

bool ZSystemClock::WaitFor(ZEvent& event, std::chrono::milliseconds timeout)
{
    return event.WaitFor(timeout);
}

ZManualClock::ZManualClock(std::time_t start) : m_nowMs(std::int64_t(start) * 1000) {}

std::time_t ZManualClock::Now() const
{
    return static_cast<std::time_t>(m_nowMs.load() / 1000);
}

bool ZManualClock::WaitFor(ZEvent& event, std::chrono::milliseconds timeout)
{
    std::int64_t deadline;
    {
        // Deadline and registration share one lock, so a move comes either before both or after
        // both. At 1000000 ms, a timeout of 500 gives deadline 1000500.
        std::lock_guard lock(m_mutex);
        deadline = m_nowMs.load() + timeout.count();
        m_waiters.push_back(&event);
        m_requested.push_back(timeout);
    }
    m_waitBegun.notify_all();

    // The deadline test reads only the atomic time, never this clock's lock:
    // MoveTo takes this clock's lock and then the event's.
    const bool set = event.WaitUntil([&] { return m_nowMs.load() >= deadline; });

    std::lock_guard lock(m_mutex);
    m_waiters.erase(std::find(m_waiters.begin(), m_waiters.end(), &event));
    return set;
}

void ZManualClock::Advance(std::chrono::milliseconds by)
{
    MoveTo(m_nowMs.load() + by.count());
}

void ZManualClock::SetNow(std::time_t now)
{
    MoveTo(std::int64_t(now) * 1000);
}

void ZManualClock::MoveTo(std::int64_t nowMs)
{
    std::lock_guard lock(m_mutex);
    // Stored before the pokes, so that a woken wait sees the new time.
    m_nowMs.store(nowMs);
    for (ZEvent* waiter : m_waiters)
        waiter->Poke();
}

std::vector<std::chrono::milliseconds> ZManualClock::AwaitWaits(std::size_t count)
{
    std::unique_lock lock(m_mutex);
    // After ten seconds fewer than count may be returned.
    m_waitBegun.wait_for(lock, std::chrono::seconds(10), [&] { return m_requested.size() >= count; });
    return m_requested;
}

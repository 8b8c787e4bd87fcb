/*
 * A flag guarded by a mutex carries the signal, so a Set made before anyone waits is kept until
 * one wait consumes it.
 */
#include "event.h"

void ZEvent::Set()
{
    {
        std::lock_guard lock(m_mutex);
        m_set = true;
    }
    m_changed.notify_one();
}

bool ZEvent::WaitFor(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    if (!m_changed.wait_for(lock, timeout, [this] { return m_set; }))
        return false;
    m_set = false;
    return true;
}

void ZEvent::Poke()
{
    std::lock_guard lock(m_mutex);
    m_changed.notify_all();
}

#pragma once
// An auto-reset event between threads of this process: Set wakes one waiter,
// which consumes the signal.
#include <chrono>
#include <condition_variable>
#include <mutex>

class ZEvent {
public:
    void Set();

    // Waits until the event is set (true) or the timeout has run out on the
    // steady clock (false).
    bool WaitFor(std::chrono::milliseconds timeout);

    // Waits until the event is set (true) or expired() holds (false). expired()
    // is checked at the start and after every Poke, under the event's lock, so
    // a Poke that follows a change of what it reads is never missed.
    template <class Expired>
    bool WaitUntil(Expired expired)
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (m_set) {
                m_set = false;
                return true;
            }
            if (expired())
                return false;
            m_changed.wait(lock);
        }
    }

    // Wakes the waiters so that they check their condition again.
    void Poke();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_set = false;
};

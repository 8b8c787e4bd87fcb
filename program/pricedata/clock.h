#pragma once
// The one source of "now" for the calendar, and of the timed waits that depend
// on it, so that tests can fix the time and drive the midnight rollover.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <vector>

class ZEvent;

class ZClock {
public:
    virtual ~ZClock() = default;
    virtual std::time_t Now() const = 0;
    // Waits until the event is set (true) or this clock has moved on by the
    // timeout (false).
    virtual bool WaitFor(ZEvent& event, std::chrono::milliseconds timeout) = 0;
};

// The machine's clock.
class ZSystemClock final : public ZClock {
public:
    static ZSystemClock& Instance();
    std::time_t Now() const override;
    bool WaitFor(ZEvent& event, std::chrono::milliseconds timeout) override;
};

// A clock that stands still until it is moved; waits end when it has been
// moved past their deadline.
class ZManualClock final : public ZClock {
public:
    explicit ZManualClock(std::time_t start);

    std::time_t Now() const override;
    bool WaitFor(ZEvent& event, std::chrono::milliseconds timeout) override;

    void Advance(std::chrono::milliseconds by);
    void SetNow(std::time_t now);

    // Blocks (up to a few seconds of real time) until at least count waits have
    // begun; returns the timeouts of all waits begun so far.
    std::vector<std::chrono::milliseconds> AwaitWaits(std::size_t count);

private:
    void MoveTo(std::int64_t nowMs);

    std::atomic<std::int64_t> m_nowMs;
    std::mutex m_mutex;
    std::condition_variable m_waitBegun;
    std::vector<ZEvent*> m_waiters;
    std::vector<std::chrono::milliseconds> m_requested;
};

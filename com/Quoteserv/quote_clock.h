#pragma once
// The clock of a fetch: the time of day that names the dated folders and the
// one-shot timers that drive the walk. Tests put a clock of their own in its
// place and move time by hand.
#include <ctime>
#include <functional>
#include <map>
#include <memory>

class QTimer;

namespace quoteserv {

class ZQuoteClock {
public:
    virtual ~ZQuoteClock() = default;
    virtual std::time_t Now() const = 0;
    // A one-shot timer: fire runs once after ms, unless the timer is killed
    // or set again first.
    virtual void SetTimer(int id, int ms, std::function<void()> fire) = 0;
    virtual void KillTimer(int id) = 0;
};

// Wall time and Qt timers on the calling thread's event loop.
class ZSystemClock final : public ZQuoteClock {
public:
    ZSystemClock();
    ~ZSystemClock() override;
    std::time_t Now() const override;
    void SetTimer(int id, int ms, std::function<void()> fire) override;
    void KillTimer(int id) override;

private:
    std::map<int, std::unique_ptr<QTimer>> m_timers;
};

} // namespace quoteserv

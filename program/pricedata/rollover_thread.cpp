#include "rollover_thread.h"

#include "clock.h"
#include "named_event.h"

namespace {

int LocalHour(std::time_t t)
{
    std::tm local{};
    return localtime_r(&t, &local) ? local.tm_hour : 0;
}

} // namespace

ZRolloverThread::ZRolloverThread(ZClock& clock, std::unique_ptr<ZNamedEvent> event, Publish publish)
    : m_clock(clock), m_event(std::move(event)), m_publish(std::move(publish)), m_thread([this] { Run(); })
{
}

ZRolloverThread::~ZRolloverThread()
{
    m_event->Event().Set();
    m_thread.join();
}

const std::string& ZRolloverThread::EventName() const
{
    return m_event->Name();
}

void ZRolloverThread::Run()
{
    for (;;) {
        const int hour = LocalHour(m_clock.Now());
        if (m_clock.WaitFor(m_event->Event(), std::chrono::hours(24 - hour)))
            return;
        // Today is read back from the clock rather than stepped by one day, so
        // a wait that ends a little early or late (the clock was set, the
        // machine slept) never leaves today a day off.
        m_publish(ZDate().SetTime(m_clock.Now()));
    }
}

#pragma once
// The thread that moves today on after midnight: it sleeps until the first
// hour after midnight, publishes the new date, and sleeps again, until its
// event is set.
#include "date.h"

#include <functional>
#include <memory>
#include <thread>

class ZClock;
class ZNamedEvent;

class ZRolloverThread {
public:
    using Publish = std::function<void(ZDate today)>;

    ZRolloverThread(ZClock& clock, std::unique_ptr<ZNamedEvent> event, Publish publish);
    // Sets the event and waits for the thread to end.
    ~ZRolloverThread();
    ZRolloverThread(const ZRolloverThread&) = delete;
    ZRolloverThread& operator=(const ZRolloverThread&) = delete;

    const std::string& EventName() const;

private:
    void Run();

    ZClock& m_clock;
    std::unique_ptr<ZNamedEvent> m_event;
    Publish m_publish;
    std::thread m_thread;
};

#pragma once
// One level of the application's progress window for as long as the object
// lives: the level ends, and the windows take input again, also when the work
// in between returns early or throws. Host is any host with BeginProgress,
// StepProgress and EndProgress.
#include <cstddef>
#include <string>

template <class Host>
class ZProgressLevel {
public:
    ZProgressLevel(Host& host, const std::string& text) : m_host(host) { m_host.BeginProgress(text); }
    ~ZProgressLevel() { m_host.EndProgress(); }
    ZProgressLevel(const ZProgressLevel&) = delete;
    ZProgressLevel& operator=(const ZProgressLevel&) = delete;

    // True when the user asked to stop.
    bool Step(std::size_t position, std::size_t length) { return m_host.StepProgress(position, length); }

private:
    Host& m_host;
};

template <class Host>
ZProgressLevel(Host&, const std::string&) -> ZProgressLevel<Host>;

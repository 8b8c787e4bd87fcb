#pragma once
// Peers of the component's window tests: a clock whose time moves only when
// the test says, and a real HTTP server on 127.0.0.1 serving a folder.
#include "quote_clock.h"

#include <QProcess>

#include <functional>
#include <map>
#include <string>

namespace quoteserv_test {

class FakeClock final : public quoteserv::ZQuoteClock {
public:
    explicit FakeClock(std::time_t now) : m_now(now * 1000) {}
    std::time_t Now() const override { return static_cast<std::time_t>(m_now / 1000); }
    void SetTimer(int id, int ms, std::function<void()> fire) override { m_timers[id] = {m_now + ms, std::move(fire)}; }
    void KillTimer(int id) override { m_timers.erase(id); }
    // Moves time on by ms, firing every timer that falls due on the way, in order.
    void Advance(long long ms);
    bool Pending(int id) const { return m_timers.count(id) != 0; }

private:
    struct Timer {
        long long due;
        std::function<void()> fire;
    };
    long long m_now; // milliseconds
    std::map<int, Timer> m_timers;
};

// python3 -m http.server on a free port of 127.0.0.1, serving folder.
class HttpServer {
public:
    explicit HttpServer(const std::string& folder);
    ~HttpServer();
    std::string Url(const std::string& path) const;
    bool Started() const { return m_port > 0; }

private:
    QProcess m_process;
    int m_port = 0;
};

} // namespace quoteserv_test

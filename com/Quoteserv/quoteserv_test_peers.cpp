#include "quoteserv_test_peers.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

namespace quoteserv_test {

void FakeClock::Advance(long long ms)
{
    const long long end = m_now + ms;
    for (;;) {
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
            if (it->second.due <= end && (next == m_timers.end() || it->second.due < next->second.due))
                next = it;
        if (next == m_timers.end())
            break;
        // Time stands at the moment the timer falls due while it fires, so a timer set by the
        // callback counts from there and still runs in this call if it is due by end.
        m_now = next->second.due;
        auto fire = std::move(next->second.fire);
        // Removed before firing, so that the callback can set the same number again without losing
        // the new timer.
        m_timers.erase(next);
        fire();
    }
    m_now = end;
}

HttpServer::HttpServer(const std::string& folder)
{
    m_process.setProgram(QStringLiteral("python3"));
    m_process.setArguments({QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                            QStringLiteral("0"), QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                            QStringLiteral("--directory"), QString::fromStdString(folder)});
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start();
    const QRegularExpression port(QStringLiteral("port (\\d+)"));
    QByteArray output;
    // A busy machine may take a while to start Python.
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
        if (!m_process.waitForReadyRead(1000))
            continue;
        output += m_process.readAll();
        if (const auto match = port.match(QString::fromUtf8(output)); match.hasMatch()) {
            m_port = match.captured(1).toInt();
            break;
        }
    }
}

HttpServer::~HttpServer()
{
    m_process.kill();
    m_process.waitForFinished(2000);
}

std::string HttpServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/" + path;
}

} // namespace quoteserv_test

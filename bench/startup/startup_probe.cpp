// Preloaded into a program under measurement (LD_PRELOAD) so that the program
// itself carries nothing for it: once the program has painted a widget of the
// class STARTUP_PROBE_CLASS (or a widget inside one), the probe writes the
// monotonic clock and the process's CPU time so far, both in nanoseconds, to
// the file descriptor STARTUP_PROBE_FD.
// The timestamp is taken when the event loop comes round again, so the whole
// paint pass and its flush are inside it.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

class FirstPaintProbe : public QObject {
public:
    FirstPaintProbe(QByteArray className, int fd) : m_className(std::move(className)), m_fd(fd) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && insideTarget(watched)) {
            m_seen = true;
            QMetaObject::invokeMethod(this, [this] { report(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool insideTarget(const QObject* object) const
    {
        for (; object; object = object->parent()) {
            if (object->inherits(m_className.constData()))
                return true;
        }
        return false;
    }

    void report() const
    {
        const std::string line =
            std::to_string(nanoseconds(CLOCK_MONOTONIC)) + ' ' + std::to_string(nanoseconds(CLOCK_PROCESS_CPUTIME_ID)) + '\n';
        [[maybe_unused]] const ssize_t written = write(m_fd, line.data(), line.size());
    }

    static std::int64_t nanoseconds(clockid_t clock)
    {
        timespec now{};
        clock_gettime(clock, &now);
        return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
    }

    QByteArray m_className;
    int m_fd;
    bool m_seen = false;
};

void installProbe()
{
    const char* className = std::getenv("STARTUP_PROBE_CLASS");
    const char* fdText = std::getenv("STARTUP_PROBE_FD");
    if (!className || !fdText)
        return;
    const int fd = std::atoi(fdText);
    // Processes the program starts in turn are not measured.
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    auto* probe = new FirstPaintProbe(className, fd);
    unsetenv("LD_PRELOAD");
    unsetenv("STARTUP_PROBE_CLASS");
    unsetenv("STARTUP_PROBE_FD");
    probe->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(probe);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)

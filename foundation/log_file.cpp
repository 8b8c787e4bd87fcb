/*
 * Appends time-stamped lines to a log file that several threads or processes may share. Each line
 * is written under an exclusive file lock, and a failed open or lock is retried after a short
 * pause. Log formats the text and picks the path and time, then chooses by thread who does the
 * waiting.
 */
#include "log_file.h"

#include "text_format.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstdarg>
#include <ctime>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Ten tries with a pause after each failure make a writer sleep about 100 ms before it gives up.
constexpr int kOpenTries = 10;
constexpr auto kRetryPause = std::chrono::milliseconds(10);

// An open descriptor holding the file's exclusive lock, or -1.
int openLocked(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    // LOCK_NB makes a busy file fail at once, which leaves the waiting to the caller. Closing the
    // descriptor releases the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take part of the bytes, so the loop goes on from where it stopped; a signal
        // merely repeats the call.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::string LogTimeStamp(std::chrono::system_clock::time_point when)
{
    const auto ms = std::chrono::floor<std::chrono::milliseconds>(when.time_since_epoch()).count();
    // Rounds down before 1970 too, so the milliseconds stay within 0 to 999: -1 ms gives second -1
    // and 999 ms.
    const std::time_t seconds = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    return FormatString("%04d%02d%02d-%02d:%02d:%02d/%03d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                        utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms - seconds * 1000LL));
}

std::string LogFilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return (std::filesystem::path(folder.toStdString()) / "log.txt").string();
}

namespace {

// Tries to open the file tries times, with a pause after each failure when
// there are retries; a single try never waits.
bool appendLine(const std::string& path, const std::string& text, std::chrono::system_clock::time_point when, int tries)
{
    const std::string line = LogTimeStamp(when) + " " + text + "\r\n";
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    for (int attempt = 0; attempt < tries; ++attempt) {
        const int fd = openLocked(path);
        if (fd >= 0) {
            const bool written = writeAll(fd, line);
            ::close(fd);
            // A failed write is not tried again, since part of the line may already be in the
            // file.
            return written;
        }
        if (tries > 1)
            std::this_thread::sleep_for(kRetryPause);
    }
    return false;
}

bool onGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no GUI thread, so Log writes directly, with retries.
    return app && QThread::currentThread() == app->thread();
}

} // namespace

bool AppendLogLine(const std::string& path, const std::string& text, std::chrono::system_clock::time_point when)
{
    return appendLine(path, text, when, kOpenTries);
}

void Log(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    const std::string text = FormatStringV(format, args);
    va_end(args);
    const std::string path = LogFilePath();
    // Taken once, before any waiting, so a delayed line keeps the time of its call.
    const auto when = std::chrono::system_clock::now();
    if (!onGuiThread()) {
        AppendLogLine(path, text, when);
        return;
    }
    // The GUI thread never waits for another writer: when the file is busy,
    // a helper thread takes over the retries.
    if (!appendLine(path, text, when, 1))
        std::thread([path, text, when] { AppendLogLine(path, text, when); }).detach();
}

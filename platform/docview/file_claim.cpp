#include "file_claim.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string HostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return "localhost";
    return name;
}

std::string NowText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

bool ReadHolder(const std::string& lockPath, FileClaim::Holder* holder, std::string* text)
{
    std::ifstream in(lockPath, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    *text = all.str();
    std::istringstream lines(*text);
    std::string pid;
    if (!std::getline(lines, pid) || !std::getline(lines, holder->host) || !std::getline(lines, holder->since))
        return false;
    char* end = nullptr;
    holder->pid = std::strtol(pid.c_str(), &end, 10);
    return end && *end == '\0' && holder->pid > 0 && !holder->host.empty();
}

// A lock is stale when its process is gone from this host. A lock that cannot
// be read at all is a leftover too: it is written whole before it appears.
bool IsStale(const FileClaim::Holder& holder, bool readable)
{
    if (!readable)
        return true;
    if (holder.host != HostName())
        return false;
    return ::kill(static_cast<pid_t>(holder.pid), 0) != 0 && errno == ESRCH;
}

// Puts text in place as lockPath in one step: written to a private file first,
// then linked, which fails when a lock is already there.
int LinkLock(const std::string& lockPath, const std::string& text)
{
    const std::string temporary = lockPath + "." + std::to_string(::getpid()) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return errno;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    const int result = !written ? EIO : ::link(temporary.c_str(), lockPath.c_str()) == 0 ? 0 : errno;
    ::unlink(temporary.c_str());
    return result;
}

}  // namespace

FileClaim::Result FileClaim::Claim(const std::string& path, Holder* holder)
{
    Release();
    m_path = path;
    RememberStamp();
    m_lockText = std::to_string(::getpid()) + "\n" + HostName() + "\n" + NowText() + "\n";
    const std::string lockPath = LockPathOf(path);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int error = LinkLock(lockPath, m_lockText);
        if (error == 0) {
            m_locked = true;
            return Result::Claimed;
        }
        if (error != EEXIST)
            return Result::Claimed;  // no lock can be kept here; the stamp still guards the save
        Holder found;
        std::string text;
        const bool readable = ReadHolder(lockPath, &found, &text);
        // Another document of this same instance: the templates keep one window per file, and the stamp guards the rest.
        if (readable && found.pid == ::getpid() && found.host == HostName())
            return Result::Claimed;
        if (!IsStale(found, readable)) {
            if (holder)
                *holder = found;
            return Result::HeldByOther;
        }
        ::unlink(lockPath.c_str());
    }
    return Result::HeldByOther;
}

void FileClaim::Release()
{
    if (m_locked) {
        Holder ignored;
        std::string text;
        if (ReadHolder(LockPathOf(m_path), &ignored, &text) && text == m_lockText)
            ::unlink(LockPathOf(m_path).c_str());
    }
    m_locked = false;
    m_path.clear();
    m_stamp = {};
}

FileClaim::Stamp FileClaim::StampOf(const std::string& path)
{
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return {};
    return {true, static_cast<unsigned long long>(st.st_ino), static_cast<unsigned long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec), static_cast<long long>(st.st_mtim.tv_nsec)};
}

void FileClaim::RememberStamp()
{
    m_stamp = StampOf(m_path);
}

bool FileClaim::ChangedOnDisk() const
{
    return !m_path.empty() && m_stamp.exists && !(StampOf(m_path) == m_stamp);
}

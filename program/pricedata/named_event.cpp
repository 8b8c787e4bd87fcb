/*
 * Claims a numbered name by locking a file of that name in a private folder. CreateFirstFree
 * checks the folder, then tries one number after another until a lock succeeds. The object keeps
 * the descriptor open, and the lock with it, until its destructor closes it; the file itself stays
 * behind for later claims.
 */
#include "named_event.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxInstances = 1000;

// The folder must be ours alone: a folder that others can write into would let
// them hold or swap our lock files.
bool IsPrivateFolder(const std::filesystem::path& folder)
{
    // lstat does not follow a symbolic link, so a link in place of the folder fails the S_ISDIR
    // test.
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool EnsurePrivateFolder(const std::filesystem::path& folder)
{
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    return IsPrivateFolder(folder);
}

} // namespace

ZNamedEvent::ZNamedEvent(std::string name, int lockFd) : m_name(std::move(name)), m_lockFd(lockFd) {}

ZNamedEvent::~ZNamedEvent()
{
    close(m_lockFd);
}

std::unique_ptr<ZNamedEvent> ZNamedEvent::CreateFirstFree(const std::filesystem::path& folder,
                                                          const std::string& prefix)
{
    if (!EnsurePrivateFolder(folder))
        return nullptr;
    for (int n = 0; n < kMaxInstances; ++n) {
        std::string name = prefix + std::to_string(n);
        const std::filesystem::path path = folder / name;
        // O_CLOEXEC keeps a program started from this process from inheriting the descriptor,
        // which would hold the lock after the owner has gone.
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return nullptr;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
            return std::unique_ptr<ZNamedEvent>(new ZNamedEvent(std::move(name), fd));
        // close can change errno, so it is saved first. EWOULDBLOCK means that the name is taken
        // and the next number is tried.
        const int error = errno;
        close(fd);
        if (error != EWOULDBLOCK)
            return nullptr;
    }
    return nullptr;
}

std::filesystem::path ZNamedEvent::DefaultFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return std::filesystem::path(runtime) / "quorin";
    return std::filesystem::temp_directory_path() / ("quorin-" + std::to_string(geteuid()));
}

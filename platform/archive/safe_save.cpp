#include "safe_save.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Temporary names are "." + a prefix of the target's name + ".qsave." + eight
// letters or digits; cleaning up relies on the shape.
constexpr std::string_view kTempMarker = ".qsave.";
constexpr std::size_t kRandomLength = 8;
constexpr std::size_t kTempOverhead = 1 + kTempMarker.size() + kRandomLength;
constexpr std::string_view kBackupSuffix = ".backup";
constexpr int kMaxLinkHops = 40;

std::mutex g_observerMutex;
SafeSaveSyncObserver g_observer;

void notifySync(const char* what, const std::string& path)
{
    const std::lock_guard lock(g_observerMutex);
    if (g_observer)
        g_observer(what, path);
}

std::string systemText(int error)
{
    char buffer[256];
    return ::strerror_r(error, buffer, sizeof buffer);
}

bool isAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::size_t nameLimit(int folder)
{
    const long limit = ::fpathconf(folder, _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}

std::string tempNameFor(const std::string& leaf, std::size_t limit)
{
    thread_local std::mt19937 random{std::random_device{}()};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::size_t room = limit > kTempOverhead ? limit - kTempOverhead : 1;
    std::string name = "." + leaf.substr(0, std::max<std::size_t>(1, room)) + std::string(kTempMarker);
    for (std::size_t i = 0; i < kRandomLength; ++i)
        name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when name in folder still is the file open as fd.
bool nameIsFile(int folder, const std::string& name, int fd)
{
    struct stat byName, byFd;
    return ::fstatat(folder, name.c_str(), &byName, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &byFd) == 0
        && sameFile(byName, byFd);
}

// A writer holds an exclusive lock on its temporary file until it is renamed,
// and a cleaner removes a temporary file only while it holds that lock. So
// once the writer has the lock, its file is either still there (and nobody
// will remove it) or was removed just before (and the writer picks a new name).
bool lockOwnTemp(int folder, const std::string& name, int fd)
{
    if (::flock(fd, LOCK_EX) != 0 && errno != ENOLCK && errno != EINVAL && errno != EOPNOTSUPP)
        return false;
    return nameIsFile(folder, name, fd);
}

// Removes the temporary files of earlier saves of leaf whose writers are gone.
void removeStaleTemps(int folder, const std::string& leaf)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return;
    }
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(dir)) {
        if (IsSafeSaveTempName(entry->d_name, leaf))
            candidates.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& name : candidates) {
        const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && nameIsFile(folder, name, fd))
            ::unlinkat(folder, name.c_str(), 0);
        ::close(fd);
    }
}

// Creates and locks a fresh temporary file for leaf in folder; -1 with errno on failure.
int createTemp(int folder, const std::string& leaf, std::size_t limit, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = tempNameFor(leaf, limit);
        const int fd = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            name.clear();
            return -1;
        }
        if (lockOwnTemp(folder, name, fd))
            return fd;
        ::close(fd);
    }
    name.clear();
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, const char* bytes, std::size_t size, std::uint64_t* offset)
{
    while (size > 0) {
        const ssize_t n = offset ? ::pwrite(fd, bytes, size, static_cast<off_t>(*offset)) : ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
        if (offset)
            *offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

bool copyFile(int from, int to)
{
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t n = ::read(from, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!writeAll(to, buffer.data(), static_cast<std::size_t>(n), nullptr))
            return false;
    }
}

// Follows symbolic links from path (relative to dirFd) to the name that is
// finally written; errno ELOOP when the chain does not end.
bool resolveLinks(int dirFd, std::string& path)
{
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st;
        if (::fstatat(dirFd, path.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::vector<char> buffer(PATH_MAX);
        const ssize_t n = ::readlinkat(dirFd, path.c_str(), buffer.data(), buffer.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size())
            return true; // unreadable: the link itself is replaced
        const std::string link(buffer.data(), static_cast<std::size_t>(n));
        const std::size_t slash = path.rfind('/');
        path = link.front() == '/' || slash == std::string::npos ? link : path.substr(0, slash + 1) + link;
    }
    errno = ELOOP;
    return false;
}

} // namespace

unsigned CurrentUmask()
{
    std::FILE* status = std::fopen("/proc/self/status", "re");
    unsigned mask = 022;
    if (!status)
        return mask;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "Umask: %o", &mask) == 1)
            break;
    }
    std::fclose(status);
    return mask;
}

bool IsSafeSaveTempName(const std::string& name, const std::string& leaf)
{
    if (name.size() <= kTempOverhead || name.front() != '.')
        return false;
    const std::size_t marker = name.size() - kRandomLength - kTempMarker.size();
    if (name.compare(marker, kTempMarker.size(), kTempMarker) != 0)
        return false;
    for (std::size_t i = marker + kTempMarker.size(); i < name.size(); ++i)
        if (!isAlnum(name[i]))
            return false;
    const std::string_view prefix = std::string_view(name).substr(1, marker - 1);
    return std::string_view(leaf).starts_with(prefix) || (leaf + std::string(kBackupSuffix)).starts_with(prefix);
}

void SetSafeSaveSyncObserver(SafeSaveSyncObserver observer)
{
    const std::lock_guard lock(g_observerMutex);
    g_observer = std::move(observer);
}

SafeSaveFile::SafeSaveFile(const std::filesystem::path& target, SafeSaveOptions options) : m_options(options)
{
    open(AT_FDCWD, target.string());
}

SafeSaveFile::SafeSaveFile(int dirFd, const std::string& target, SafeSaveOptions options) : m_options(options)
{
    open(dirFd, target);
}

SafeSaveFile::~SafeSaveFile()
{
    discard();
    if (m_folder >= 0)
        ::close(m_folder);
}

bool SafeSaveFile::fail(const std::string& what, int error)
{
    m_error = error ? what + ": " + systemText(error) : what;
    return false;
}

void SafeSaveFile::open(int dirFd, const std::string& target)
{
    std::string path = target;
    if (path.empty())
        return void(fail("Er is geen bestandsnaam opgegeven", 0));
    if (m_options.followLinks && !resolveLinks(dirFd, path))
        return void(fail("Te veel verwijzingen (links) na elkaar bij " + target, errno));
    m_resolved = path;

    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    m_leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    if (m_leaf.empty() || m_leaf == "." || m_leaf == "..")
        return void(fail(path + " is geen bestandsnaam", 0));
    m_folder = ::openat(dirFd, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0)
        return void(fail("De map " + folder + " kan niet geopend worden", errno));

    const std::size_t limit = nameLimit(m_folder);
    if (m_leaf.size() > limit)
        return void(fail("De naam " + m_leaf + " is langer dan het bestandssysteem toestaat (ten hoogste "
                             + std::to_string(limit) + " tekens)",
                         0));
    struct stat existing;
    const bool exists = ::fstatat(m_folder, m_leaf.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && !S_ISREG(existing.st_mode) && !(S_ISLNK(existing.st_mode) && !m_options.followLinks))
        return void(fail(path + " is geen gewoon bestand en wordt niet overschreven", 0));

    removeStaleTemps(m_folder, m_leaf);
    m_fd = createTemp(m_folder, m_leaf, limit, m_tempName);
    if (m_fd < 0)
        return void(fail("Kan geen tijdelijk bestand maken in de map " + folder, errno));
    // The new file keeps the permissions and, where allowed, the owner of the
    // one it replaces; a new file has the usual ones (the process umask).
    if (exists && S_ISREG(existing.st_mode)) {
        ::fchmod(m_fd, existing.st_mode & 07777);
        // Only the owner or a privileged user may keep another owner; others save as themselves.
        if ((existing.st_gid != ::getegid() || existing.st_uid != ::geteuid())
            && ::fchown(m_fd, existing.st_uid, existing.st_gid) != 0)
            errno = 0;
    }
}

bool SafeSaveFile::write(const void* data, std::size_t size)
{
    if (m_fd < 0)
        return false;
    if (!writeAll(m_fd, static_cast<const char*>(data), size, nullptr))
        return fail("Schrijven naar " + m_resolved + " mislukt", errno);
    return true;
}

bool SafeSaveFile::writeAt(std::uint64_t offset, const void* data, std::size_t size)
{
    if (m_fd < 0)
        return false;
    if (!writeAll(m_fd, static_cast<const char*>(data), size, &offset))
        return fail("Schrijven naar " + m_resolved + " mislukt", errno);
    return true;
}

bool SafeSaveFile::truncate(std::uint64_t size)
{
    if (m_fd < 0)
        return false;
    if (::ftruncate(m_fd, static_cast<off_t>(size)) != 0
        || ::lseek(m_fd, static_cast<off_t>(size), SEEK_SET) != static_cast<off_t>(size))
        return fail("Schrijven naar " + m_resolved + " mislukt", errno);
    return true;
}

bool SafeSaveFile::commit()
{
    if (m_fd < 0)
        return false;
    if (::fsync(m_fd) != 0) {
        fail("Kan " + m_resolved + " niet op schijf vastleggen", errno);
        discard();
        return false;
    }
    notifySync("file", m_resolved);
    if (m_options.backup)
        makeBackup();
    if (::renameat(m_folder, m_tempName.c_str(), m_folder, m_leaf.c_str()) != 0) {
        fail("Kan het nieuwe bestand niet in de plaats van " + m_resolved + " zetten", errno);
        discard();
        return false;
    }
    m_tempName.clear();
    // Without this the rename itself may be lost in a crash. Some file
    // systems cannot flush a folder (EINVAL); there is nothing more to do then.
    const bool folderSynced = ::fsync(m_folder) == 0 || errno == EINVAL;
    const int folderError = errno;
    notifySync("folder", std::filesystem::path(m_resolved).parent_path().string());
    discard();
    if (!folderSynced)
        return fail("De map van " + m_resolved + " kan niet op schijf vastgelegd worden", folderError);
    return true;
}

void SafeSaveFile::makeBackup()
{
    const std::string backupLeaf = m_leaf + std::string(kBackupSuffix);
    struct stat current;
    if (::fstatat(m_folder, m_leaf.c_str(), &current, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(current.st_mode))
        return; // nothing to keep
    const std::size_t limit = nameLimit(m_folder);
    if (backupLeaf.size() > limit) {
        m_backupProblem = "De naam van de backup " + backupLeaf + " is te lang voor het bestandssysteem";
        return;
    }
    const auto problem = [&](int error) {
        m_backupProblem = "De backup " + m_resolved + std::string(kBackupSuffix) + " kan niet gemaakt worden: "
            + systemText(error);
    };

    // The previous file itself becomes the backup through a second name; where
    // the file system has no hard links, a synced copy takes its place.
    std::string tempName;
    int held = -1;
    for (int attempt = 0; attempt < 100 && held < 0; ++attempt) {
        tempName = tempNameFor(backupLeaf, limit);
        if (::linkat(m_folder, m_leaf.c_str(), m_folder, tempName.c_str(), 0) != 0) {
            if (errno == EEXIST)
                continue;
            tempName.clear();
            break;
        }
        held = ::openat(m_folder, tempName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (held >= 0 && !lockOwnTemp(m_folder, tempName, held)) {
            ::close(held);
            held = -1;
        }
    }
    if (held < 0) {
        const int source = ::openat(m_folder, m_leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (source < 0)
            return problem(errno);
        held = createTemp(m_folder, backupLeaf, limit, tempName);
        const bool copied = held >= 0 && copyFile(source, held) && ::fchmod(held, current.st_mode & 07777) == 0
            && ::fsync(held) == 0;
        const int error = errno;
        ::close(source);
        if (!copied) {
            if (held >= 0) {
                ::unlinkat(m_folder, tempName.c_str(), 0);
                ::close(held);
            }
            return problem(error);
        }
        notifySync("backup", m_resolved + std::string(kBackupSuffix));
    }
    // A rename replaces whatever has the backup's name, a link included, and
    // never writes through it.
    if (::renameat(m_folder, tempName.c_str(), m_folder, backupLeaf.c_str()) != 0)
        problem(errno);
    // When the backup already is this file (a save stopped after its backup),
    // the rename does nothing and leaves the temporary name behind.
    ::unlinkat(m_folder, tempName.c_str(), 0);
    ::close(held);
}

void SafeSaveFile::discard()
{
    if (!m_tempName.empty() && m_folder >= 0)
        ::unlinkat(m_folder, m_tempName.c_str(), 0);
    m_tempName.clear();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

SafeSaveResult SaveFileSafely(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                              SafeSaveOptions options)
{
    SafeSaveFile file(target, options);
    SafeSaveResult result;
    result.ok = file.isOpen() && file.write(bytes.data(), bytes.size()) && file.commit();
    result.error = file.error();
    result.backupProblem = file.backupProblem();
    return result;
}

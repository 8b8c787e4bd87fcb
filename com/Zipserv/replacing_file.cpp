/*
 * Writes new content to a hidden temporary file in the target's folder and renames it over the
 * target on commit(). m_tempName is non-empty just while a temporary file is there to be removed,
 * and discard(), run by a failed commit and by the destructor, goes by it.
 */
#include "replacing_file.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>

namespace {
// For "a.zip" the result looks like ".a.zip.k3Xb9Q"; the "- 1" keeps the array's closing NUL out
// of the choice.
std::string tempNameFor(const std::string& leaf, std::mt19937& random)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = "." + leaf + ".";
    for (int i = 0; i < 6; ++i)
        name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
}
} // namespace

ReplacingFile::ReplacingFile(int dirFd, const std::string& target)
{
    const std::size_t slash = target.rfind('/');
    // The slash stays in the folder part, so "/x" opens "/" and not an empty path.
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    m_leaf = slash == std::string::npos ? target : target.substr(slash + 1);
    m_folder.reset(::openat(dirFd, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!m_folder.valid() || m_leaf.empty())
        return;
    std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100 && !m_fd.valid(); ++attempt) {
        m_tempName = tempNameFor(m_leaf, random);
        // O_EXCL makes a name already in use fail with EEXIST, and another is tried; other errors
        // end the loop.
        m_fd.reset(::openat(m_folder.get(), m_tempName.c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (!m_fd.valid() && errno != EEXIST)
            break;
    }
    // No file was created here, so discard() must not find a name to unlink.
    if (!m_fd.valid())
        m_tempName.clear();
}

ReplacingFile::~ReplacingFile()
{
    discard();
}

bool ReplacingFile::write(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // write() may take fewer bytes than asked, so the loop goes on with the rest.
        const ssize_t n = ::write(m_fd.get(), bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool ReplacingFile::writeAt(std::uint64_t offset, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // pwrite leaves the file position alone, so a later write() carries on where the last one
        // ended.
        const ssize_t n = ::pwrite(m_fd.get(), bytes, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        offset += static_cast<std::uint64_t>(n);
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool ReplacingFile::truncate(std::uint64_t size)
{
    // ftruncate does not move the position; without the seek the next write() would start at the
    // old one.
    return ::ftruncate(m_fd.get(), static_cast<off_t>(size)) == 0
        && ::lseek(m_fd.get(), static_cast<off_t>(size), SEEK_SET) == static_cast<off_t>(size);
}

bool ReplacingFile::commit(Sync sync)
{
    if (!m_fd.valid())
        return false;
    // The order matters: the rename comes last, so a failed flush or close leaves the old target
    // in place.
    const bool ok = (sync == Sync::None || ::fsync(m_fd.get()) == 0) && m_fd.close()
        && ::renameat(m_folder.get(), m_tempName.c_str(), m_folder.get(), m_leaf.c_str()) == 0;
    if (ok)
        m_tempName.clear();
    else
        discard();
    return ok;
}

void ReplacingFile::discard()
{
    m_fd.reset();
    if (!m_tempName.empty())
        ::unlinkat(m_folder.get(), m_tempName.c_str(), 0);
    m_tempName.clear();
}

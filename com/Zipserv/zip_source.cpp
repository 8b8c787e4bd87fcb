#include "zip_source.h"

#include "zip_entry_info.h"
#include "zip_time.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <zlib.h>

namespace {
constexpr std::uint32_t kUnixRegularFile = 0x80000000; // S_IFREG in the upper half
constexpr std::uint32_t kUnixOwnerRead = 0x01000000;
constexpr std::uint32_t kUnixOwnerWrite = 0x00800000;
constexpr std::uint32_t kUnixOwnerExecute = 0x00400000;

bool readAt(int fd, std::int64_t offset, unsigned char* out, std::size_t size)
{
    return ::pread(fd, out, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

std::uint32_t le32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// The file system's creation time where it keeps one, else the last write.
std::time_t creationTimeOf(int fd, const struct stat& st)
{
    struct statx sx;
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME))
        return static_cast<std::time_t>(sx.stx_btime.tv_sec);
    return st.st_mtime;
}
} // namespace

bool isWindowsExecutable(int fd, std::int64_t size)
{
    unsigned char header[64];
    if (size <= 40 || size < static_cast<std::int64_t>(sizeof header) || !readAt(fd, 0, header, sizeof header))
        return false;
    if (header[0] != 'M' || header[1] != 'Z')
        return false;
    const std::int64_t newHeader = le32(header + 60);
    unsigned char signature[4];
    if (newHeader + 52 >= size || !readAt(fd, newHeader, signature, sizeof signature))
        return false;
    const std::uint32_t value = le32(signature);
    return value == 0x4550 || value == 0x454E || value == 0x454C || value == 0x5A4D;
}

ZZipError ZZipSource::FromFile(const char* path, std::unique_ptr<ZZipSource>& source)
{
    struct stat st;
    if (!path || ::stat(path, &st) != 0 || !S_ISREG(st.st_mode))
        return ZipCannotOpen;
    std::unique_ptr<ZZipSource> file(new ZZipSource);
    file->m_fd.reset(::open(path, O_RDONLY | O_CLOEXEC));
    if (!file->m_fd.valid() || ::fstat(file->m_fd.get(), &st) != 0)
        return ZipCannotOpen;

    const bool readOnly = !(st.st_mode & S_IWUSR);
    const bool executable = (st.st_mode & S_IXUSR) || isWindowsExecutable(file->m_fd.get(), st.st_size);
    std::uint32_t attributes = kUnixRegularFile | kUnixOwnerRead;
    attributes |= readOnly ? std::uint32_t(kAttrReadOnly) : kUnixOwnerWrite;
    if (executable)
        attributes |= kUnixOwnerExecute;
    file->m_externalAttributes = attributes;
    file->m_declaredSize = st.st_size;
    file->m_accessTime = unixTimeForArchive(st.st_atime);
    file->m_modificationTime = unixTimeForArchive(st.st_mtime);
    file->m_creationTime = unixTimeForArchive(creationTimeOf(file->m_fd.get(), st));
    file->m_dosDateTime = dosDateTimeFromTime(st.st_mtime);
    source = std::move(file);
    return ZipOk;
}

ZZipError ZZipSource::FromMemory(const char* data, std::int64_t length, std::unique_ptr<ZZipSource>& source)
{
    if (!data || length <= 0)
        return ZipBadArgument;
    std::unique_ptr<ZZipSource> block(new ZZipSource);
    const std::time_t now = std::time(nullptr);
    block->m_data = data;
    block->m_declaredSize = length;
    block->m_externalAttributes = kUnixRegularFile;
    block->m_accessTime = block->m_modificationTime = block->m_creationTime = unixTimeForArchive(now);
    block->m_dosDateTime = dosDateTimeFromTime(now);
    source = std::move(block);
    return ZipOk;
}

std::int64_t ZZipSource::Read(char* buffer, std::size_t size)
{
    std::int64_t n = 0;
    if (m_data) {
        n = std::min<std::int64_t>(static_cast<std::int64_t>(size), m_declaredSize - m_bytesRead);
        std::memcpy(buffer, m_data + m_bytesRead, static_cast<std::size_t>(n));
    } else {
        do
            n = ::read(m_fd.get(), buffer, size);
        while (n < 0 && errno == EINTR);
        if (n < 0)
            return -1;
    }
    m_crc = static_cast<std::uint32_t>(crc32(m_crc, reinterpret_cast<const Bytef*>(buffer), static_cast<uInt>(n)));
    m_bytesRead += n;
    return n;
}

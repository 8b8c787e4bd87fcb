#include "zip_reader.h"

#include "safe_save.h"
#include "zip_names.h"
#include "zip_time.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <span>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <vector>

#include <unzip.h>

namespace {
constexpr int kTransferSize = 16384;
constexpr std::uint16_t kTagExtendedTime = 0x5455; // "UT"

// minizip reads through these callbacks. It reads header fields a byte at a
// time, so small reads are served from a window of the file; large reads of
// entry data go straight to the file. pread keeps the descriptor's own
// position out of play.
struct ArchiveStream {
    static constexpr std::size_t kWindowSize = 65536;

    UniqueFd file;
    std::uint64_t size = 0;
    std::uint64_t pos = 0;
    bool failed = false;
    std::vector<char> window = std::vector<char>(kWindowSize);
    std::uint64_t windowStart = 0;
    std::size_t windowLength = 0;

    std::size_t readFile(char* out, std::size_t count, std::uint64_t at)
    {
        std::size_t done = 0;
        while (done < count) {
            const ssize_t n = ::pread(file.get(), out + done, count - done, static_cast<off_t>(at + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                failed = true;
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        return done;
    }

    std::size_t read(char* out, std::size_t count)
    {
        if (pos >= size) // damaged headers make the library read on past the end many times
            return 0;
        if (count >= kWindowSize / 4) {
            const std::size_t n = readFile(out, count, pos);
            pos += n;
            return n;
        }
        if (pos < windowStart || pos + count > windowStart + windowLength) {
            windowStart = pos;
            windowLength = readFile(window.data(), kWindowSize, pos);
        }
        const std::size_t available = pos >= windowStart + windowLength
            ? 0 : static_cast<std::size_t>(windowStart + windowLength - pos);
        const std::size_t n = std::min(count, available);
        if (n == 0)
            return 0;
        std::memcpy(out, window.data() + (pos - windowStart), n);
        pos += n;
        return n;
    }
};

voidpf streamOpen(voidpf opaque, const void*, int)
{
    return opaque;
}

uLong streamRead(voidpf, voidpf stream, void* buffer, uLong size)
{
    return static_cast<ArchiveStream*>(stream)->read(static_cast<char*>(buffer), size);
}

uLong streamWrite(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T streamTell(voidpf, voidpf stream)
{
    return static_cast<ArchiveStream*>(stream)->pos;
}

long streamSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* s = static_cast<ArchiveStream*>(stream);
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: s->pos = offset; return 0;
    case ZLIB_FILEFUNC_SEEK_CUR: s->pos += offset; return 0;
    case ZLIB_FILEFUNC_SEEK_END: s->pos = s->size + offset; return 0;
    default: return -1;
    }
}

int streamClose(voidpf, voidpf)
{
    return 0; // the reader owns the descriptor
}

int streamError(voidpf, voidpf stream)
{
    return static_cast<ArchiveStream*>(stream)->failed ? 1 : 0;
}

std::uint32_t readLe(std::span<const unsigned char> bytes, std::size_t pos, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | bytes[pos + static_cast<std::size_t>(i)];
    return value;
}

// The first "UT" block of a local extra field: flags, then the modification,
// access and creation times that the flags announce, as true Unix times.
void applyExtendedTimes(std::span<const unsigned char> extra, ZZipEntryInfo& info)
{
    std::size_t pos = 0;
    while (pos + 4 < extra.size()) {
        const std::uint32_t tag = readLe(extra, pos, 2);
        const std::size_t length = readLe(extra, pos + 2, 2);
        if (tag != kTagExtendedTime) {
            pos += length + 4;
            continue;
        }
        const std::size_t end = std::min(pos + 4 + length, extra.size());
        std::size_t at = pos + 4;
        if (at >= end)
            return;
        const unsigned flags = extra[at++];
        const auto take = [&](std::time_t& time) {
            if (at + 4 > end)
                return;
            time = static_cast<std::int32_t>(readLe(extra, at, 4));
            at += 4;
        };
        if (flags & 1)
            take(info.modificationTime);
        if (flags & 2)
            take(info.accessTime);
        if (flags & 4)
            take(info.creationTime);
        return;
    }
}

// Unix permission bits only for entries made on Unix (without set-id bits,
// and less what the umask takes away, as for any file the user creates);
// other entries keep the usual permissions, less write access when read-only.
// The owner can always read what was extracted. A read-only entry stays
// read-only; a mode that gives the owner nothing at all (0000) is damage,
// not a wish, and gives read and write.
void applyPermissions(int fd, const ZZipEntryInfo& info)
{
    if (info.unixMode != 0) {
        mode_t mode = info.unixMode & 0777;
        mode |= (mode & S_IRWXU) == 0 ? S_IRUSR | S_IWUSR : S_IRUSR;
        ::fchmod(fd, mode & ~CurrentUmask());
        return;
    }
    struct stat st;
    if ((info.attributes & kAttrReadOnly) && ::fstat(fd, &st) == 0)
        ::fchmod(fd, st.st_mode & 0555);
}

void applyTimes(int fd, const ZZipEntryInfo& info)
{
    const timespec times[2] = {{info.accessTime, 0}, {info.modificationTime, 0}};
    ::futimens(fd, times);
}

// An archive without entries is its end record alone, which the library
// does not find when it starts the file.
bool isEmptyArchive(ArchiveStream& stream)
{
    static constexpr char kEmptyEndRecord[20] = {'P', 'K', 5, 6};
    char record[22];
    stream.pos = 0;
    return stream.read(record, sizeof record) == sizeof record
        && std::memcmp(record, kEmptyEndRecord, sizeof kEmptyEndRecord) == 0
        && readLe(std::span(reinterpret_cast<const unsigned char*>(record), sizeof record), 20, 2) == stream.size - 22;
}

// The bytes that may still be written in the file system of fd by this user.
std::uint64_t freeSpace(int fd)
{
    struct statvfs st;
    if (::fstatvfs(fd, &st) != 0)
        return UINT64_MAX; // unknown: the writes themselves will tell
    return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
}

bool endsInSlash(const std::string& name)
{
    return !name.empty() && (name.back() == '/' || name.back() == '\\');
}
} // namespace

struct ZZipReader::Stream : ArchiveStream {};

ZZipReader::ZZipReader(UniqueFd fd, std::uint64_t size)
    : m_stream(std::make_unique<Stream>()), m_root(ExtractFolder::current())
{
    m_stream->file = std::move(fd);
    m_stream->size = size;
}

ZZipReader::~ZZipReader()
{
    closeOpenEntry();
    if (m_unzip)
        unzClose(m_unzip);
}

ZZipError ZZipReader::Open(const char* path, std::unique_ptr<ZZipReader>& reader)
{
    if (!path)
        return ZipCannotOpen;
    // Non-blocking so that a named pipe cannot hang the open; only regular files are archives.
    UniqueFd fd(::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st;
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return ZipCannotOpen;

    std::unique_ptr<ZZipReader> opened(new ZZipReader(std::move(fd), static_cast<std::uint64_t>(st.st_size)));
    zlib_filefunc64_def io{streamOpen, streamRead, streamWrite, streamTell, streamSeek,
                           streamClose, streamError, opened->m_stream.get()};
    opened->m_unzip = unzOpen2_64(nullptr, &io);
    if (!opened->m_unzip && isEmptyArchive(*opened->m_stream)) {
        reader = std::move(opened);
        return ZipOk;
    }
    unz_global_info64 global;
    if (!opened->m_unzip || unzGetGlobalInfo64(opened->m_unzip, &global) != UNZ_OK || global.number_entry > INT_MAX)
        return ZipBadDirectory;
    opened->m_count = static_cast<int>(global.number_entry);
    reader = std::move(opened);
    return ZipOk;
}

int ZZipReader::GetCount()
{
    closeOpenEntry();
    return m_count;
}

ZZipError ZZipReader::GetEntryInfo(int index, ZZipEntryInfo& info)
{
    if (index < -1 || index >= m_count)
        return ZipBadArgument;
    closeOpenEntry();
    if (index >= 0 && index == m_cached.index) {
        info = m_cached;
        return ZipOk;
    }
    if (index == -1) {
        info = ZZipEntryInfo{};
        info.index = m_count;
        return ZipOk;
    }
    ZZipEntryInfo fresh;
    if (const ZZipError error = readEntryInfo(index, fresh))
        return error;
    m_cached = fresh;
    info = std::move(fresh);
    return ZipOk;
}

ZZipError ZZipReader::positionOn(int index)
{
    if (m_current < 0 || index < m_current) {
        if (unzGoToFirstFile(m_unzip) != UNZ_OK) {
            m_current = -1;
            return ZipBadDirectory;
        }
        m_current = 0;
    }
    while (m_current < index) {
        if (unzGoToNextFile(m_unzip) != UNZ_OK) {
            m_current = -1;
            return ZipBadDirectory;
        }
        ++m_current;
    }
    return ZipOk;
}

ZZipError ZZipReader::readEntryInfo(int index, ZZipEntryInfo& info)
{
    if (const ZZipError error = positionOn(index))
        return error;
    unz_file_info64 file;
    if (unzGetCurrentFileInfo64(m_unzip, &file, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return ZipBadDirectory;
    std::string rawName(file.size_filename, '\0');
    if (!rawName.empty()
        && unzGetCurrentFileInfo64(m_unzip, nullptr, rawName.data(), static_cast<uLong>(rawName.size()), nullptr, 0,
                                   nullptr, 0) != UNZ_OK)
        return ZipBadDirectory;

    info = ZZipEntryInfo{};
    info.index = index;
    info.name = storedNameToUtf8(rawName, static_cast<std::uint16_t>(file.flag));
    info.attributes = attributesFromExternal(static_cast<std::uint32_t>(file.external_fa),
                                             static_cast<std::uint16_t>(file.version));
    if (madeOnUnix(static_cast<std::uint16_t>(file.version)))
        info.unixMode = static_cast<std::uint32_t>(file.external_fa >> 16);
    info.compressedSize = static_cast<std::int64_t>(file.compressed_size);
    info.uncompressedSize = static_cast<std::int64_t>(file.uncompressed_size);
    info.method = static_cast<int>(file.compression_method);
    info.encrypted = file.flag & 1;
    info.modificationTime = timeFromDosDateTime(static_cast<std::uint32_t>(file.dosDate));
    info.accessTime = info.creationTime = info.modificationTime;
    if (info.compressedSize < 0 || info.uncompressedSize < 0)
        return ZipBadDirectory;

    // The local header is checked against the directory when the entry is
    // opened; the library refuses to open methods it cannot read, whose
    // entries still have names and times.
    if (info.method != 0 && info.method != Z_DEFLATED)
        return ZipOk;
    const int opened = unzOpenCurrentFile(m_unzip);
    if (opened != UNZ_OK)
        return opened == UNZ_BADZIPFILE ? ZipBadDirectory : ZipBadLocalHeader;
    std::vector<unsigned char> extra(static_cast<std::size_t>(std::max(0, unzGetLocalExtrafield(m_unzip, nullptr, 0))));
    const int got = extra.empty() ? 0 : unzGetLocalExtrafield(m_unzip, extra.data(), static_cast<unsigned>(extra.size()));
    unzCloseCurrentFile(m_unzip);
    if (got != static_cast<int>(extra.size()))
        return ZipBadLocalHeader;
    applyExtendedTimes(extra, info);
    return ZipOk;
}

ZZipError ZZipReader::openEntryData(const ZZipEntryInfo& info)
{
    if (info.encrypted || (info.method != 0 && info.method != Z_DEFLATED))
        return ZipBadData;
    // What an archive may expand to in all, so that a small crafted archive
    // cannot fill the disk or the memory.
    const auto declared = static_cast<std::uint64_t>(info.uncompressedSize);
    if (declared > m_expansionLimit || m_expanded > m_expansionLimit - declared)
        return ZipTooLarge;
    const auto stored = static_cast<std::uint64_t>(info.compressedSize);
    if (declared > kExpansionRatioFloor && declared / kMaxExpansionRatio >= std::max<std::uint64_t>(stored, 1))
        return ZipTooLarge;
    m_expanded += declared;
    if (const ZZipError error = positionOn(info.index))
        return error;
    const int opened = unzOpenCurrentFile(m_unzip);
    if (opened != UNZ_OK)
        return opened == UNZ_BADZIPFILE ? ZipBadDirectory : ZipBadLocalHeader;
    return ZipOk;
}

void ZZipReader::closeOpenEntry()
{
    if (m_openIndex < 0)
        return;
    unzCloseCurrentFile(m_unzip);
    m_openIndex = -1;
}

ZZipError ZZipReader::ExtractToFile(int index, const char* target)
{
    closeOpenEntry();
    if (index < 0 || index >= m_count)
        return ZipBadArgument;
    ZZipEntryInfo info;
    if (const ZZipError error = GetEntryInfo(index, info))
        return error;
    if (info.isLink())
        return ZipUnsafeName;
    if (info.isFolder() || endsInSlash(info.name))
        return extractFolderEntry(info);

    if (target)
        return extractToPath(info, target);
    auto levels = ExtractFolder::splitStoredName(info.name);
    if (!levels || levels->empty())
        return ZipUnsafeName;
    const std::string leaf = levels->back();
    levels->pop_back();
    const UniqueFd folder = m_root.ensureFolders(*levels);
    if (!folder.valid())
        return ZipCannotOpen;
    return copyEntryTo(info, folder.get(), leaf);
}

ZZipError ZZipReader::extractFolderEntry(const ZZipEntryInfo& info)
{
    const auto levels = ExtractFolder::splitStoredName(info.name);
    if (!levels)
        return ZipUnsafeName;
    return m_root.ensureFolders(*levels).valid() ? ZipOk : ZipCannotOpen;
}

ZZipError ZZipReader::extractToPath(const ZZipEntryInfo& info, const std::string& target)
{
    // The caller's folders are made under the open-time folder when they
    // stay inside it, as for stored names; others must exist already.
    const std::size_t slash = target.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        if (const auto levels = ExtractFolder::splitStoredName(std::string_view(target).substr(0, slash)))
            m_root.ensureFolders(*levels);
    }
    return copyEntryTo(info, AT_FDCWD, target);
}

ZZipError ZZipReader::copyEntryTo(const ZZipEntryInfo& info, int dirFd, const std::string& target)
{
    if (const ZZipError error = openEntryData(info))
        return error;
    // A planted link in the target folder is replaced, never written through.
    SafeSaveFile out(dirFd, target, SafeSaveOptions{.followLinks = false});
    if (!out.isOpen()) {
        unzCloseCurrentFile(m_unzip);
        return ZipCannotOpen;
    }
    if (static_cast<std::uint64_t>(info.uncompressedSize) > freeSpace(out.fd())) {
        unzCloseCurrentFile(m_unzip);
        return ZipNoSpace;
    }
    std::array<char, kTransferSize> buffer;
    std::int64_t total = 0;
    bool failed = false;
    for (;;) {
        const int n = unzReadCurrentFile(m_unzip, buffer.data(), kTransferSize);
        if (n <= 0) {
            failed = n < 0;
            break;
        }
        // Data beyond the declared size: the entry lies about what it holds.
        if (total + n > info.uncompressedSize) {
            failed = true;
            break;
        }
        if (!out.write(buffer.data(), static_cast<std::size_t>(n))) {
            failed = true;
            break;
        }
        total += n;
    }
    // A checksum that does not match, or data that end early, are as much a
    // failure as a read error: the old target stays.
    const bool checked = unzCloseCurrentFile(m_unzip) == UNZ_OK && total == info.uncompressedSize;
    if (failed || !checked)
        return ZipWriteFailed;
    applyTimes(out.fd(), info);
    applyPermissions(out.fd(), info);
    return out.commit() ? ZipOk : ZipCannotOpen;
}

ZZipError ZZipReader::ExtractChunk(int index, char* buffer, int length, int& bytesRead)
{
    bytesRead = 0;
    if (m_openIndex < 0 || index != m_openIndex) {
        closeOpenEntry();
        if (index < 0 || index >= m_count || !buffer || length <= 0)
            return ZipBadArgument;
        ZZipEntryInfo info;
        if (const ZZipError error = GetEntryInfo(index, info))
            return error;
        if (const ZZipError error = openEntryData(info))
            return error;
        m_openIndex = index;
        m_openRead = 0;
        m_openSize = info.uncompressedSize;
    }
    if (!buffer || length <= 0)
        return ZipBadArgument;
    const int n = unzReadCurrentFile(m_unzip, buffer, static_cast<unsigned>(length));
    if (n > 0 && m_openRead + n > m_openSize) {
        closeOpenEntry();
        return ZipBadData; // more data than the entry declares
    }
    if (n > 0) {
        bytesRead = n;
        m_openRead += n;
        return ZipMoreData;
    }
    const bool complete = n == 0 && m_openRead == m_openSize;
    const bool checked = unzCloseCurrentFile(m_unzip) == UNZ_OK;
    m_openIndex = -1;
    return complete && checked ? ZipOk : ZipBadData;
}

/*
 * Turns numbers and raw bytes into a little-endian byte buffer and back. An archive either stores,
 * appending to m_bytes, or loads, moving m_pos through it; using it the other way round throws.
 * Loading from a file is lazy: fromFile opens and checks it, and load() later extends m_bytes from
 * the front as reads need it. The typed reads go through require(), which checks the mode and the
 * size and then loads, so the bytes are in memory before they are touched.
 */
#include "archive.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads a file in steps of this size as the reads reach it.
constexpr std::size_t kReadStep = std::size_t(1) << 20;
// A file up to this size gets its whole buffer at the first read, so that the
// steps do not move what was read before; a larger one grows as read.
constexpr std::size_t kReserveWhole = std::size_t(64) << 20;
// Bytes past the content that are never worth a refusal: slack some writers leave.
constexpr std::size_t kTailFloor = std::size_t(1) << 20;

// Repeats until count bytes are in, as pread may return fewer or be interrupted. A result below
// count means the file ended. pread leaves the file position alone, so readers that share a
// descriptor do not disturb each other.
std::size_t ReadAt(int fd, const std::string& path, std::uint8_t* out, std::size_t count, std::size_t at)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, out + done, count - done, static_cast<off_t>(at + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw ArchiveException(ArchiveException::EndOfFile, "cannot read " + path + ": " + std::strerror(errno));
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

} // namespace

// Owns the descriptor and closes it with the last archive that shares it. A copy would close it
// twice, hence the deleted copying.
struct Archive::Source {
    int fd;
    std::string path;
    Source(int fd, std::string path) : fd(fd), path(std::move(path)) {}
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    ~Source() { ::close(fd); }
};

Archive::Archive() : m_mode(Store) {}

Archive::Archive(std::span<const std::uint8_t> bytes)
    : m_mode(Load), m_bytes(bytes.begin(), bytes.end()), m_size(bytes.size())
{
}

// The size is read from m_bytes because the parameter has been moved from; this relies on m_bytes
// being declared before m_size.
Archive::Archive(std::vector<std::uint8_t> bytes) : m_mode(Load), m_bytes(std::move(bytes)), m_size(m_bytes.size()) {}

Archive Archive::fromFile(const std::filesystem::path& path, const FileTypeCheck& check)
{
    // Non-blocking, so that a named pipe cannot hold the open up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw ArchiveException(ArchiveException::EndOfFile, "cannot open " + path.string() + ": " + std::strerror(errno));
    // Owned from here on, so the exceptions below close the descriptor.
    auto source = std::make_shared<const Source>(fd, path.string());
    struct stat st;
    // Asks the open descriptor and not the path, so the file checked is the file that will be
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw ArchiveException(ArchiveException::NotAFile, path.string() + " is not a regular file");

    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (check.accepts) {
        // A file shorter than headerSize gives a shorter header, so accepts must cope with that.
        // These bytes are not kept; load() starts again at zero.
        std::vector<std::uint8_t> header(static_cast<std::size_t>(std::min<std::uint64_t>(check.headerSize, size)));
        header.resize(ReadAt(fd, source->path, header.data(), header.size(), 0));
        if (!check.accepts(header, size))
            throw ArchiveException(ArchiveException::WrongType, path.string() + " is not of the expected type");
    }
    Archive archive{std::vector<std::uint8_t>{}};
    archive.m_source = std::move(source);
    // The size is known before the content is read, so remaining() counts bytes that are still on
    // disk.
    archive.m_size = static_cast<std::size_t>(size);
    return archive;
}

// Makes at least the first end bytes present. In a 3 MiB file a first read of 4 bytes loads 1 MiB,
// and the first read beyond that loads up to 2 MiB. The vector may move, so pointers into it must
// be taken afterwards.
void Archive::load(std::size_t end) const
{
    const std::size_t have = m_bytes.size();
    if (end <= have || !m_source)
        return;
    const std::size_t target = std::min(m_size, std::max(end, have + kReadStep));
    if (m_size <= kReserveWhole)
        m_bytes.reserve(m_size);
    m_bytes.resize(target);
    const std::size_t got = ReadAt(m_source->fd, m_source->path, m_bytes.data() + have, target - have, have);
    // Fewer bytes than the step asked for are accepted as long as they cover end.
    if (have + got < end) {
        m_bytes.resize(have + got);
        throw ArchiveException(ArchiveException::EndOfFile, m_source->path + " became shorter while it was read");
    }
    m_bytes.resize(have + got);
}

// While loading, this pulls in the whole file, whatever has been read so far.
const std::vector<std::uint8_t>& Archive::bytes() const
{
    if (m_mode == Load)
        load(m_size);
    return m_bytes;
}

// Call it after the content has been read, since m_pos then serves as the content's size. After
// 100 bytes a tail of 2 MiB is refused; after 3 MiB the same tail passes.
void Archive::refuseUnexplainedTail(const std::string& fileName) const
{
    requireLoading();
    if (remaining() > kTailFloor && remaining() > m_pos)
        throw ArchiveException(ArchiveException::Oversized,
                               fileName + " holds " + std::to_string(remaining()) + " bytes past its content of "
                                   + std::to_string(m_pos) + " bytes");
}

// A wrong mode is a mistake in the calling code, so it gives a logic_error and not the
// ArchiveException used for bad data.
void Archive::requireLoading() const
{
    if (m_mode != Load)
        throw std::logic_error("archive is not loading");
}

void Archive::requireStoring() const
{
    if (m_mode != Store)
        throw std::logic_error("archive is not storing");
}

void Archive::require(std::size_t count) const
{
    requireLoading();
    // Checked before the sum below, so a huge count is refused before it is added to m_pos.
    if (count > remaining())
        throw ArchiveException(ArchiveException::EndOfFile, "unexpected end of data");
    load(m_pos + count);
}

void Archive::readExact(void* out, std::size_t count)
{
    require(count);
    // With count zero the pointers may be null, which memcpy does not allow.
    if (count)
        std::memcpy(out, m_bytes.data() + m_pos, count);
    m_pos += count;
}

// Unlike readExact it accepts a short end: it copies what is left and returns that number, zero at
// the end.
std::size_t Archive::read(void* out, std::size_t count)
{
    requireLoading();
    const std::size_t n = std::min(count, remaining());
    load(m_pos + n);
    if (n)
        std::memcpy(out, m_bytes.data() + m_pos, n);
    m_pos += n;
    return n;
}

// Moves the position without reading; a later read loads the skipped bytes along with its own.
void Archive::skip(std::size_t count)
{
    requireLoading();
    if (count > remaining())
        throw ArchiveException(ArchiveException::EndOfFile, "unexpected end of data");
    m_pos += count;
}

std::uint8_t Archive::readByte()
{
    require(1);
    return m_bytes[m_pos++];
}

// Low byte first: 0x34 0x12 gives 0x1234, and 0xFF 0xFF gives 65535, which the cast turns into -1.
std::int16_t Archive::readInt16()
{
    require(2);
    const std::uint8_t* p = m_bytes.data() + m_pos;
    m_pos += 2;
    return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

std::int32_t Archive::readInt32()
{
    require(4);
    const std::uint8_t* p = m_bytes.data() + m_pos;
    m_pos += 4;
    // Widened to unsigned before shifting, as a top byte of 0x80 or more would overflow an int.
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)
                                     | (std::uint32_t(p[3]) << 24));
}

double Archive::readDouble()
{
    require(8);
    std::uint64_t bits = 0;
    // From the last byte down, so that the first one ends up lowest, whatever the byte order of
    // the machine.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | m_bytes[m_pos + i];
    m_pos += 8;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

void Archive::writeByte(std::uint8_t v)
{
    requireStoring();
    m_bytes.push_back(v);
}

void Archive::writeInt16(std::int16_t v)
{
    requireStoring();
    // Unsigned, so the shift brings in zeros: -2 is written as 0xFE 0xFF.
    const auto u = static_cast<std::uint16_t>(v);
    m_bytes.push_back(static_cast<std::uint8_t>(u));
    m_bytes.push_back(static_cast<std::uint8_t>(u >> 8));
}

void Archive::writeInt32(std::int32_t v)
{
    requireStoring();
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        m_bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void Archive::writeDouble(double v)
{
    requireStoring();
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
        m_bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// The data must not lie in this archive's own buffer, which may move while it grows.
void Archive::write(const void* data, std::size_t count)
{
    requireStoring();
    const auto* p = static_cast<const std::uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), p, p + count);
}

// Turns a failed save into an exception with the saver's message, where writeFileAtomically
// returns just false.
void Archive::saveToFile(const std::filesystem::path& path, SafeSaveOptions options) const
{
    const SafeSaveResult saved = SaveFileSafely(path, m_bytes, options);
    if (!saved)
        throw ArchiveException(ArchiveException::WriteFailed, saved.error);
}

bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    return SaveFileSafely(path, bytes).ok;
}

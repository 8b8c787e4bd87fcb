#include "archive.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Archive::Archive() : m_mode(Store) {}

Archive::Archive(std::span<const std::uint8_t> bytes) : m_mode(Load), m_bytes(bytes.begin(), bytes.end()) {}

Archive::Archive(std::vector<std::uint8_t> bytes) : m_mode(Load), m_bytes(std::move(bytes)) {}

Archive Archive::fromFile(const std::filesystem::path& path, const FileTypeCheck& check)
{
    // Non-blocking, so that a named pipe cannot hold the open up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw ArchiveException(ArchiveException::EndOfFile, "cannot open " + path.string() + ": " + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw ArchiveException(ArchiveException::NotAFile, path.string() + " is not a regular file");

    const auto readAt = [&](std::uint8_t* out, std::size_t count, std::size_t at) {
        std::size_t done = 0;
        while (done < count) {
            const ssize_t n = ::pread(fd, out + done, count - done, static_cast<off_t>(at + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw ArchiveException(ArchiveException::EndOfFile,
                                       "cannot read " + path.string() + ": " + std::strerror(errno));
            if (n == 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        return done;
    };
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (check.accepts) {
        std::vector<std::uint8_t> header(static_cast<std::size_t>(std::min<std::uint64_t>(check.headerSize, size)));
        header.resize(readAt(header.data(), header.size(), 0));
        if (!check.accepts(header, size))
            throw ArchiveException(ArchiveException::WrongType, path.string() + " is not of the expected type");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    bytes.resize(readAt(bytes.data(), bytes.size(), 0));
    return Archive(std::move(bytes));
}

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
    if (count > remaining())
        throw ArchiveException(ArchiveException::EndOfFile, "unexpected end of data");
}

void Archive::readExact(void* out, std::size_t count)
{
    require(count);
    if (count)
        std::memcpy(out, m_bytes.data() + m_pos, count);
    m_pos += count;
}

std::size_t Archive::read(void* out, std::size_t count)
{
    requireLoading();
    const std::size_t n = std::min(count, remaining());
    if (n)
        std::memcpy(out, m_bytes.data() + m_pos, n);
    m_pos += n;
    return n;
}

void Archive::skip(std::size_t count)
{
    require(count);
    m_pos += count;
}

std::uint8_t Archive::readByte()
{
    require(1);
    return m_bytes[m_pos++];
}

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
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)
                                     | (std::uint32_t(p[3]) << 24));
}

double Archive::readDouble()
{
    require(8);
    std::uint64_t bits = 0;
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

void Archive::write(const void* data, std::size_t count)
{
    requireStoring();
    const auto* p = static_cast<const std::uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), p, p + count);
}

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

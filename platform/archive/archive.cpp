#include "archive.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <fstream>
#include <unistd.h>

Archive::Archive() : m_mode(Store) {}

Archive::Archive(std::span<const std::uint8_t> bytes) : m_mode(Load), m_bytes(bytes.begin(), bytes.end()) {}

Archive::Archive(std::vector<std::uint8_t> bytes) : m_mode(Load), m_bytes(std::move(bytes)) {}

Archive Archive::fromFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ArchiveException(ArchiveException::EndOfFile, "cannot open " + path.string());
    std::vector<std::uint8_t> bytes;
    in.seekg(0, std::ios::end);
    const auto length = in.tellg();
    if (length > 0) {
        bytes.resize(static_cast<std::size_t>(length));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(bytes.data()), length);
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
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

void Archive::saveToFile(const std::filesystem::path& path) const
{
    if (!writeFileAtomically(path, m_bytes))
        throw ArchiveException(ArchiveException::WriteFailed, "cannot write " + path.string());
}

bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string tmpl = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(tmpl.data());
    if (fd < 0)
        return false;
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat st;
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : mode_t(0666 & ~[] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mask;
    }());
    ok = ::fchmod(fd, mode) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(tmpl.c_str(), path.c_str()) == 0)
        return true;
    std::remove(tmpl.c_str());
    return false;
}

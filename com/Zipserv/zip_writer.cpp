/*
 * Writes entries one after another to a save file and remembers their header values for the
 * central directory. Each entry gets a provisional local header, then its data, then the same
 * header again in place once checksum and sizes are known. The running byte count m_written
 * supplies the header offsets, the compressed sizes and the start of the directory, so appended
 * bytes must go through Append. Closing writes the directory from the remembered entries and then
 * commits the file; after that no entry is accepted.
 */
#include "zip_writer.h"

#include "zip_names.h"
#include "zip_source.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fcntl.h>
#include <sys/stat.h>
#include <zlib.h>

namespace {
constexpr std::size_t kTransferSize = 16384;
constexpr std::uint16_t kVersionMadeBy = 0x0B17;
constexpr std::uint16_t kVersionNeeded = 20;
constexpr std::uint16_t kFlagDataDescriptor = 8; // the first writing, before the sizes are known
constexpr std::uint16_t kFlagMaximumCompression = 2;
constexpr std::uint16_t kMethodStored = 0;
constexpr std::uint16_t kMethodDeflated = 8;
constexpr int kCompressionLevel = 8;
// Tag and length take 4 bytes, the flag byte 1 and three times 12, which makes 17; the directory's
// copy has one time, so 4 + 1 + 4 = 9.
constexpr std::uint16_t kLocalExtraLength = 17;
constexpr std::uint16_t kCentralExtraLength = 9;
constexpr std::uint64_t kMax32 = 0xFFFFFFFF;
// The end record holds the entry count in 16 bits.
constexpr std::size_t kMaxEntries = 0xFFFF;

// Collects header fields as little-endian bytes, whatever the byte order of the machine:
// u16(0x0B17) appends 17 and then 0B. Higher bits are dropped without notice, so callers check the
// ranges first.
class HeaderBytes {
public:
    void u8(std::uint32_t v) { put(v, 1); }
    void u16(std::uint32_t v) { put(v, 2); }
    void u32(std::uint64_t v) { put(v, 4); }
    void text(const std::string& s) { m_bytes += s; }
    const std::string& bytes() const { return m_bytes; }

private:
    void put(std::uint64_t v, int width)
    {
        for (int i = 0; i < width; ++i)
            m_bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    std::string m_bytes;
};

// The fields that a local header and its central directory record share, in
// the order both hold them: from the version needed to the name's length.
void writeSharedFields(HeaderBytes& h, const ZZipEntry& entry)
{
    h.u16(entry.versionNeeded);
    h.u16(entry.flags);
    h.u16(entry.method);
    h.u32(entry.dosDateTime);
    h.u32(entry.crc);
    h.u32(entry.compressedSize);
    h.u32(entry.uncompressedSize);
    h.u16(static_cast<std::uint32_t>(entry.name.size()));
}

std::uint16_t nameFlag(const std::string& name)
{
    return needsUtf8Flag(name) ? kZipFlagUtf8Name : 0;
}

// Covers the entry's own fields; the end of its data, where the next header or the directory will
// start, is checked separately in AddEntry.
bool fitsWithoutZip64(const ZZipEntry& entry)
{
    return entry.compressedSize <= kMax32 && entry.uncompressedSize <= kMax32 && entry.localHeaderOffset <= kMax32;
}
} // namespace

bool IsStoredName(const std::string& name)
{
    static constexpr std::array<std::string_view, 8> kCompressed = {".z", ".zip", ".zoo", ".arc",
                                                                    ".lzh", ".arj", ".gz", ".tgz"};
    // The last dot counts even when it stands in a folder name: "dir.gz/file" gives ".gz/file",
    // which matches nothing, so the entry is deflated.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string extension = name.substr(dot);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 0x7F would be where char is signed.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kCompressed.begin(), kCompressed.end(), extension) != kCompressed.end();
}

// The buffer has two halves: input is read into the first, and deflate puts its output in the
// second.
ZZipWriter::ZZipWriter(std::unique_ptr<SafeSaveFile> out) : m_out(std::move(out)), m_buffer(2 * kTransferSize) {}

ZZipWriter::~ZZipWriter() = default;

ZZipError ZZipWriter::Create(const char* path, std::unique_ptr<ZZipWriter>& writer)
{
    if (!path || !*path)
        return ZipCannotOpen;
    // What the archive replaces must be a file we may write.
    struct stat st;
    // A failed stat is let through, since the archive may not exist yet; opening the save file
    // then decides.
    if (::stat(path, &st) == 0 && (!S_ISREG(st.st_mode) || ::access(path, W_OK) != 0))
        return ZipCannotOpen;
    tzset(); // DOS times are local time
    auto out = std::make_unique<SafeSaveFile>(AT_FDCWD, path);
    if (!out->isOpen())
        return ZipCannotOpen;
    // The constructor is private, so std::make_unique could not call it.
    writer.reset(new ZZipWriter(std::move(out)));
    return ZipOk;
}

ZZipError ZZipWriter::CheckName(const std::string& name, std::string& stored)
{
    if (name.empty() || name.size() > kMaxNameLength)
        return ZipBadArgument;
    stored = name;
    std::replace(stored.begin(), stored.end(), '\\', '/');
    return ZipOk;
}

ZZipError ZZipWriter::AddFile(const std::string& name, const char* sourcePath)
{
    std::string stored;
    if (const ZZipError error = CheckName(name, stored))
        return error;
    std::unique_ptr<ZZipSource> source;
    if (const ZZipError error = ZZipSource::FromFile(sourcePath, source))
        return error;
    return AddEntry(stored, *source);
}

ZZipError ZZipWriter::AddMemory(const std::string& name, const char* data, std::int64_t length)
{
    std::string stored;
    if (const ZZipError error = CheckName(name, stored))
        return error;
    std::unique_ptr<ZZipSource> source;
    if (const ZZipError error = ZZipSource::FromMemory(data, length, source))
        return error;
    return AddEntry(stored, *source);
}

// Runs the whole life of one entry. The second header must have the same length as the first,
// which holds because name and extra field do not change in between. An entry joins m_entries only
// after everything was written, so the directory never lists a partial one.
ZZipError ZZipWriter::AddEntry(const std::string& name, ZZipSource& source)
{
    if (m_finished)
        return ZipBadArgument;
    const bool stored = IsStoredName(name);
    ZZipEntry entry;
    entry.versionMadeBy = kVersionMadeBy;
    entry.versionNeeded = kVersionNeeded;
    entry.flags = kFlagDataDescriptor | nameFlag(name);
    entry.method = stored ? kMethodStored : kMethodDeflated;
    entry.dosDateTime = source.dosDateTime();
    // Stored data is as long as its source; the deflated length is unknown until WriteData has
    // measured it.
    entry.compressedSize = stored ? static_cast<std::uint64_t>(source.declaredSize()) : 0;
    entry.uncompressedSize = static_cast<std::uint64_t>(source.declaredSize());
    entry.externalAttributes = source.externalAttributes();
    entry.localHeaderOffset = m_written;
    entry.modificationTime = source.modificationTime();
    entry.accessTime = source.accessTime();
    entry.creationTime = source.creationTime();
    entry.name = name;
    // Tested before the first byte goes out, so an oversized source is refused without copying any
    // of it.
    if (m_entries.size() >= kMaxEntries || !fitsWithoutZip64(entry))
        return ZipWriteFailed;

    if (!WriteLocalHeader(entry, true))
        return ZipWriteFailed;
    bool ok = WriteData(entry, source);
    entry.crc = source.crc();
    // The bytes really read replace the declared size, which was a forecast.
    entry.uncompressedSize = static_cast<std::uint64_t>(source.bytesRead());
    entry.flags = static_cast<std::uint16_t>((entry.method == kMethodDeflated ? kFlagMaximumCompression : 0)
                                             | nameFlag(name));
    // The header is rewritten only if the data went out and all values fit. The test of m_written
    // keeps the next offset within 32 bits as well.
    ok = ok && fitsWithoutZip64(entry) && m_written <= kMax32 && WriteLocalHeader(entry, false);
    if (!ok) {
        // Take the entry's bytes back off, so later entries and the directory stay sound.
        if (m_out->truncate(entry.localHeaderOffset))
            m_written = entry.localHeaderOffset;
        return ZipWriteFailed;
    }
    m_entries.push_back(std::move(entry));
    return ZipOk;
}

// Measures the compressed size as the growth of m_written, which works alike for both methods.
bool ZZipWriter::WriteData(ZZipEntry& entry, ZZipSource& source)
{
    const std::uint64_t start = m_written;
    const bool ok = entry.method == kMethodDeflated ? WriteDeflated(source) : WriteStored(source);
    entry.compressedSize = m_written - start;
    return ok;
}

// Copies until a read gives 0, the end of the source; a negative count is a read error and fails
// the entry.
bool ZZipWriter::WriteStored(ZZipSource& source)
{
    for (;;) {
        const std::int64_t n = source.Read(m_buffer.data(), kTransferSize);
        if (n <= 0)
            return n == 0;
        if (!Append(m_buffer.data(), static_cast<std::size_t>(n)))
            return false;
    }
}

bool ZZipWriter::WriteDeflated(ZZipSource& source)
{
    z_stream z{};
    // Raw DEFLATE: no zlib header or trailer inside a ZIP entry.
    if (deflateInit2(&z, kCompressionLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    char* in = m_buffer.data();
    char* out = m_buffer.data() + kTransferSize;
    bool ok = true;
    int flush = Z_NO_FLUSH;
    // The empty read at the end switches to Z_FINISH, which makes deflate flush what it still
    // holds; the loop ends after that round.
    while (ok && flush != Z_FINISH) {
        const std::int64_t n = source.Read(in, kTransferSize);
        if (n < 0) {
            ok = false;
            break;
        }
        flush = n == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = reinterpret_cast<Bytef*>(in);
        z.avail_in = static_cast<uInt>(n);
        // A full output half may mean that more is waiting, so deflate is called again until it
        // leaves room. By then it has taken all the input, and the input half can be refilled.
        do {
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = kTransferSize;
            const int rc = deflate(&z, flush);
            // Other codes are no failure: Z_BUF_ERROR merely reports no progress, as when the call
            // before filled the output exactly.
            ok = rc != Z_STREAM_ERROR && Append(out, kTransferSize - z.avail_out);
        } while (ok && z.avail_out == 0);
    }
    // Read and write errors leave the loop instead of returning, so zlib's memory is released on
    // those paths too.
    deflateEnd(&z);
    return ok;
}

// Appends the header, or overwrites the earlier one at its offset without moving m_written. Its
// length is 30 + name + 17, so 52 bytes for "m.txt".
bool ZZipWriter::WriteLocalHeader(const ZZipEntry& entry, bool atEnd)
{
    HeaderBytes h;
    h.u32(0x04034B50);
    writeSharedFields(h, entry);
    h.u16(kLocalExtraLength);
    h.text(entry.name);
    h.text("UT");
    // The length leaves out the tag and itself: 17 - 4 = 13, the flag byte and three times.
    h.u16(kLocalExtraLength - 4);
    h.u8(7); // modification, access and creation times follow
    h.u32(static_cast<std::uint32_t>(entry.modificationTime));
    h.u32(static_cast<std::uint32_t>(entry.accessTime));
    h.u32(static_cast<std::uint32_t>(entry.creationTime));
    const std::string& bytes = h.bytes();
    return atEnd ? Append(bytes.data(), bytes.size())
                 : m_out->writeAt(entry.localHeaderOffset, bytes.data(), bytes.size());
}

// Counts the bytes only after the whole write succeeded.
bool ZZipWriter::Append(const void* data, std::size_t size)
{
    if (!m_out->write(data, size))
        return false;
    m_written += size;
    return true;
}

// Builds directory and end record in memory and appends them in one write. The start offset is
// taken before that write.
ZZipError ZZipWriter::Finish()
{
    const std::uint64_t directoryStart = m_written;
    HeaderBytes h;
    for (const ZZipEntry& entry : m_entries) {
        h.u32(0x02014B50);
        h.u16(entry.versionMadeBy);
        writeSharedFields(h, entry);
        h.u16(kCentralExtraLength);
        h.u16(0); // comment length
        h.u16(0); // disk number
        h.u16(0); // internal attributes
        h.u32(entry.externalAttributes);
        h.u32(entry.localHeaderOffset);
        h.text(entry.name);
        h.text("UT");
        h.u16(kCentralExtraLength - 4);
        h.u8(7); // as in the local header; only the modification time follows
        h.u32(static_cast<std::uint32_t>(entry.modificationTime));
    }
    // Measured before the end record joins the same buffer, or the directory would seem 22 bytes
    // too long.
    const std::uint64_t directorySize = h.bytes().size();
    const auto count = static_cast<std::uint32_t>(m_entries.size());
    m_entries.clear();
    if (directoryStart > kMax32 || directorySize > kMax32)
        return ZipWriteFailed;
    h.u32(0x06054B50);
    h.u16(0); // this disk
    h.u16(0); // disk of the directory
    h.u16(count);
    h.u16(count);
    h.u32(directorySize);
    h.u32(directoryStart);
    h.u16(0); // comment length
    return Append(h.bytes().data(), h.bytes().size()) ? ZipOk : ZipWriteFailed;
}

// The flag is set before any writing, so a failed Close cannot be repeated and later additions are
// refused. The commit comes last, when all records are written.
ZZipError ZZipWriter::Close()
{
    if (m_finished)
        return ZipBadArgument;
    m_finished = true;
    const ZZipError error = Finish();
    if (error)
        return error;
    return m_out->commit() ? ZipOk : ZipWriteFailed;
}

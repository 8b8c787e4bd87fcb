#pragma once
// Little-endian binary archive: the stream every binary file of the program is
// read from and written to. Loading knows the whole size up front, so format
// readers can check a stored count against the bytes that remain before they
// allocate anything; a file is read from disk only as far as the reader gets,
// so a file padded far past its content costs no memory. Storing collects the
// bytes and writes them to disk in one go along the safe-save road, so a failed
// save leaves the old file.
#include "safe_save.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

class ArchiveException : public std::runtime_error {
public:
    // NotAFile: a folder, pipe or device; WrongType: the first bytes are not
    // those of the expected kind of file; Oversized: far more bytes than the
    // content read from them explains.
    enum Cause { EndOfFile, BadFormat, WriteFailed, NotAFile, WrongType, Oversized };
    ArchiveException(Cause cause, const std::string& what) : std::runtime_error(what), m_cause(cause) {}
    Cause cause() const { return m_cause; }

private:
    Cause m_cause;
};

// What a reader expects of a file before it is read whole: accepts sees up to
// headerSize first bytes and the file's size.
struct FileTypeCheck {
    std::size_t headerSize = 0;
    std::function<bool(std::span<const std::uint8_t> header, std::uint64_t fileSize)> accepts;
};

class Archive {
public:
    enum Mode { Load, Store };

    // A storing archive that collects bytes in memory.
    Archive();
    // A loading archive over a copy of the given bytes.
    explicit Archive(std::span<const std::uint8_t> bytes);
    explicit Archive(std::vector<std::uint8_t> bytes);

    // Opens the file for loading; throws ArchiveException: EndOfFile when it
    // cannot be opened, NotAFile for anything but a regular file (a pipe never
    // blocks the open), WrongType when check turns the first bytes down. The
    // rest is read as the reads reach it; a read error throws EndOfFile.
    static Archive fromFile(const std::filesystem::path& path, const FileTypeCheck& check = {});

    bool IsLoading() const { return m_mode == Load; }
    bool IsStoring() const { return m_mode == Store; }

    // Loading. The typed reads throw ArchiveException(EndOfFile) on a short read
    // and leave the position unchanged.
    std::int16_t readInt16();
    std::uint16_t readUInt16() { return static_cast<std::uint16_t>(readInt16()); }
    std::int32_t readInt32();
    std::uint32_t readUInt32() { return static_cast<std::uint32_t>(readInt32()); }
    double readDouble();
    std::uint8_t readByte();
    void readExact(void* out, std::size_t count);
    // Reads up to count bytes and returns how many came, as a raw stream read does.
    std::size_t read(void* out, std::size_t count);
    void skip(std::size_t count);

    std::size_t position() const { return m_pos; }
    std::size_t size() const { return m_mode == Load ? m_size : m_bytes.size(); }
    std::size_t remaining() const { return m_size - m_pos; }
    bool atEnd() const { return m_pos >= m_size; }

    // For a reader that has taken all the content the file describes: throws
    // ArchiveException(Oversized) naming the file when the bytes left over are
    // more than that content can explain (past a small floor, more than was
    // read), the mark of a file padded or damaged on purpose.
    void refuseUnexplainedTail(const std::string& fileName) const;

    // Storing.
    void writeInt16(std::int16_t v);
    void writeUInt16(std::uint16_t v) { writeInt16(static_cast<std::int16_t>(v)); }
    void writeInt32(std::int32_t v);
    void writeUInt32(std::uint32_t v) { writeInt32(static_cast<std::int32_t>(v)); }
    void writeDouble(double v);
    void writeByte(std::uint8_t v);
    void write(const void* data, std::size_t count);

    // All bytes: those stored, or the whole file being loaded.
    const std::vector<std::uint8_t>& bytes() const;

    // Writes the collected bytes to path along the safe-save road; throws
    // ArchiveException(WriteFailed) with the reason.
    void saveToFile(const std::filesystem::path& path, SafeSaveOptions options = {}) const;

private:
    struct Source;

    void require(std::size_t count) const;
    void requireLoading() const;
    void requireStoring() const;
    // Makes the first end bytes of the loading file available in m_bytes.
    void load(std::size_t end) const;

    Mode m_mode;
    // Storing: the bytes written. Loading: the part of the file read so far.
    mutable std::vector<std::uint8_t> m_bytes;
    std::shared_ptr<const Source> m_source;  // the open file while loading from disk
    std::size_t m_size = 0;                  // loading: the whole size
    std::size_t m_pos = 0;
};

// SaveFileSafely without a backup, for callers that only need to know whether
// it worked. Returns false and leaves the old file on failure.
bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

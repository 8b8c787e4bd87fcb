#pragma once
// Creates a ZIP archive: entries from disk files or memory, deflated or
// stored, then the central directory and end record on Close. The archive is
// written under a temporary name and takes the target's place only when Close
// succeeds, so a failed or abandoned archive never replaces an old one.
// Without ZIP64 records, counts are limited to 16 bits and sizes and offsets
// to 32 bits; whatever would exceed them is refused, never cut short.
#include "safe_save.h"
#include "zip_error.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ZZipSource;

// The values of one entry as they go into its headers.
struct ZZipEntry {
    std::uint16_t versionMadeBy = 0;
    std::uint16_t versionNeeded = 0;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t dosDateTime = 0; // time in the low half, date in the high half
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t uncompressedSize = 0;
    std::uint32_t externalAttributes = 0;
    std::uint64_t localHeaderOffset = 0;
    std::int32_t modificationTime = 0;
    std::int32_t accessTime = 0;
    std::int32_t creationTime = 0;
    std::string name;
};

// Entries whose names end in an extension of compressed data are stored.
bool IsStoredName(const std::string& name);

class ZZipWriter {
public:
    static constexpr std::size_t kMaxNameLength = 259;

    // Creates the archive for path (ZipCannotOpen when it cannot be created or replaced).
    static ZZipError Create(const char* path, std::unique_ptr<ZZipWriter>& writer);
    ~ZZipWriter();
    ZZipWriter(const ZZipWriter&) = delete;
    ZZipWriter& operator=(const ZZipWriter&) = delete;

    // name: '\\' becomes '/'; an empty name or one of 260 characters or more
    // gives ZipBadArgument.
    ZZipError AddFile(const std::string& name, const char* sourcePath);
    ZZipError AddMemory(const std::string& name, const char* data, std::int64_t length);

    // Writes the directory and end record and puts the archive in place.
    ZZipError Close();

private:
    explicit ZZipWriter(std::unique_ptr<SafeSaveFile> out);

    static ZZipError CheckName(const std::string& name, std::string& stored);
    ZZipError AddEntry(const std::string& name, ZZipSource& source);
    bool WriteData(ZZipEntry& entry, ZZipSource& source);
    bool WriteDeflated(ZZipSource& source);
    bool WriteStored(ZZipSource& source);
    bool WriteLocalHeader(const ZZipEntry& entry, bool atEnd);
    bool Append(const void* data, std::size_t size);
    ZZipError Finish();

    std::unique_ptr<SafeSaveFile> m_out;
    std::uint64_t m_written = 0;
    bool m_finished = false;
    std::vector<ZZipEntry> m_entries;
    std::vector<char> m_buffer;
};

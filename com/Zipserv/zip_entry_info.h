#pragma once
// What the reader tells about one entry of an archive.
#include <cstdint>
#include <ctime>
#include <string>

// Windows file attribute bits, as archives made on Windows store them.
enum ZFileAttribute : std::uint32_t {
    kAttrReadOnly = 0x01,
    kAttrHidden = 0x02,
    kAttrSystem = 0x04,
    kAttrFolder = 0x10,
    kAttrArchive = 0x20,
    kAttrNormal = 0x80,
};

struct ZZipEntryInfo {
    int index = -1;
    std::string name;            // the stored name, as UTF-8
    std::uint32_t attributes = 0; // ZFileAttribute bits
    std::uint32_t unixMode = 0;   // type and permission bits of an entry made on Unix, else 0
    std::time_t accessTime = 0;
    std::time_t creationTime = 0;
    std::time_t modificationTime = 0;
    std::int64_t compressedSize = 0;
    std::int64_t uncompressedSize = 0;
    int method = 0;              // 0 stored, 8 deflated; others cannot be extracted
    bool encrypted = false;      // encrypted entries cannot be extracted

    bool isFolder() const;
    bool isLink() const;
};

// The system that made an entry, from the upper byte of "version made by".
bool madeOnUnix(std::uint16_t versionMadeBy);

// Windows attributes from the 32-bit external attributes of an entry. The
// owner-write bit of a Unix mode counts only for entries made on Unix, so
// entries from DOS and Windows are read-only only when they say so.
std::uint32_t attributesFromExternal(std::uint32_t external, std::uint16_t versionMadeBy);

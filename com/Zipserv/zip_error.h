#pragma once
// Result codes of the ZIP reader and writer. The component turns every nonzero
// code into E_FAIL; inside the component they steer the flow (ZipMoreData drives
// the chunked memory extraction).
#include <cstdint>

// What one opened archive may expand to unless a setting says otherwise.
inline constexpr std::uint64_t kDefaultExpansionLimit = std::uint64_t(4) << 30;
// A compressed entry may expand this many times its stored size, once it is
// larger than the floor: real data compress far less, a crafted bomb far more.
inline constexpr std::uint64_t kMaxExpansionRatio = 1000;
inline constexpr std::uint64_t kExpansionRatioFloor = std::uint64_t(1) << 20;
// What one entry extracted into memory may hold.
inline constexpr std::uint64_t kMemoryExtractLimit = std::uint64_t(256) << 20;

enum ZZipError : int {
    ZipOk = 0,
    ZipCannotOpen = 0x200,       // archive, source or target cannot be opened or created
    ZipWriteFailed = 0x400,      // copying an entry or writing the archive failed
    ZipMoreData = 0x600,         // the chunk was filled and the entry may continue
    ZipBadDirectory = 0x700,     // not a ZIP archive, or its directory is damaged
    ZipBadLocalHeader = 0x800,   // an entry's local header data cannot be read
    ZipUnsafeName = 0x900,       // a stored name would leave the target folder, or names a link
    ZipTooLarge = 0xA00,         // the entries extracted would exceed the archive's expansion limit,
                                 // or one expands more than its stored size can explain
    ZipNoSpace = 0xB00,          // the entry is larger than the free space of its target
    ZipBadArgument = 0x10000,    // no handle, index out of range, empty name, no data
    ZipWrongHandle = 0x80000,    // the handle is of the wrong kind for the operation
    ZipBadData = 0x5000000,      // an entry's data cannot be decompressed or fails its check
};

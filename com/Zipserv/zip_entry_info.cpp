/*
 * Works out what an entry is and which Windows attributes it has from the raw fields of a ZIP
 * directory. ZZipReader::readEntryInfo calls both free functions while filling a ZZipEntryInfo,
 * whose two members then only test the stored bits.
 */
#include "zip_entry_info.h"

#include <sys/stat.h>

namespace {
constexpr std::uint32_t kUnixFolderType = 0x40000000;   // S_IFDIR in the upper half
constexpr std::uint32_t kUnixOwnerWrite = 0x00800000;   // S_IWUSR in the upper half
} // namespace

bool ZZipEntryInfo::isFolder() const
{
    return attributes & kAttrFolder;
}

bool ZZipEntryInfo::isLink() const
{
    return (unixMode & S_IFMT) == S_IFLNK;
}

bool madeOnUnix(std::uint16_t versionMadeBy)
{
    const int host = versionMadeBy >> 8;
    return host == 3 || host == 19; // Unix, OS X
}

std::uint32_t attributesFromExternal(std::uint32_t external, std::uint16_t versionMadeBy)
{
    std::uint32_t attributes = kAttrNormal;
    if ((external & kUnixFolderType) || (external & kAttrFolder))
        attributes = kAttrFolder | kAttrNormal;
    attributes |= external & (kAttrArchive | kAttrHidden | kAttrSystem);
    // An upper half of zero means no mode was stored, so it must not count as read-only. Mode
    // 0100444 arrives as 0x81240000, lacks 0x00800000 and gives read-only.
    const bool unixReadOnly = madeOnUnix(versionMadeBy) && (external >> 16) != 0 && !(external & kUnixOwnerWrite);
    if ((external & kAttrReadOnly) || unixReadOnly)
        attributes |= kAttrReadOnly;
    return attributes;
}

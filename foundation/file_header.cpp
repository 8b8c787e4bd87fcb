/*
 * Writes, reads and recognises the fixed bytes and version that open a document.
 */
#include "file_header.h"

#include "archive.h"

#include <algorithm>
#include <array>

namespace {
constexpr std::array<std::uint8_t, 5> kMagic = {0x41, 0xCC, 0x10, 0x00, 0x56};
}

void WriteFileHeader(Archive& archive, std::int32_t version)
{
    archive.write(kMagic.data(), kMagic.size());
    archive.writeInt32(version);
}

std::int32_t ReadFileHeader(Archive& archive)
{
    std::array<std::uint8_t, 5> magic{};
    // The count is compared first, so a short read is rejected before its bytes matter.
    if (archive.read(magic.data(), magic.size()) != magic.size() || magic != kMagic)
        return -1;
    return archive.readInt32();
}

FileTypeCheck DocumentFileType()
{
    return {kMagic.size(), [](std::span<const std::uint8_t> header, std::uint64_t) {
                // The four-iterator form also compares lengths, so a shorter header is simply
                // unequal.
                return std::equal(header.begin(), header.end(), kMagic.begin(), kMagic.end());
            }};
}

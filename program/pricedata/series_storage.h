#pragma once
// The (date, int32) pair that both series store per entry, and the check that
// a stored count fits the data left in the archive.
#include "archive.h"
#include "date.h"

#include <cstdint>
#include <string>
#include <vector>

namespace series_storage {

constexpr std::size_t kPairSize = 6;  // 2-byte date, 4-byte value

// The count of pairs that follows; ArchiveException(BadFormat) when it is
// negative or more pairs than the archive still holds.
inline std::int32_t ReadPairCount(Archive& ar, const char* what)
{
    const std::int32_t count = ar.readInt32();
    if (count < 0 || static_cast<std::size_t>(count) > ar.remaining() / kPairSize)
        throw ArchiveException(ArchiveException::BadFormat,
                               std::string(what) + ": count " + std::to_string(count) + " does not fit the file");
    return count;
}

// How many stored records the readers on this thread skipped as damage
// since a reader last set it to 0.
inline std::size_t& SkippedRecords()
{
    thread_local std::size_t count = 0;
    return count;
}

inline ZDate PairDate(const std::uint8_t* pair)
{
    return ZDate::FromBits(static_cast<std::uint16_t>(pair[0] | pair[1] << 8));
}

inline std::int32_t PairValue(const std::uint8_t* pair)
{
    return static_cast<std::int32_t>(std::uint32_t(pair[2]) | std::uint32_t(pair[3]) << 8 |
                                     std::uint32_t(pair[4]) << 16 | std::uint32_t(pair[5]) << 24);
}

inline void AppendPair(std::vector<std::uint8_t>& out, ZDate date, std::int32_t value)
{
    const std::uint16_t bits = date.Bits();
    const auto v = static_cast<std::uint32_t>(value);
    const std::uint8_t pair[kPairSize] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                          static_cast<std::uint8_t>(v),    static_cast<std::uint8_t>(v >> 8),
                                          static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    out.insert(out.end(), pair, pair + kPairSize);
}

inline void WritePair(Archive& ar, ZDate date, std::int32_t value)
{
    WriteDate(ar, date);
    ar.writeInt32(value);
}

} // namespace series_storage

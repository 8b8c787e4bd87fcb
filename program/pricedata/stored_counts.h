#pragma once
// Counts read from a file are checked against the bytes that remain before
// anything is allocated for them, so a damaged file cannot ask for more
// memory than its own size.
#include "archive.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace stored_counts {

// The count, or ArchiveException(BadFormat) when it is negative or when that
// many items of at least minItemSize bytes each cannot fit what remains.
inline std::int32_t Check(Archive& ar, std::int32_t count, std::size_t minItemSize, const char* what)
{
    if (count < 0 || static_cast<std::size_t>(count) > ar.remaining() / minItemSize)
        throw ArchiveException(ArchiveException::BadFormat,
                               std::string(what) + ": count " + std::to_string(count) + " does not fit the file");
    return count;
}

inline constexpr std::size_t kMinStringSize = 2;  // a counted string is at least its length

} // namespace stored_counts

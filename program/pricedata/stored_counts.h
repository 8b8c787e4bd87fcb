#pragma once
// Counts read from a file are checked against the bytes that remain before
// anything is allocated for them, so a damaged file cannot ask for more
// memory than its own size.
#include "archive.h"
#include "counted_string.h"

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

// A counted string inside a record; a text that runs past the end of the
// data is damage, not the end of a list.
inline std::string ReadText(Archive& ar, const char* what)
{
    std::string text;
    if (ReadCountedString(ar, &text) != 0)
        throw ArchiveException(ArchiveException::EndOfFile, std::string(what) + ": text runs past the end");
    return text;
}

} // namespace stored_counts

#pragma once
// Entry names inside the program are UTF-8. An archive marks UTF-8 names with
// bit 11 of the entry flags; unmarked names come from Windows programs in their
// ANSI code page, or from Unix tools as raw UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

constexpr std::uint16_t kZipFlagUtf8Name = 0x0800;

// The stored name as UTF-8: marked or valid UTF-8 as it stands, anything else as Windows-1252.
std::string storedNameToUtf8(std::string_view raw, std::uint16_t flags);

// True when the name holds bytes outside ASCII and therefore needs the UTF-8 flag.
bool needsUtf8Flag(std::string_view name);

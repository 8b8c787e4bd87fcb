/*
 * Turns stored entry names into UTF-8 and tells which names need the flag. A name without the flag
 * is checked byte by byte as UTF-8, and Windows-1252 is the fallback when that check fails.
 */
#include "zip_names.h"

#include "codepage.h"

#include <algorithm>

namespace {
bool isValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end is invalid. In "caf" plus byte E9, i is 3 and extra 2, and
        // 5 >= 4 sends the name to Windows-1252.
        if (i + extra >= text.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (next & 0x3F);
        }
        static constexpr std::uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, surrogates and values past Unicode's end: C1 81 decodes to 0x41,
        // below the 0x80 a two-byte form must reach.
        if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}
} // namespace

std::string storedNameToUtf8(std::string_view raw, std::uint16_t flags)
{
    if ((flags & kZipFlagUtf8Name) || isValidUtf8(raw))
        return std::string(raw);
    return cp1252ToUtf8(raw);
}

bool needsUtf8Flag(std::string_view name)
{
    return std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

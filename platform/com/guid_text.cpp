/*
 * Writes and reads the braced text form of a GUID; parsing a written text gives the same GUID
 * back.
 */
#include "com_types.h"

#include <cstdio>

std::string GuidText(const GUID& guid)
{
    // Room for 38 characters and the terminating zero.
    char text[39];
    std::snprintf(text, sizeof text, "{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", guid.Data1, guid.Data2,
                  guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4],
                  guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return text;
}

bool ParseGuidText(const std::string& text, GUID* guid)
{
    if (!guid || text.size() != 38 || text.front() != '{' || text.back() != '}')
        return false;
    // Every character is checked before any field is converted, so std::stoul below gets only
    // digits and *guid is untouched when the text is refused.
    for (std::size_t i = 1; i < 37; ++i) {
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        const char c = text[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (dash ? c != '-' : !hex)
            return false;
    }
    auto field = [&text](std::size_t first, std::size_t count) {
        return static_cast<std::uint32_t>(std::stoul(text.substr(first, count), nullptr, 16));
    };
    guid->Data1 = field(1, 8);
    guid->Data2 = static_cast<std::uint16_t>(field(10, 4));
    guid->Data3 = static_cast<std::uint16_t>(field(15, 4));
    // The opening brace counts here, so each position is one more than in MakeGuid.
    const std::size_t positions[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i)
        guid->Data4[i] = static_cast<std::uint8_t>(field(positions[i], 2));
    return true;
}

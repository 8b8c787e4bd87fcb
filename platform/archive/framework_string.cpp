/*
 * Writes and reads length-prefixed strings on an archive, converting between the program's UTF-8
 * and the characters in the file. Reading goes in a fixed order: the prefix gives the length and
 * the character width, the length is checked against the bytes left, and only then is a buffer
 * made and the text converted.
 */
#include "framework_string.h"

#include "archive.h"
#include "codepage.h"

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint16_t kWideMarker = 0xFFFE;

void writeLength(Archive& archive, std::size_t length)
{
    if (length < 0xFF) {
        archive.writeByte(static_cast<std::uint8_t>(length));
        return;
    }
    archive.writeByte(0xFF);
    // A length of exactly 0xFFFE must take the long form, because as a uint16 it would read back
    // as the marker for 16-bit text.
    if (length < kWideMarker) {
        archive.writeUInt16(static_cast<std::uint16_t>(length));
        return;
    }
    archive.writeUInt16(0xFFFF);
    archive.writeUInt32(static_cast<std::uint32_t>(length));
}

// The length, and whether a 16-bit string was announced (only where allowed).
std::size_t readLength(Archive& archive, bool* wide)
{
    const std::uint8_t first = archive.readByte();
    if (first < 0xFF)
        return first;
    const std::uint16_t second = archive.readUInt16();
    // The nested call gets no flag, so the marker is honoured once and the recursion stops after
    // one level.
    if (second == kWideMarker && wide && !*wide) {
        *wide = true;
        return readLength(archive, nullptr);
    }
    if (second < 0xFFFF)
        return second;
    return archive.readUInt32();
}

void appendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string utf16ToUtf8(const std::vector<std::uint16_t>& units)
{
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t cp = units[i];
        // A pair is joined and its second unit skipped by the increment: D83D DE00 gives 0x10000 +
        // 0xF400 + 0x200 = 0x1F600. The bound on i + 1 keeps a high surrogate at the end from
        // reading past the units.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
        else if (cp >= 0xD800 && cp < 0xE000)
            throw ArchiveException(ArchiveException::BadFormat, "unpaired surrogate in a 16-bit string");
        appendUtf8(out, cp);
    }
    return out;
}

} // namespace

void WriteFrameworkString(Archive& archive, std::string_view text)
{
    // Conversion comes first because the prefix counts bytes in the file: é is two bytes in UTF-8
    // but one here.
    const std::string bytes = utf8ToCp1252(text);
    writeLength(archive, bytes.size());
    archive.write(bytes.data(), bytes.size());
}

std::string ReadFrameworkString(Archive& archive)
{
    bool wide = false;
    const std::size_t length = readLength(archive, &wide);
    const std::size_t unitSize = wide ? 2 : 1;
    // The length counts characters, not bytes. Dividing the remaining bytes avoids the overflow
    // that multiplying a huge length could cause; with 5 bytes left, at most 2 wide units fit.
    if (length > archive.remaining() / unitSize)
        throw ArchiveException(ArchiveException::EndOfFile, "string runs past the end of the data");
    if (!wide) {
        std::string bytes(length, '\0');
        archive.readExact(bytes.data(), length);
        return cp1252ToUtf8(bytes);
    }
    std::vector<std::uint16_t> units(length);
    for (std::uint16_t& unit : units)
        unit = archive.readUInt16();
    return utf16ToUtf8(units);
}

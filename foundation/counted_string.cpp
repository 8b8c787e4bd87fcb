/*
 * Turns a text into a length-prefixed record and back, over an Archive or a C stream. The writers
 * share encode, which builds the whole record in memory so that it goes out in a single write. The
 * readers start in the readText overload for their source and meet in a Read value, which toBuffer
 * or toString turns into the caller's form. Nothing is kept between calls but the position in the
 * archive or stream, so records come back in the order they were written.
 */
#include "counted_string.h"

#include "archive.h"
#include "codepage.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr std::size_t kMaxStoredText = 32766; // L = bytes + NUL must fit int16

// The Windows-1252 bytes of text, at most kMaxStoredText of them.
std::string storedBytes(const char* text)
{
    std::string bytes = utf8ToCp1252(text);
    // Cut after the conversion, so the limit counts stored bytes and no UTF-8 sequence is split.
    // 32766 bytes and the NUL make 32767; one more would turn the int16 negative and read back as
    // empty.
    if (bytes.size() > kMaxStoredText)
        bytes.resize(kMaxStoredText);
    return bytes;
}

std::vector<std::uint8_t> encode(const char* text)
{
    std::vector<std::uint8_t> out;
    if (!text) {
        out = {0, 0};
        return out;
    }
    const std::string bytes = storedBytes(text);
    const auto length = static_cast<std::uint16_t>(bytes.size() + 1);
    out.reserve(bytes.size() + 3);
    out.push_back(static_cast<std::uint8_t>(length));
    out.push_back(static_cast<std::uint8_t>(length >> 8));
    out.insert(out.end(), bytes.begin(), bytes.end());
    out.push_back(0);
    return out;
}

// The text of L stored bytes: up to the first NUL, as UTF-8.
std::string decode(const std::vector<char>& stored)
{
    // Searched only within the stored bytes, since a record may lack its NUL.
    const auto end = std::memchr(stored.data(), 0, stored.size());
    const std::size_t n = end ? static_cast<std::size_t>(static_cast<const char*>(end) - stored.data()) : stored.size();
    return cp1252ToUtf8(std::string_view(stored.data(), n));
}

// A read's outcome: result 0 or 1, and the text when one was stored (L >= 1).
struct Read {
    int result;
    std::optional<std::string> text;
};

Read readText(Archive& archive)
{
    std::int16_t length = 0;
    try {
        length = archive.readInt16();
    } catch (const ArchiveException&) {
        return {1, std::nullopt};
    }
    if (length <= 0)
        return {0, std::nullopt};
    // Checked before anything is allocated or read: L = 5 with two bytes left stops here.
    if (static_cast<std::size_t>(length) > archive.remaining())
        return {1, std::nullopt};
    std::vector<char> stored(static_cast<std::size_t>(length));
    archive.readExact(stored.data(), stored.size());
    return {0, decode(stored)};
}

Read readText(std::FILE* file)
{
    std::uint8_t lengthBytes[2] = {0, 0};
    // One byte alone does not count as the end: the preset zero serves as the high byte, so a lone
    // 03 gives L = 3.
    if (std::fread(lengthBytes, 1, 2, file) == 0)
        return {0, std::nullopt};
    const auto length = static_cast<std::int16_t>(lengthBytes[0] | (lengthBytes[1] << 8));
    if (length <= 0)
        return {0, std::nullopt};
    std::vector<char> stored(static_cast<std::size_t>(length));
    // A stream does not tell how much is left, so a short text shows only after its bytes are
    // consumed.
    if (std::fread(stored.data(), 1, stored.size(), file) != stored.size())
        return {1, std::nullopt};
    return {0, decode(stored)};
}

// A null buffer stands for failure and for L <= 0 alike; only the result tells them apart. With
// out null the record is still consumed.
int toBuffer(const Read& read, char** out)
{
    if (out) {
        *out = nullptr;
        if (read.result == 0 && read.text) {
            *out = new char[read.text->size() + 1];
            std::memcpy(*out, read.text->c_str(), read.text->size() + 1);
        }
    }
    return read.result;
}

int toString(Read read, std::string* out)
{
    if (out)
        *out = read.result == 0 && read.text ? std::move(*read.text) : std::string();
    return read.result;
}

} // namespace

void WriteCountedString(Archive& archive, const char* text)
{
    const std::vector<std::uint8_t> bytes = encode(text);
    archive.write(bytes.data(), bytes.size());
}

void WriteCountedString(Archive& archive, const std::string& text)
{
    // Only the pointer goes on, so text after an embedded NUL is not stored.
    WriteCountedString(archive, text.c_str());
}

bool WriteCountedString(std::FILE* file, const char* text)
{
    const std::vector<std::uint8_t> bytes = encode(text);
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool WriteCountedString(std::FILE* file, const std::string& text)
{
    return WriteCountedString(file, text.c_str());
}

int ReadCountedString(Archive& archive, char** out)
{
    return toBuffer(readText(archive), out);
}

int ReadCountedString(Archive& archive, std::string* out)
{
    if (out)
        out->clear();
    return toString(readText(archive), out);
}

int ReadCountedString(std::FILE* file, char** out)
{
    return toBuffer(readText(file), out);
}

int ReadCountedString(std::FILE* file, std::string* out)
{
    if (out)
        out->clear();
    return toString(readText(file), out);
}

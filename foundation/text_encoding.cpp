/*
 * Brings the bytes of an import file to lines of UTF-8 text: read the file, decode it whole, then
 * cut it into lines. IsUtf8 decides for the text as a whole, so one malformed sequence makes
 * DecodeImportText convert all of it from Windows-1252. SplitLines hands out views into its input,
 * so the decoded string must outlive them.
 */
#include "text_encoding.h"

#include "codepage.h"

#include <filesystem>
#include <fstream>

bool IsUtf8(std::string_view bytes)
{
    // i stands on a lead byte at the top of each round. For C3 A9 the lead gives 3 and the next
    // byte 0x29, so code becomes 3 << 6 | 0x29 = 0xE9.
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int follow = 0;
        unsigned minimum = 0;
        unsigned code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            follow = 1, minimum = 0x80, code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            follow = 2, minimum = 0x800, code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            follow = 3, minimum = 0x10000, code = lead & 0x07;
        } else {
            return false;
        }
        if (i + follow >= bytes.size())
            return false;
        for (int k = 1; k <= follow; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        // minimum refuses overlong forms: C0 80 decodes to 0, below 0x80.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += follow + 1;
    }
    return true;
}

std::string DecodeImportText(std::string_view bytes, bool* wasWindows1252)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    const bool utf8 = IsUtf8(bytes);
    if (wasWindows1252)
        *wasWindows1252 = !utf8;
    return utf8 ? std::string(bytes) : cp1252ToUtf8(bytes);
}

std::vector<std::string_view> SplitLines(std::string_view text, std::vector<std::size_t>* offsets)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        if (offsets)
            offsets->push_back(start);
        // CR LF counts as one line end: "a\r\nb" gives offsets 0 and 3.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

bool ReadWholeFile(const std::string& path, std::string* bytes)
{
    // A folder opens as a stream too, with a size that is no size.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    // Opened at its end, so that tellg gives the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    if (size < 0)
        return false;
    bytes->resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(bytes->data(), size);
    // A file that shrank while being read keeps what was there.
    bytes->resize(static_cast<std::size_t>(in.gcount()));
    // A short read sets eof and fail but not bad, so it still succeeds.
    return !in.bad();
}

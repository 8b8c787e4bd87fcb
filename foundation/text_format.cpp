/*
 * Formats and parses text through two engines: vsnprintf for the printf-style functions, and
 * from_chars or to_chars for numbers, which ignore the C locale. FormatString and AppendFormat
 * pass their arguments to FormatStringV, while FormatBuffer writes straight into the caller's
 * array. ParseTypedNumber first checks the form of the text and then leaves the value to
 * ParseNumber. The functions share no state.
 */
#include "text_format.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

namespace {

// The length of text[0..n) without a UTF-8 sequence cut off at its end.
std::size_t wholeCharacters(const char* text, std::size_t n)
{
    // start ends just behind the last byte that is no continuation byte, at most four steps back,
    // so start - 1 is the lead byte.
    std::size_t start = n;
    // Step back over continuation bytes to the lead byte of the last sequence.
    while (start > 0 && n - start < 4 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80)
        --start;
    if (start == 0)
        return n;
    const auto lead = static_cast<unsigned char>(text[start - 1]);
    const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A cut sequence goes as a whole: with n = 499 and a lone C3 as the last byte, need is 2 but 1
    // byte is there, so 498 is returned.
    return n - (start - 1) >= need ? n : start - 1;
}

// The runtime's text-to-double on what the number parser kept: stops at the
// first character it cannot use, 0 when no digits.
double toDouble(const std::string& text)
{
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        return 0;
    return value;
}

} // namespace

int FormatBuffer(char* target, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(target, kFormatBufferSize, format, args);
    va_end(args);
    if (n < 0) {
        target[0] = '\0';
        return 0;
    }
    // vsnprintf returns the length the whole text would have had. From 500 on the text was cut to
    // 499 bytes and its NUL.
    if (n < kFormatBufferSize)
        return n;
    const std::size_t kept = wholeCharacters(target, kFormatBufferSize - 1);
    target[kept] = '\0';
    return static_cast<int>(kept);
}

std::string FormatStringV(const char* format, std::va_list args)
{
    std::va_list copy;
    // Measuring uses up an argument list, so it runs on a copy and args stays fresh for the second
    // pass.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0)
        return {};
    std::string text(static_cast<std::size_t>(n), '\0');
    // The terminating NUL lands on the string's own terminator, hence size() + 1.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

std::string FormatString(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string text = FormatStringV(format, args);
    va_end(args);
    return text;
}

void AppendFormat(std::string* text, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    // The new text is complete before the append, so an argument may point into *text itself.
    text->append(FormatStringV(format, args));
    va_end(args);
}

double ParseNumber(const std::string& text)
{
    const std::string head = text.substr(0, 99);
    std::size_t i = head.find_first_not_of(" \t");
    if (i == std::string::npos)
        return 0;
    std::string kept;
    for (; i < head.size(); ++i) {
        const char c = head[i];
        if (!((c >= '0' && c <= '9') || c == '.' || c == ','))
            break;
        kept.push_back(c);
    }
    const std::size_t lastDot = kept.rfind('.');
    const std::size_t lastComma = kept.rfind(',');
    if (lastComma == std::string::npos)
        return toDouble(kept);
    if (lastDot == std::string::npos) {
        // Only the first ',' becomes the decimal point. "1,234,567" turns into "1.234,567", and
        // reading stops at the comma with 1.234.
        kept[kept.find(',')] = '.';
        return toDouble(kept);
    }
    // A comma that comes last is the decimal separator, so the two signs swap roles: "1.234,56"
    // becomes "1,234.56", and dropping the commas leaves 1234.56.
    if (lastDot < lastComma)
        for (char& c : kept)
            c = c == '.' ? ',' : c == ',' ? '.' : c;
    kept.erase(std::remove(kept.begin(), kept.end(), ','), kept.end());
    return toDouble(kept);
}

double ParseDecimal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    // from_chars takes a '-' but no '+'.
    if (i + 1 < text.size() && text[i] == '+' && text[i + 1] != '-')
        ++i;
    double value = 0;
    if (std::from_chars(text.data() + i, text.data() + text.size(), value).ec != std::errc())
        return 0;
    return value;
}

std::string FormatFixed(double value, int decimals)
{
    // A double has at most 309 digits before the point, so 512 characters hold it with a sign, the
    // point and 201 decimals. to_chars writes no NUL; result.ptr marks the end.
    char text[512];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())  // too long for fixed notation: only near the limits of double
        result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::optional<double> ParseTypedNumber(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return 0.0;
    const std::string number = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
    // ParseNumber looks at 99 characters, so a longer text would lose digits silently; it is
    // refused here instead.
    if (number.size() >= 99 || number.find_first_not_of("0123456789.,") != std::string::npos
        || number.find_first_of("0123456789") == std::string::npos)
        return std::nullopt;
    const std::size_t separator = number.find_last_of(".,");
    // The decimal separator, which is the last one, may occur once. "1,234,567.8" passes because
    // '.' occurs once, while "1.2.3" and "1,234,5" are refused.
    if (separator != std::string::npos && std::count(number.begin(), number.end(), number[separator]) > 1)
        return std::nullopt;
    return ParseNumber(number);
}

void SplitString(const std::string& text, std::vector<std::string>* pieces, char separator)
{
    if (!pieces)
        return;
    pieces->clear();
    std::size_t start = 0;
    // A separator at the very end puts start at text.size(), which ends the loop without an empty
    // last piece.
    while (start < text.size()) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            pieces->push_back(text.substr(start));
            break;
        }
        pieces->push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

char* DupString(const char* text, int size)
{
    if (!text)
        return nullptr;
    const std::size_t length = std::strlen(text);
    const std::size_t bytes = size == 0 ? length + 1 : static_cast<std::size_t>(size);
    // A negative size is refused here, before its converted value in bytes could be used. The size
    // must leave room for the NUL, so "abc" needs at least 4.
    if (size < 0 || bytes <= length)
        return nullptr;
    char* copy = new (std::nothrow) char[bytes];
    if (!copy)
        return nullptr;
    std::memcpy(copy, text, length + 1);
    return copy;
}

std::optional<std::int32_t> ParseWholeNumber(const std::string& text)
{
    // Read in 64 bits so that a value just outside int32 can be seen and refused rather than
    // wrapped.
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    // Only the form "%ld" writes: "-0", "007" and "-05" are refused.
    if (std::to_string(value) != text)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

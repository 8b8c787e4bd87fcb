/*
 * Converts between the comma-separated font text and a ZLogFont, with no screen access of its own.
 * Parsing resets the font to its defaults and then overwrites the fields present from left to
 * right; formatting writes six fields. Both directions convert points and pixels through
 * MultiplyDivide, whose rounding brings common sizes back unchanged: 8 points at 96 per inch
 * become 11 pixels, and 11 * 72 / 96 = 8.25 gives 8 again.
 */
#include "font_spec.h"

#include "text_format.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kDefaultPixelsPerInch = 96;

// The runtime's text-to-integer: leading blanks, a sign, digits; 0 without digits.
int toInt(const std::string& text)
{
    // strtol stops at the range of long, which may be wider than int. The limits below then pin
    // the value, so "4294967296" gives INT_MAX and not its low 32 bits, 0.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so C3 A9 counts as one
// character.
int utf8Characters(const std::string& text)
{
    int n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

} // namespace

int MultiplyDivide(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // Two ints multiplied in 64 bits cannot overflow.
    std::int64_t product = std::int64_t(a) * b;
    std::int64_t divisor = c;
    // Moves the sign to the product, so the rounding below has one sign to look at.
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    // Integer division cuts towards zero, so half the divisor is added to the magnitude first: 10
    // * 96 / 72 is (960 + 36) / 72 = 13.
    const std::int64_t q = product >= 0 ? (product + divisor / 2) / divisor : -((-product + divisor / 2) / divisor);
    // A result outside int also gives -1, so callers cannot tell it from a true -1.
    return q > INT_MAX || q < INT_MIN ? -1 : static_cast<int>(q);
}

int ParseFontSpec(const std::string& spec, ZLogFont* font, int* points, int pixelsPerInch)
{
    if (!font)
        return kFontSpecNoTarget;
    *font = ZLogFont{};
    if (spec.empty())
        return kFontSpecOk;
    std::vector<std::string> pieces;
    SplitString(spec, &pieces, ',');
    if (!pieces.empty()) {
        if (utf8Characters(pieces[0]) > kFontFaceMaxChars)
            return kFontSpecFaceTooLong;
        font->faceName = pieces[0];
    }
    if (pieces.size() > 1) {
        // The size is handed out even without a resolution; only the height depends on one.
        const int size = toInt(pieces[1]);
        if (points)
            *points = size;
        if (pixelsPerInch > 0)
            font->height = -MultiplyDivide(size, pixelsPerInch, 72);
    }
    if (pieces.size() > 2)
        font->weight = toInt(pieces[2]);
    if (pieces.size() > 3)
        font->quality = toInt(pieces[3]);
    if (pieces.size() > 4)
        font->pitchAndFamily = toInt(pieces[4]);
    if (pieces.size() > 5)
        font->italic = toInt(pieces[5]) != 0;
    return kFontSpecOk;
}

int FormatFontSpec(const ZLogFont* font, std::string* spec, int pixelsPerInch)
{
    if (!font || !spec)
        return kFontSpecNoTarget;
    const int dpi = pixelsPerInch > 0 ? pixelsPerInch : kDefaultPixelsPerInch;
    // The height's sign is dropped, so -13 and 13 both give 10 points at 96 per inch.
    const int points = std::abs(MultiplyDivide(font->height, 72, dpi));
    *spec = FormatString("%s,%d,%d,%d,%d,%d", font->faceName.c_str(), points, font->weight, font->quality,
                         font->pitchAndFamily, font->italic ? 1 : 0);
    return kFontSpecOk;
}

#pragma once
// printf-style formatting, tolerant number parsing and string splitting.
// Texts are UTF-8.
#include <cstdarg>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The size of the caller's buffer that FormatBuffer fills.
inline constexpr int kFormatBufferSize = 500;

// Formats into target, which must hold kFormatBufferSize bytes; a longer text
// is cut (at a character boundary) to fit with its NUL. Returns the number of
// bytes written, without the NUL.
int FormatBuffer(char* target, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The whole formatted text (no length limit).
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatStringV(const char* format, std::va_list args);
void AppendFormat(std::string* text, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A number typed with either decimal separator: of the first 99 characters,
// after leading blanks and tabs, the digits, '.' and ',' up to the first other
// character count. With both '.' and ',' the last of them is the decimal
// separator and the other groups thousands; a lone ',' is the decimal
// separator. No digits give 0; a sign ends the number ("-5" gives 0).
// Independent of the C locale.
double ParseNumber(const std::string& text);
// A number typed into a field, taken only when the whole text is one: blanks
// around the digits and separators that ParseNumber reads, one decimal
// separator at most, nothing else. A blank text is 0; "1e300", "12abc",
// "-5" and "1.2.3" give nothing, so that they are refused rather than changed.
std::optional<double> ParseTypedNumber(const std::string& text);

// The value of text when text is exactly its own "%ld" form inside the
// int32 range: no spaces, no plus sign, no leading zeros, no decimals.
std::optional<std::int32_t> ParseWholeNumber(const std::string& text);

// A stored number (file, setting, import field) as the C runtime's strtod
// reads it in the "C" locale, whatever the user's locale: blanks, an optional
// sign, digits with '.' as the decimal point and an optional exponent; the
// number ends at the first character it cannot use; no digits give 0.
double ParseDecimal(std::string_view text);

// value with the given number of decimals and '.' as the decimal point,
// whatever the user's locale, for text that is stored or read back.
std::string FormatFixed(double value, int decimals);

// Empties *pieces and fills it with the pieces between separators: empty
// pieces between separators and a leading empty piece count, an empty last
// piece does not (so "" gives none). Nothing happens when pieces is null.
void SplitString(const std::string& text, std::vector<std::string>* pieces, char separator);

// A copy of text in new storage of size bytes (0: its length + 1), freed with
// delete[]; null for a null text, a size not above its length, or no storage.
char* DupString(const char* text, int size = 0);

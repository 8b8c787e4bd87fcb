/*
 * Formats a double independently of the locale; a text longer than 64 characters comes back empty.
 */
#include "number_text.h"

#include <charconv>

std::string FixedText(double value, int decimals)
{
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    return result.ec == std::errc() ? std::string(digits, result.ptr) : std::string();
}

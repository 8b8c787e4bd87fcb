#pragma once
// Small readers that the price-line parser's parts share.
#include "date.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <string>

namespace data_input {

inline const ZDate kFirstDate = ZDate().Set(1996, 3, 1, false);

inline std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Cents of a number text, rounded half up; -1 when they do not fit in an int.
inline long long Cents(double value)
{
    const double cents = std::floor(value * 100.0 + 0.5);
    return cents > INT_MAX ? -1 : static_cast<long long>(cents);
}

// Reads count digits at pos and moves past them; false when there are not so many.
inline bool ReadDigits(const std::string& text, std::size_t& pos, int count, int* value)
{
    if (pos + count > text.size())
        return false;
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        v = v * 10 + (c - '0');
    }
    pos += count;
    *value = v;
    return true;
}

}  // namespace data_input

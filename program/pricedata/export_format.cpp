/*
 * Reads the export settings from the profile and swaps the decimal point of a number at the start
 * of a text for the chosen sign. FindNumberEnd decides whether there is such a number and where it
 * ends, and FormatNumber changes a point only inside that range.
 */
#include "export_format.h"

#include "profile.h"

namespace {

constexpr const char* kSection = "Export";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

char FirstCharOr(const std::string& value, char fallback)
{
    return value.empty() ? fallback : value.front();
}

}  // namespace

ZExportFormat::ZExportFormat()
{
    decimalChar = FirstCharOr(GetProfileString(kSection, "Decimal", "."), '.');
    extension = GetProfileString(kSection, "Extension", "");
    const std::string separator = GetProfileString(kSection, "Separator", ",");
    fieldSeparator = separator == "<tabulatie>" ? '\t' : FirstCharOr(separator, ',');
    system = GetProfileInt(kSection, "System", 0);
}

int ZExportFormat::FindNumberEnd(const std::string& text)
{
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size && text[i] == ' ')
        ++i;
    if (i < size && text[i] == '-')
        ++i;
    if (i >= size || !IsDigit(text[i]))
        return -1;
    while (i < size && IsDigit(text[i]))
        ++i;
    // A point needs a digit after it: "12." gives -1, not 2.
    if (i >= size || text[i] != '.')
        return static_cast<int>(i);
    ++i;
    if (i >= size || !IsDigit(text[i]))
        return -1;
    while (i < size && IsDigit(text[i]))
        ++i;
    return static_cast<int>(i);
}

std::string ZExportFormat::FormatNumber(std::string text) const
{
    const int end = FindNumberEnd(text);
    if (end < 0 || decimalChar == '.')
        return text;
    // Without a point, find gives npos, which is not below end. In "12 en 3.5" the point at 7 lies
    // past end 2, so the text stays as it is.
    const std::size_t point = text.find('.');
    if (point < static_cast<std::size_t>(end))
        text[point] = decimalChar;
    return text;
}

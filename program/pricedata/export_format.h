#pragma once
// ZExportFormat: the user's settings for text exports (field separator,
// decimal sign, file extension), read from the Export section. The settings
// page stores the texts of its choices, so only a value's first character
// counts.
#include <string>

class ZExportFormat {
public:
    // Reads Decimal, Extension, Separator and System.
    ZExportFormat();

    std::string GetExtension() const { return extension; }
    // text with the decimal point of a leading number replaced by the decimal sign.
    std::string FormatNumber(std::string text) const;
    // The index just after a leading number ("  -3.1 x" gives 6), or -1 when
    // text does not begin with one.
    static int FindNumberEnd(const std::string& text);

    char fieldSeparator = ',';
    char decimalChar = '.';
    std::string extension;
    // "Systeem" on the settings page; no export reads it.
    int system = 0;
};

/*
 * Checks the detection of leading numbers, the defaults, and how stored texts turn into a
 * separator and a decimal sign. Settings are written to the profile before a ZExportFormat is
 * built, because its constructor reads them and later changes do not reach an existing object.
 */
#include "export_format.h"

#include "profile.h"

#include <gtest/gtest.h>

TEST(ExportFormat, FindNumberEnd)
{
    const std::pair<const char*, int> cases[] = {
        {"12.50", 5}, {"  -3.1 x", 6}, {"12 EUR", 2}, {"7", 1},    {"12.", -1}, {"12.a", -1},
        {".5", -1},   {"+5", -1},      {"-", -1},     {"abc", -1}, {"", -1},    {"   ", -1},
    };
    for (const auto& [text, end] : cases)
        EXPECT_EQ(ZExportFormat::FindNumberEnd(text), end) << '"' << text << '"';
}

TEST(ExportFormat, DefaultsWithoutSettingsChangeNothing)
{
    // The constructor falls back to its defaults only while the Export section holds no values for
    // its keys.
    const ZExportFormat format;
    EXPECT_EQ(format.fieldSeparator, ',');
    EXPECT_EQ(format.decimalChar, '.');
    EXPECT_EQ(format.GetExtension(), "");
    EXPECT_EQ(format.FormatNumber("12.50"), "12.50");
}

TEST(ExportFormat, SeparatorTakesTheFirstCharacterExceptTheTabWord)
{
    // The tab word is compared whole and with its case, so "<Tabulatie>" falls through to its
    // first character, '<'.
    const std::pair<const char*, char> cases[] = {
        {"<tabulatie>", '\t'}, {"<Tabulatie>", '<'}, {"; (puntkomma)", ';'}, {"| (verticaal)", '|'}, {"", ','},
    };
    for (const auto& [value, separator] : cases) {
        WriteProfileString("Export", "Separator", value);
        EXPECT_EQ(ZExportFormat().fieldSeparator, separator) << value;
    }
}

TEST(ExportFormat, DecimalCommaReplacesOnlyThePointOfALeadingNumber)
{
    WriteProfileString("Export", "Decimal", ", (komma)");
    WriteProfileString("Export", "Extension", "csv");
    const ZExportFormat format;
    EXPECT_EQ(format.decimalChar, ',');
    EXPECT_EQ(format.GetExtension(), "csv");
    // In "1.234.567" the number ends at the second point, index 5, so only the first point, at
    // index 1, is replaced.
    const std::pair<const char*, const char*> cases[] = {
        {"12.50", "12,50"},         {"-0.5", "-0,5"},           {"1.234.567", "1,234.567"},
        {"12.", "12."},             {"Totaal 3.5", "Totaal 3.5"}, {"  7.25 EUR", "  7,25 EUR"},
        {"12 en 3.5", "12 en 3.5"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(format.FormatNumber(text), expected) << text;
}

/*
 * Pins down the exact results of the parsing, formatting, splitting and copying functions, mostly
 * as pairs of input and expected output. The cases sit on the borders of the rules: the
 * 99-character limit, the 500-byte buffer, a second separator, null and empty texts. One test
 * changes the process-wide numeric locale and puts it back; the others keep their data to
 * themselves.
 */
#include "text_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

using Pieces = std::vector<std::string>;

TEST(ParseNumber, SeparatorRules)
{
    // Both separators occur here, so the last one is the decimal separator and the other is
    // dropped as grouping.
    EXPECT_DOUBLE_EQ(ParseNumber("1.234,56"), 1234.56);
    EXPECT_DOUBLE_EQ(ParseNumber("1,234.56"), 1234.56);
    EXPECT_DOUBLE_EQ(ParseNumber("12,5"), 12.5);
    EXPECT_DOUBLE_EQ(ParseNumber("12.5"), 12.5);
    EXPECT_DOUBLE_EQ(ParseNumber(" 7"), 7);
    EXPECT_DOUBLE_EQ(ParseNumber("1,234,567"), 1.234) << "a second ',' ends the number";
    EXPECT_DOUBLE_EQ(ParseNumber("1.2.3"), 1.2) << "a second '.' ends the number";
    // Commas and dots swap to "1,234,567.8" before the commas are dropped.
    EXPECT_DOUBLE_EQ(ParseNumber("1.234.567,8"), 1234567.8);
    EXPECT_DOUBLE_EQ(ParseNumber("1,234,567.8"), 1234567.8);
    EXPECT_DOUBLE_EQ(ParseNumber("-5"), 0) << "the sign ends the kept text";
    EXPECT_DOUBLE_EQ(ParseNumber("42"), 42);
}

TEST(ParseNumber, BlanksLettersAndEmpty)
{
    EXPECT_DOUBLE_EQ(ParseNumber("  3,5 EUR"), 3.5);
    EXPECT_DOUBLE_EQ(ParseNumber("\t\t8"), 8);
    EXPECT_DOUBLE_EQ(ParseNumber("abc"), 0);
    EXPECT_DOUBLE_EQ(ParseNumber(""), 0);
    EXPECT_DOUBLE_EQ(ParseNumber("   "), 0);
    EXPECT_DOUBLE_EQ(ParseNumber("3 4"), 3) << "a second blank ends it";
    EXPECT_DOUBLE_EQ(ParseNumber(",5"), 0.5);
    // The comma becomes a point, and "5." still reads as 5.
    EXPECT_DOUBLE_EQ(ParseNumber("5,"), 5);
    // Kept as a number character, but without a digit there is nothing to convert.
    EXPECT_DOUBLE_EQ(ParseNumber("."), 0);
}

TEST(ParseNumber, OnlyTheFirst99CharactersCount)
{
    // The 7 is the 99th character and still counts; one more blank in the next case pushes it out.
    EXPECT_DOUBLE_EQ(ParseNumber(std::string(98, ' ') + "7"), 7);
    EXPECT_DOUBLE_EQ(ParseNumber(std::string(99, ' ') + "7"), 0);
    // 97 blanks leave room for two digits, so the 3 is lost.
    EXPECT_DOUBLE_EQ(ParseNumber(std::string(97, ' ') + "123"), 12);
}

TEST(ParseNumber, IndependentOfTheCLocale)
{
    // Copied into a string, because the pointer setlocale returns may not survive the next call.
    const std::string old = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "nl_NL.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    // All three results are made while the comma locale is in force. It is restored before the
    // checks, so later tests do not inherit it.
    const double value = ParseNumber("1.234,56");
    const double stored = ParseDecimal("12.345");
    const std::string written = FormatFixed(10.5, 2);
    std::setlocale(LC_NUMERIC, old.c_str());
    EXPECT_DOUBLE_EQ(value, 1234.56);
    EXPECT_DOUBLE_EQ(stored, 12.345);
    EXPECT_EQ(written, "10.50");
}

TEST(ParseDecimal, ReadsStoredNumbersAsTheCRuntimeDoes)
{
    // The comma is no decimal point here, so "1,20" ends at 1, unlike in ParseNumber.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12.345", 12.345}, {"  -0.10", -0.10}, {"+7.5", 7.5}, {"\t3e2", 300}, {"1,20", 1},
        {"2.5 EUR", 2.5},   {"", 0},            {"abc", 0},    {"+-1", 0},     {".5", 0.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ParseDecimal(c.text), c.value) << c.text;
}

TEST(FormatFixed, WritesAPointAndTheDecimalsAsked)
{
    // The double nearest to 12.345 lies slightly above it, so two decimals round up.
    EXPECT_EQ(FormatFixed(12.345, 2), "12.35");
    EXPECT_EQ(FormatFixed(-0.1, 2), "-0.10");
    EXPECT_EQ(FormatFixed(3, 0), "3");
    EXPECT_EQ(FormatFixed(1.0 / 3, 3), "0.333");
    // 309 digits, the point and two decimals make 312 characters, which still fit the internal
    // buffer.
    EXPECT_FALSE(FormatFixed(1e308, 2).empty());
}

// Amounts in cents are shown through FormatFixed where "%1.2f" was used: the
// texts must stay the same, halves and negative amounts included.
TEST(FormatFixed, WritesCentsAsPrintfDoes)
{
    // The ends of the int32 range and two nine-digit amounts, joined below by each cent value from
    // -2000.00 to 2000.00.
    std::vector<std::int64_t> cents = {INT32_MIN, INT32_MIN + 1, INT32_MAX, -100000001, 99999999};
    for (std::int64_t c = -200000; c <= 200000; ++c)
        cents.push_back(c);
    for (const std::int64_t c : cents) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%1.2f", double(c) / 100.0);
        // ASSERT stops at the first difference; with some 400,000 amounts, EXPECT could flood the
        // output.
        ASSERT_EQ(FormatFixed(double(c) / 100.0, 2), expected) << c;
    }
}

TEST(SplitString, Pieces)
{
    // The old entry shows that the vector is emptied first.
    Pieces pieces{"old"};
    SplitString("a|b||c|", &pieces, '|');
    EXPECT_EQ(pieces, (Pieces{"a", "b", "", "c"}));
    SplitString("|a", &pieces, '|');
    EXPECT_EQ(pieces, (Pieces{"", "a"}));
    SplitString("", &pieces, '|');
    EXPECT_TRUE(pieces.empty());
    SplitString("abc", &pieces, '|');
    EXPECT_EQ(pieces, (Pieces{"abc"}));
    // The empty piece before the separator counts, the one after it does not.
    SplitString("|", &pieces, '|');
    EXPECT_EQ(pieces, (Pieces{""}));
    SplitString("a,,", &pieces, ',');
    EXPECT_EQ(pieces, (Pieces{"a", ""}));
    // Passes by returning: a null target is ignored.
    SplitString("a|b", nullptr, '|');
}

TEST(Format, StringAndAppend)
{
    EXPECT_EQ(FormatString("%s-%04d/%.2f", "x", 7, 1.5), "x-0007/1.50");
    EXPECT_EQ(FormatString("%s", ""), "");
    std::string text = "Koers: ";
    AppendFormat(&text, "%d,%02d", 12, 5);
    EXPECT_EQ(text, "Koers: 12,05");
    // Far above kFormatBufferSize, to show that FormatString does not share that limit.
    const std::string big(3000, 'y');
    EXPECT_EQ(FormatString("%s", big.c_str()), big);
}

TEST(Format, BufferCutsToFiveHundredBytes)
{
    char buffer[kFormatBufferSize];
    EXPECT_EQ(FormatBuffer(buffer, "%d stuks", 12), 8);
    EXPECT_STREQ(buffer, "12 stuks");

    const std::string big(600, 'z');
    EXPECT_EQ(FormatBuffer(buffer, "%s", big.c_str()), kFormatBufferSize - 1);
    EXPECT_EQ(std::strlen(buffer), std::size_t(kFormatBufferSize - 1));

    // A two-byte character that would straddle the end is left out whole.
    const std::string accents = std::string(498, 'a') + "\xC3\xA9";
    // The text has 500 bytes and its NUL does not fit. The cut at 499 would keep only C3 of the
    // last character, so that byte goes too and 498 remain.
    EXPECT_EQ(FormatBuffer(buffer, "%s", accents.c_str()), 498);
    EXPECT_EQ(std::string(buffer), std::string(498, 'a'));
    const std::string fits = std::string(497, 'a') + "\xC3\xA9";
    // 497 + 2 bytes and the NUL fill the 500 bytes exactly, so nothing is cut.
    EXPECT_EQ(FormatBuffer(buffer, "%s", fits.c_str()), 499);
    EXPECT_EQ(std::string(buffer), fits);
}

TEST(DupString, Copies)
{
    // The array form of unique_ptr frees with delete[], as DupString's storage requires.
    std::unique_ptr<char[]> a(DupString("abc"));
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a.get(), "abc");
    std::unique_ptr<char[]> b(DupString("abc", 10));
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b.get(), "abc");
    b[9] = 'x'; // the whole size is usable
    EXPECT_EQ(DupString(nullptr), nullptr);
    EXPECT_EQ(DupString("abc", 3), nullptr) << "a size not above the length is refused";
    EXPECT_EQ(DupString("abc", -1), nullptr);
    // An empty text still gets one byte for its NUL, so it differs from the null result of a
    // refusal.
    std::unique_ptr<char[]> e(DupString(""));
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e.get(), "");
}

TEST(ParseTypedNumber, TakesOnlyTextsThatAreWholeNumbers)
{
    const std::pair<const char*, double> taken[] = {
        {"12,5", 12.5}, {" 12.5 ", 12.5}, {"1.234,56", 1234.56}, {"1,234,567.8", 1234567.8}, {"", 0}, {"  ", 0},
        {"99999999999", 99999999999.0},
    };
    for (const auto& [text, value] : taken) {
        ASSERT_TRUE(ParseTypedNumber(text).has_value()) << text;
        EXPECT_DOUBLE_EQ(*ParseTypedNumber(text), value) << text;
    }
    // Each text breaks one rule: a foreign character, a repeated last separator, or no digit at
    // all. ParseNumber would return some value for each of them.
    for (const char* refused : {"1e300", "12abc", "-5", "1.2.3", "1,234,5", "3,5 EUR", ".", "abc"})
        EXPECT_FALSE(ParseTypedNumber(refused).has_value()) << refused;
}

/*
 * Compares the written bytes with hand-made prefixes and reads them back, then feeds the reader
 * bytes that the writer does not produce: 16-bit strings, cut-off data and broken UTF-16. The
 * helpers build the byte vectors for the prefix and text cases.
 */
#include "framework_string.h"

#include "archive.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::uint8_t> encoded(const std::string& text)
{
    Archive out;
    WriteFrameworkString(out, text);
    return out.bytes();
}

std::vector<std::uint8_t> withPrefix(std::vector<std::uint8_t> prefix, std::size_t count, std::uint8_t fill)
{
    prefix.insert(prefix.end(), count, fill);
    return prefix;
}

} // namespace

TEST(FrameworkString, PrefixGrowsWithTheLength)
{
    struct Case {
        std::size_t length;
        std::vector<std::uint8_t> prefix;
    };
    // The lengths sit on both sides of each change of form: 254 and 255, 0xFFFD and 0xFFFE. The
    // numbers are low byte first: 300 is 0x012C, giving 2C 01, and 70000 is 0x00011170, giving 70
    // 11 01 00.
    const Case cases[] = {
        {0, {0x00}},
        {3, {0x03}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {300, {0xFF, 0x2C, 0x01}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        const std::string text(c.length, 'x');
        const std::vector<std::uint8_t> bytes = encoded(text);
        EXPECT_EQ(bytes, withPrefix(c.prefix, c.length, 'x')) << c.length;
        Archive in(bytes);
        EXPECT_EQ(ReadFrameworkString(in), text) << c.length;
        // Bytes left over would mean that reader and writer disagree about the length of the
        // prefix.
        EXPECT_TRUE(in.atEnd());
    }
}

TEST(FrameworkString, TextIsWindows1252InTheFile)
{
    // The prefix is 6, the count of bytes in the file, although the UTF-8 text has nine.
    EXPECT_EQ(encoded("caf\xC3\xA9 \xE2\x82\xAC"), (std::vector<std::uint8_t>{6, 'c', 'a', 'f', 0xE9, ' ', 0x80}));
    Archive in(encoded("caf\xC3\xA9 \xE2\x82\xAC"));
    EXPECT_EQ(ReadFrameworkString(in), "caf\xC3\xA9 \xE2\x82\xAC");
}

TEST(FrameworkString, ReadsSixteenBitStrings)
{
    // "é€" in UTF-16LE, and a 300-unit string with its long prefix after the marker.
    Archive shortOne(std::vector<std::uint8_t>{0xFF, 0xFE, 0xFF, 0x02, 0xE9, 0x00, 0xAC, 0x20});
    // After the three marker bytes, 02 counts units rather than bytes: E9 00 is U+00E9 and AC 20
    // is U+20AC.
    EXPECT_EQ(ReadFrameworkString(shortOne), "\xC3\xA9\xE2\x82\xAC");

    std::vector<std::uint8_t> longOne{0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01};
    for (int i = 0; i < 300; ++i)
        longOne.insert(longOne.end(), {'a', 0});
    Archive in(longOne);
    EXPECT_EQ(ReadFrameworkString(in), std::string(300, 'a'));
    EXPECT_TRUE(in.atEnd());
}

TEST(FrameworkString, LengthBeyondTheDataThrowsBeforeAllocating)
{
    // In turn: no prefix at all, two of five characters, a uint16 length cut in half, a huge
    // 32-bit length, and two wide units announced with bytes for one.
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {},
        {0x05, 'a', 'b'},
        {0xFF, 0x2C},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'},  // 2 GB announced
        {0xFF, 0xFE, 0xFF, 0x02, 'a', 0},
    };
    for (const auto& bytes : damaged) {
        Archive in(bytes);
        EXPECT_THROW(ReadFrameworkString(in), ArchiveException) << bytes.size();
    }
    // The single unit is 0xD800, a high surrogate with nothing after it; the length is right, so
    // the conversion has to refuse it.
    Archive unpaired(std::vector<std::uint8_t>{0xFF, 0xFE, 0xFF, 0x01, 0x00, 0xD8});
    EXPECT_THROW(ReadFrameworkString(unpaired), ArchiveException);
}

/*
 * Pins the byte layout of counted strings and the results of reading them, first through an
 * Archive and then through a C stream. Layout tests compare whole byte vectors, while reader tests
 * feed handmade bytes, so a mistake shared by writer and reader cannot cancel out. Output
 * variables start with a stale value such as "old" or -1, which shows that the reader really set
 * them. The stream tests repeat the edge cases where the two sources differ: end of data, a short
 * text and a one-byte length.
 */
#include "counted_string.h"

#include "archive.h"

#include <gtest/gtest.h>

#include <memory>

using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes written(const char* text)
{
    Archive out;
    WriteCountedString(out, text);
    return out.bytes();
}

// Reads one string through the char** overload; the text or "<null>".
std::string readBuffer(Archive& in, int* result)
{
    // An address that is neither null nor usable: if the reader left out alone, the test could not
    // mistake that for a null text.
    char* text = reinterpret_cast<char*>(1);
    *result = ReadCountedString(in, &text);
    // Takes over the array the reader made with new[]; a null pointer is fine here.
    std::unique_ptr<char[]> owned(text);
    return text ? std::string(text) : std::string("<null>");
}

// A temporary stream that is closed with the object. Built from bytes it stands at the start,
// ready for reading; built empty it is ready for writing.
struct File {
    explicit File(const Bytes& bytes) : f(std::tmpfile())
    {
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::rewind(f);
    }
    File() : f(std::tmpfile()) {}
    ~File() { std::fclose(f); }
    // Reads from the start to the end and leaves the stream there, so a test that wants to read
    // records afterwards must rewind first.
    Bytes contents()
    {
        std::fflush(f);
        std::rewind(f);
        Bytes out;
        for (int c; (c = std::fgetc(f)) != EOF;)
            out.push_back(static_cast<std::uint8_t>(c));
        return out;
    }
    std::FILE* f;
};

} // namespace

TEST(CountedString, WriteLayouts)
{
    EXPECT_EQ(written("abc"), (Bytes{0x04, 0x00, 0x61, 0x62, 0x63, 0x00}));
    EXPECT_EQ(written(""), (Bytes{0x01, 0x00, 0x00}));
    EXPECT_EQ(written(nullptr), (Bytes{0x00, 0x00}));
}

TEST(CountedString, StdStringWriterMatches)
{
    Archive out;
    WriteCountedString(out, std::string("abc"));
    EXPECT_EQ(out.bytes(), written("abc"));
}

TEST(CountedString, UnicodeIsStoredAsWindows1252)
{
    EXPECT_EQ(written("\xC3\xA9"), (Bytes{0x02, 0x00, 0xE9, 0x00})) << "é is one byte E9";
    // The literal is split because 5 is a hex digit and would otherwise be taken into the escape
    // \xAC. The same goes for "ef" after \xAF further down.
    EXPECT_EQ(written("\xE2\x82\xAC" "5"), (Bytes{0x03, 0x00, 0x80, 0x35, 0x00})) << "€ is 80";

    Archive in(written("caf\xC3\xA9"));
    std::string text;
    EXPECT_EQ(ReadCountedString(in, &text), 0);
    EXPECT_EQ(text, "caf\xC3\xA9");

    Archive raw(Bytes{0x02, 0x00, 0xE9, 0x00});
    int result = -1;
    EXPECT_EQ(readBuffer(raw, &result), "\xC3\xA9");
    EXPECT_EQ(result, 0);
}

TEST(CountedString, RoundTripsThroughArchive)
{
    Archive out;
    WriteCountedString(out, "eerste");
    WriteCountedString(out, "");
    WriteCountedString(out, nullptr);
    WriteCountedString(out, "na\xC3\xAF" "ef");
    Archive in(out.bytes());
    std::string text;
    EXPECT_EQ(ReadCountedString(in, &text), 0);
    EXPECT_EQ(text, "eerste");
    EXPECT_EQ(ReadCountedString(in, &text), 0);
    EXPECT_EQ(text, "");
    // The null text comes back as "" here; through std::string it cannot be told from the stored
    // empty text before it.
    EXPECT_EQ(ReadCountedString(in, &text), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(ReadCountedString(in, &text), 0);
    EXPECT_EQ(text, "na\xC3\xAF" "ef");
    EXPECT_EQ(ReadCountedString(in, &text), 1) << "the end of the data ends the list";
}

TEST(CountedString, NonPositiveLengthIsEmptyText)
{
    Archive zero(Bytes{0x00, 0x00, 0x41});
    int result = -1;
    EXPECT_EQ(readBuffer(zero, &result), "<null>");
    EXPECT_EQ(result, 0);

    // FF FF is -1 as int16. The 0x41 behind it must stay unread, which the position of 2 confirms.
    Archive minus(Bytes{0xFF, 0xFF, 0x41});
    std::string text = "old";
    EXPECT_EQ(ReadCountedString(minus, &text), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(minus.position(), 2u) << "only the length is consumed";
}

TEST(CountedString, StoredEmptyTextGivesEmptyBuffer)
{
    Archive in(Bytes{0x01, 0x00, 0x00});
    int result = -1;
    // L = 1 gives a real buffer holding just the NUL, where L = 0 gives null.
    EXPECT_EQ(readBuffer(in, &result), "");
    EXPECT_EQ(result, 0);
}

TEST(CountedString, EndOfDataBeforeOrInsideLengthIsNoString)
{
    Archive empty(Bytes{});
    int result = -1;
    EXPECT_EQ(readBuffer(empty, &result), "<null>");
    EXPECT_EQ(result, 1);

    Archive half(Bytes{0x04});
    std::string text = "old";
    EXPECT_EQ(ReadCountedString(half, &text), 1);
    EXPECT_EQ(text, "");
}

TEST(CountedString, LengthPastTheEndIsRejectedWithoutReadingOn)
{
    // The length asks for five bytes and two follow, so the reader stops after the length, at
    // position 2.
    Archive in(Bytes{0x05, 0x00, 0x61, 0x62});
    int result = -1;
    EXPECT_EQ(readBuffer(in, &result), "<null>");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(in.position(), 2u);

    // FF 7F is 32767, the largest length an int16 holds, with a single byte behind it.
    Archive big(Bytes{0xFF, 0x7F, 0x61});
    std::string text = "old";
    EXPECT_EQ(ReadCountedString(big, &text), 1);
    EXPECT_EQ(text, "");
}

TEST(CountedString, TextEndsAtFirstNul)
{
    // The first record has L = 4 and holds "a", a NUL, "b" and a NUL. Stopping at the first NUL
    // without consuming the rest would make the next length start at 0x62 instead of 02 00.
    Archive in(Bytes{0x04, 0x00, 0x61, 0x00, 0x62, 0x00, 0x02, 0x00, 0x7A, 0x00});
    std::string text;
    EXPECT_EQ(ReadCountedString(in, &text), 0);
    EXPECT_EQ(text, "a");
    EXPECT_EQ(ReadCountedString(in, &text), 0) << "all L bytes consumed";
    EXPECT_EQ(text, "z");
}

TEST(CountedString, StoredTextWithoutNulEndsAfterLastByte)
{
    Archive in(Bytes{0x02, 0x00, 0x61, 0x62});
    std::string text;
    EXPECT_EQ(ReadCountedString(in, &text), 0);
    EXPECT_EQ(text, "ab");
}

TEST(CountedString, OverlongTextIsCutToFitTheLength)
{
    const std::string longText(40000, 'x');
    Archive out;
    WriteCountedString(out, longText);
    // 40000 characters are cut to 32766; with the NUL that makes L = 32767, stored as FF 7F after
    // which come 32767 bytes.
    ASSERT_EQ(out.bytes().size(), 2u + 32767u);
    EXPECT_EQ(out.bytes()[0], 0xFF);
    EXPECT_EQ(out.bytes()[1], 0x7F);
    Archive in(out.bytes());
    std::string text;
    EXPECT_EQ(ReadCountedString(in, &text), 0);
    EXPECT_EQ(text, std::string(32766, 'x'));
}

TEST(CountedString, FileStreamRoundTrip)
{
    File file;
    EXPECT_TRUE(WriteCountedString(file.f, "abc"));
    EXPECT_TRUE(WriteCountedString(file.f, nullptr));
    EXPECT_TRUE(WriteCountedString(file.f, std::string("\xC3\xA9t\xC3\xA9")));
    // The last text is five bytes in UTF-8 but three in the file, so its L is 4 with the NUL.
    EXPECT_EQ(file.contents(), (Bytes{0x04, 0x00, 0x61, 0x62, 0x63, 0x00, 0x00, 0x00, 0x04, 0x00, 0xE9, 0x74, 0xE9, 0x00}));

    std::rewind(file.f);
    char* text = nullptr;
    EXPECT_EQ(ReadCountedString(file.f, &text), 0);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "abc");
    delete[] text;
    // The pointer still holds the freed address, so the null checked next must come from the
    // reader.
    EXPECT_EQ(ReadCountedString(file.f, &text), 0);
    EXPECT_EQ(text, nullptr);
    std::string s;
    EXPECT_EQ(ReadCountedString(file.f, &s), 0);
    EXPECT_EQ(s, "\xC3\xA9t\xC3\xA9");
}

TEST(CountedString, FileStreamAtEndGivesEmptyTextAndResultZero)
{
    File file(Bytes{});
    std::string text = "old";
    EXPECT_EQ(ReadCountedString(file.f, &text), 0);
    EXPECT_EQ(text, "");
    char* buffer = reinterpret_cast<char*>(1);
    EXPECT_EQ(ReadCountedString(file.f, &buffer), 0);
    EXPECT_EQ(buffer, nullptr);
    // The end-of-file flag is what lets a caller tell this result from a stored empty text.
    EXPECT_TRUE(std::feof(file.f));
}

TEST(CountedString, FileStreamShortTextGivesResultOne)
{
    File file(Bytes{0x05, 0x00, 0x61, 0x62});
    char* text = reinterpret_cast<char*>(1);
    EXPECT_EQ(ReadCountedString(file.f, &text), 1);
    EXPECT_EQ(text, nullptr);

    File single(Bytes{0x03});
    std::string s = "old";
    EXPECT_EQ(ReadCountedString(single.f, &s), 1) << "a one-byte length reads as 3 and its text is missing";
    EXPECT_EQ(s, "");
}

TEST(CountedString, FileStreamNonPositiveLength)
{
    File file(Bytes{0xFF, 0xFF, 0x00, 0x00});
    std::string text = "old";
    EXPECT_EQ(ReadCountedString(file.f, &text), 0);
    EXPECT_EQ(text, "");
    // Only the length is consumed; the two zero bytes are left for the next read.
    EXPECT_EQ(std::ftell(file.f), 2);
}

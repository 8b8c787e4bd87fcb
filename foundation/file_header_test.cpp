/*
 * Pins the nine header bytes and what the reader does with damaged ones: a bad magic gives -1,
 * while a version that is cut off throws.
 */
#include "file_header.h"

#include "archive.h"

#include <gtest/gtest.h>

using Bytes = std::vector<std::uint8_t>;

TEST(FileHeader, WritesMagicAndVersion)
{
    Archive out;
    WriteFileHeader(out, 11);
    EXPECT_EQ(out.bytes(), (Bytes{0x41, 0xCC, 0x10, 0x00, 0x56, 0x0B, 0x00, 0x00, 0x00}));
    Archive in(out.bytes());
    EXPECT_EQ(ReadFileHeader(in), 11);
    EXPECT_TRUE(in.atEnd());
}

TEST(FileHeader, ReadsVersion)
{
    Archive v1(Bytes{0x41, 0xCC, 0x10, 0x00, 0x56, 0x01, 0x00, 0x00, 0x00, 0x77});
    EXPECT_EQ(ReadFileHeader(v1), 1);
    // 0x77 is a byte of the content, there to show that exactly nine bytes were consumed.
    EXPECT_EQ(v1.readByte(), 0x77) << "the reader stands after the header";

    Archive minus(Bytes{0x41, 0xCC, 0x10, 0x00, 0x56, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(ReadFileHeader(minus), -1);
}

TEST(FileHeader, ShortOrWrongMagicGivesMinusOne)
{
    Archive four(Bytes{0x41, 0xCC, 0x10, 0x00});
    EXPECT_EQ(ReadFileHeader(four), -1);
    // Only the last magic byte is off, 57 for 56, so all five must be compared.
    Archive wrong(Bytes{0x41, 0xCC, 0x10, 0x00, 0x57, 0x01, 0x00, 0x00, 0x00});
    EXPECT_EQ(ReadFileHeader(wrong), -1);
    Archive empty(Bytes{});
    EXPECT_EQ(ReadFileHeader(empty), -1);
}

TEST(FileHeader, EndInsideVersionRaisesEndOfFile)
{
    // The magic is complete but just two of the four version bytes follow.
    Archive cut(Bytes{0x41, 0xCC, 0x10, 0x00, 0x56, 0x01, 0x00});
    try {
        ReadFileHeader(cut);
        FAIL() << "no exception";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.cause(), ArchiveException::EndOfFile);
    }
}

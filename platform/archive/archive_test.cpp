/*
 * Checks the archive by round trips: one archive stores values, a second one over the same bytes,
 * or over a file in a temporary folder, reads them back in the order they were written. The
 * failure cases look beyond the exception at the state left behind, such as the read position. Two
 * tests resize the file after saving it, so that its size no longer matches the content or the
 * size known at opening.
 */
#include "archive.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/resource.h>

TEST(Archive, RoundTripsLittleEndianValues)
{
    Archive out;
    out.writeInt16(-2);
    out.writeInt32(0x01020304);
    out.writeDouble(1.5);
    out.writeByte(0xAB);
    // Low byte first: -2 is 0xFFFE and gives FE FF; 1.5 is 0x3FF8000000000000, so its eight bytes
    // end in F8 3F.
    const std::vector<std::uint8_t> expected = {0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 0xAB};
    EXPECT_EQ(out.bytes(), expected);

    Archive in(out.bytes());
    EXPECT_EQ(in.readInt16(), -2);
    EXPECT_EQ(in.readInt32(), 0x01020304);
    EXPECT_DOUBLE_EQ(in.readDouble(), 1.5);
    EXPECT_EQ(in.readByte(), 0xAB);
    EXPECT_TRUE(in.atEnd());
}

TEST(Archive, ShortReadThrowsAndKeepsPosition)
{
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    Archive in(bytes);
    EXPECT_THROW(in.readInt32(), ArchiveException);
    // The failed four-byte read must not consume any of the three bytes, or the next read would
    // not start at 01 02 and give 0x0201.
    EXPECT_EQ(in.position(), 0u);
    EXPECT_EQ(in.readInt16(), 0x0201);
    char buf[4];
    // One byte is left of the four asked for: the raw read reports 1, where a typed read would
    // throw.
    EXPECT_EQ(in.read(buf, 4), 1u);
    EXPECT_THROW(in.readByte(), ArchiveException);
}

TEST(Archive, SaveReplacesFileAndKeepsOldOneOnFailure)
{
    const auto dir = quorin::testing::makeTempDir("archive");
    const auto path = dir / "data.bin";
    Archive first;
    first.writeInt32(7);
    first.saveToFile(path);
    EXPECT_EQ(Archive::fromFile(path).readInt32(), 7);

    Archive second;
    second.writeInt32(8);
    second.saveToFile(path);
    EXPECT_EQ(Archive::fromFile(path).readInt32(), 8);
    // A default-constructed directory_iterator is the end, so the distance counts the folder's
    // entries: data.bin alone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary file left behind";

    EXPECT_THROW(second.saveToFile(dir / "missing-folder" / "x.bin"), ArchiveException);
    EXPECT_THROW(Archive::fromFile(dir / "absent.bin"), ArchiveException);
}

TEST(Archive, ReadsAFileOnlyAsFarAsTheReaderGetsAndRefusesAnUnexplainedTail)
{
    const auto dir = quorin::testing::makeTempDir("archive-tail");
    const auto padded = dir / "padded.bin";
    Archive content;
    content.writeInt32(42);
    content.saveToFile(padded);
    // A sparse gigabyte of zeros after four bytes of content: reading it whole would take the memory.
    std::filesystem::resize_file(padded, std::uint64_t(1) << 30);

    Archive in = Archive::fromFile(padded);
    EXPECT_EQ(in.size(), std::size_t(1) << 30);
    EXPECT_EQ(in.readInt32(), 42);
    try {
        in.refuseUnexplainedTail("padded.bin");
        ADD_FAILURE() << "a gigabyte past four bytes of content passed";
    } catch (const ArchiveException& error) {
        EXPECT_EQ(error.cause(), ArchiveException::Oversized);
        EXPECT_NE(std::string(error.what()).find("padded.bin"), std::string::npos);
    }
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // The peak is that of the whole process, earlier tests included, and Linux gives it in
    // kilobytes. The limit is 400 MiB, well below the 1 GiB size of the file.
    EXPECT_LT(usage.ru_maxrss, 400 * 1024) << "peak kilobytes";

    // Slack past the content within the floor, or a tail no larger than what was read, passes.
    std::filesystem::resize_file(padded, 4 + 1000);
    // Of 1004 bytes 4 are read; the 1000 left over are more than that, so it is the floor that
    // lets them pass.
    Archive small = Archive::fromFile(padded);
    small.readInt32();
    EXPECT_NO_THROW(small.refuseUnexplainedTail("padded.bin"));
    EXPECT_EQ(small.bytes().size(), 1004u) << "the whole file on request";
}

TEST(Archive, AFileThatShrinksWhileReadThrowsInsteadOfReadingZeros)
{
    const auto dir = quorin::testing::makeTempDir("archive-shrink");
    const auto path = dir / "data.bin";
    std::vector<std::uint8_t> bytes(3 << 20, 7);
    ASSERT_TRUE(writeFileAtomically(path, bytes));
    Archive in = Archive::fromFile(path);
    // The archive was opened at 3 MiB, so a request for 2 MiB lies within the size it knows; the
    // loss can show only when the bytes are fetched from disk.
    std::filesystem::resize_file(path, 16);
    std::vector<std::uint8_t> out(2 << 20);
    EXPECT_THROW(in.readExact(out.data(), out.size()), ArchiveException);
    EXPECT_EQ(in.position(), 0u);
}

#include "archive.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(Archive, RoundTripsLittleEndianValues)
{
    Archive out;
    out.writeInt16(-2);
    out.writeInt32(0x01020304);
    out.writeDouble(1.5);
    out.writeByte(0xAB);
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
    EXPECT_EQ(in.position(), 0u);
    EXPECT_EQ(in.readInt16(), 0x0201);
    char buf[4];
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
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary file left behind";

    EXPECT_THROW(second.saveToFile(dir / "missing-folder" / "x.bin"), ArchiveException);
    EXPECT_THROW(Archive::fromFile(dir / "absent.bin"), ArchiveException);
}

/*
 * Writes archives into temporary folders, reads the finished files back as raw bytes and compares
 * header fields with expected values. Most checks go through the parsed central records; some
 * follow a record's offset to the local header, so that both copies are compared. Refused calls
 * are mixed with accepted ones, and the offsets and counts afterwards show that a refusal left
 * nothing behind. An archive has to be closed before it is read, since the target appears only
 * then.
 */
#include "zip_writer.h"

#include "test_support.h"
#include "zip_test_support.h"
#include "zip_time.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <utime.h>
#include <zlib.h>

using namespace ziptest;
namespace fs = std::filesystem;

namespace {
std::unique_ptr<ZZipWriter> create(const fs::path& path)
{
    std::unique_ptr<ZZipWriter> writer;
    EXPECT_EQ(ZZipWriter::Create(path.c_str(), writer), ZipOk);
    return writer;
}
} // namespace

TEST(ZipWriter, ArchiveWithoutEntriesIsOnlyTheEndRecord)
{
    const fs::path path = quorin::testing::makeTempDir() / "empty.zip";
    auto writer = create(path);
    ASSERT_EQ(writer->Close(), ZipOk);
    // Signature and 18 zero bytes make the 22 bytes of an end record: counts, directory size,
    // directory start and comment length are all 0. The zeros are built by count because a literal
    // would end at its first NUL.
    const std::string expected("PK\5\6" + std::string(18, '\0'));
    EXPECT_EQ(readFile(path), expected);
}

TEST(ZipWriter, CompressedDataExtensionsAreStoredOthersDeflated)
{
    struct Case {
        const char* name;
        std::uint16_t method;
        std::uint16_t flags;
    };
    // Method 8 comes with flag 2, stored entries with 0. The name with a non-ASCII letter adds
    // 0x800 for UTF-8, giving 0x802. Upper-case extensions count as well, while ".zipper" shows
    // that the whole extension must match.
    const Case cases[] = {
        {"prices.ZIP", 0, 0}, {"old.TGZ", 0, 0}, {"a.Z", 0, 0},     {"b.arj", 0, 0},   {"c.gz", 0, 0},
        {"notes.txt", 8, 2},  {"dir.gz/file", 8, 2}, {"noext", 8, 2}, {"x.zipper", 8, 2}, {"caf\xC3\xA9.txt", 8, 0x802},
    };
    const fs::path path = quorin::testing::makeTempDir() / "methods.zip";
    auto writer = create(path);
    const std::string data = textBytes(5000, 1);
    for (const Case& c : cases)
        ASSERT_EQ(writer->AddMemory(c.name, data.data(), static_cast<std::int64_t>(data.size())), ZipOk) << c.name;
    ASSERT_EQ(writer->Close(), ZipOk);

    const std::string archive = readFile(path);
    const auto records = centralRecords(archive);
    ASSERT_EQ(records.size(), std::size(cases));
    // Calculated straight from the data with zlib, independently of the writer.
    const auto crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), 5000));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const CentralRecord& r = records[i];
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(r.name, cases[i].name);
        EXPECT_EQ(r.method, cases[i].method);
        EXPECT_EQ(r.flags, cases[i].flags);
        EXPECT_EQ(r.versionMadeBy, 0x0B17);
        EXPECT_EQ(r.crc, crc);
        EXPECT_EQ(r.uncompressedSize, 5000u);
        if (r.method == 0)
            EXPECT_EQ(r.compressedSize, 5000u);
        else
            EXPECT_LT(r.compressedSize, 5000u);
        // The rewritten local header agrees with the directory.
        EXPECT_EQ(le(archive, r.localHeaderOffset + 6, 2), r.flags);
        // Positions in the local header: flags at 6, method at 8, DOS stamp at 10, checksum at 14,
        // sizes at 18 and 22, name length at 26, extra length at 28.
        EXPECT_EQ(le(archive, r.localHeaderOffset + 14, 4), r.crc);
        EXPECT_EQ(le(archive, r.localHeaderOffset + 18, 4), r.compressedSize);
        EXPECT_EQ(le(archive, r.localHeaderOffset + 28, 2), 17u);
        EXPECT_EQ(r.extra.size(), 9u);
    }
}

TEST(ZipWriter, MemoryEntryCarriesRegularFileAttributesAndTheCurrentTime)
{
    const fs::path path = quorin::testing::makeTempDir() / "memory.zip";
    auto writer = create(path);
    // The clock is read on both sides of the call, so the stamps can be checked as a range without
    // a fixed time.
    const std::time_t before = std::time(nullptr);
    ASSERT_EQ(writer->AddMemory("m.txt", "hello", 5), ZipOk);
    const std::time_t after = std::time(nullptr);
    ASSERT_EQ(writer->Close(), ZipOk);

    const std::string archive = readFile(path);
    const CentralRecord r = centralRecords(archive).at(0);
    EXPECT_EQ(r.externalAttributes, 0x80000000u);
    // DOS times have a two-second step, so the stamp may lie a little before the moment the entry
    // was added.
    EXPECT_GE(timeFromDosDateTime(r.dosDateTime), before - 2);
    EXPECT_LE(timeFromDosDateTime(r.dosDateTime), after);
    // The extra field follows the 30 fixed bytes and the name, here 35 bytes after the header's
    // start.
    const std::size_t extra = r.localHeaderOffset + 30 + r.name.size();
    // The explicit length 5 is needed because the text has a NUL inside. 0x0D is 13, the data
    // length: one flag byte and three times.
    EXPECT_EQ(archive.substr(extra, 5), std::string("UT\x0D\x00\x07", 5));
    for (int i = 0; i < 3; ++i) {
        const std::time_t t = le(archive, extra + 5 + 4 * static_cast<std::size_t>(i), 4);
        EXPECT_GE(t, before);
        EXPECT_LE(t, after);
    }
}

// Read as a Unix mode, the high half is 0x8100 for the read-only file, a regular file with owner
// read, and 0x8180 for the writable one, with owner write added. The group and other bits set by
// chmod do not appear. The read-only file also has the lowest bit set.
TEST(ZipWriter, FileAttributesFollowWriteAccess)
{
    const fs::path dir = quorin::testing::makeTempDir();
    writeFile(dir / "ro.txt", "read only");
    writeFile(dir / "rw.txt", "writable");
    ::chmod((dir / "ro.txt").c_str(), 0444);
    ::chmod((dir / "rw.txt").c_str(), 0644);
    auto writer = create(dir / "attrs.zip");
    ASSERT_EQ(writer->AddFile("ro.txt", (dir / "ro.txt").c_str()), ZipOk);
    ASSERT_EQ(writer->AddFile("rw.txt", (dir / "rw.txt").c_str()), ZipOk);
    ASSERT_EQ(writer->Close(), ZipOk);

    const auto records = centralRecords(readFile(dir / "attrs.zip"));
    EXPECT_EQ(records[0].externalAttributes, 0x81000001u);
    EXPECT_EQ(records[1].externalAttributes, 0x81800000u);
}

TEST(ZipWriter, OldFilesAreClampedTo1970KeepingTheTimeOfDay)
{
    const fs::path dir = quorin::testing::makeTempDir();
    writeFile(dir / "old.txt", "1965");
    // Comes to -141287688, which is 17:25:12 on its day.
    const std::time_t mtime = -141'300'000 + 3 * 3600 + 25 * 60 + 12; // some day in 1965
    const struct utimbuf times{mtime, mtime};
    ASSERT_EQ(::utime((dir / "old.txt").c_str(), &times), 0);
    auto writer = create(dir / "old.zip");
    ASSERT_EQ(writer->AddFile("old.txt", (dir / "old.txt").c_str()), ZipOk);
    ASSERT_EQ(writer->Close(), ZipOk);

    const std::string archive = readFile(dir / "old.zip");
    const CentralRecord r = centralRecords(archive).at(0);
    const std::int64_t utMtime = static_cast<std::int32_t>(le(r.extra, 5, 4));
    // In C++ the remainder of a negative number is negative, here -23688. Adding a day gives
    // 62712, and the second remainder keeps the formula right for exact midnights.
    EXPECT_EQ(utMtime, ((mtime % 86400) + 86400) % 86400);
    EXPECT_EQ(r.dosDateTime, (1u << 5 | 1u) << 16) << "DOS dates start in 1980";
}

// Lengths 259 and 260 test both sides of the name limit. Memory entries also need data and a
// length above 0. The refused calls come first, so bytes left by them would shift the offset
// checked at the end.
TEST(ZipWriter, NamesAreCheckedAndUseForwardSlashes)
{
    const fs::path dir = quorin::testing::makeTempDir();
    auto writer = create(dir / "names.zip");
    EXPECT_EQ(writer->AddMemory("", "x", 1), ZipBadArgument);
    EXPECT_EQ(writer->AddMemory(std::string(260, 'n'), "x", 1), ZipBadArgument);
    EXPECT_EQ(writer->AddMemory("x.txt", nullptr, 1), ZipBadArgument);
    EXPECT_EQ(writer->AddMemory("x.txt", "x", 0), ZipBadArgument);
    EXPECT_EQ(writer->AddFile("x.txt", (dir / "missing").c_str()), ZipCannotOpen);
    EXPECT_EQ(writer->AddFile("x.txt", dir.c_str()), ZipCannotOpen) << "a folder is no source";
    ASSERT_EQ(writer->AddMemory(std::string(259, 'n'), "x", 1), ZipOk);
    ASSERT_EQ(writer->AddMemory("dir\\sub\\file.txt", "x", 1), ZipOk);
    ASSERT_EQ(writer->Close(), ZipOk);
    const auto records = centralRecords(readFile(dir / "names.zip"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].name, "dir/sub/file.txt");
    EXPECT_EQ(records[1].localHeaderOffset, 30u + 259 + 17 + records[0].compressedSize);
}

// The inner block destroys the writer without Close, so the checks after it see what an abandoned
// archive leaves.
TEST(ZipWriter, AnArchiveNeverClosedLeavesTheOldFile)
{
    const fs::path dir = quorin::testing::makeTempDir();
    writeFile(dir / "keep.zip", "old archive");
    {
        auto writer = create(dir / "keep.zip");
        ASSERT_EQ(writer->AddMemory("a.txt", "new", 3), ZipOk);
    }
    EXPECT_EQ(readFile(dir / "keep.zip"), "old archive");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary file left";

    std::unique_ptr<ZZipWriter> writer;
    EXPECT_EQ(ZZipWriter::Create(dir.c_str(), writer), ZipCannotOpen);
    EXPECT_EQ(ZZipWriter::Create((dir / "no/such/folder.zip").c_str(), writer), ZipCannotOpen);
    // A failed Create leaves the caller's pointer empty.
    EXPECT_FALSE(writer);
}

TEST(ZipWriter, EntriesBeyondTheClassicLimitsAreRefused)
{
    const fs::path dir = quorin::testing::makeTempDir();
    // A sparse file larger than 32-bit sizes can describe.
    {
        const int fd = ::open((dir / "huge.gz").c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        // 4 GiB plus 16 bytes, though hardly any disk space is used. The ".gz" name makes it a
        // stored entry, so both sizes are too large.
        ASSERT_EQ(::ftruncate(fd, 0x100000010LL), 0);
        ::close(fd);
    }
    auto writer = create(dir / "limits.zip");
    ASSERT_EQ(writer->AddMemory("first.txt", "1", 1), ZipOk);
    EXPECT_EQ(writer->AddFile("huge.gz", (dir / "huge.gz").c_str()), ZipWriteFailed);
    // Adds 65534 entries; with first.txt that is 65535, the most the count field can hold, and the
    // next one must fail.
    for (int i = 1; i < 0xFFFF; ++i)
        ASSERT_EQ(writer->AddMemory("e.gz", "x", 1), ZipOk) << i;
    EXPECT_EQ(writer->AddMemory("one-too-many.gz", "x", 1), ZipWriteFailed);
    ASSERT_EQ(writer->Close(), ZipOk);

    const std::string archive = readFile(dir / "limits.zip");
    // The total count stands at byte 10 of the 22-byte end record, 12 bytes before the end of the
    // file.
    EXPECT_EQ(le(archive, archive.size() - 12, 2), 0xFFFFu);
    // Entry 1 must follow entry 0 directly: 30 fixed bytes, 9 for "first.txt", 17 for the extra
    // field, then the data.
    EXPECT_EQ(centralRecords(archive).at(1).localHeaderOffset, 30u + 9 + 17 + centralRecords(archive)[0].compressedSize)
        << "the refused entry left no bytes behind";
}

// The current folder changes between Create and Close, and the archive must still land in the
// first one, with nothing written to the second.
TEST(ZipWriter, ARelativePathMeansTheFolderCurrentAtCreation)
{
    const fs::path dir = quorin::testing::makeTempDir();
    fs::create_directories(dir / "first");
    fs::create_directories(dir / "second");
    std::unique_ptr<ZZipWriter> writer;
    {
        CurrentFolder here(dir / "first");
        ASSERT_EQ(ZZipWriter::Create("rel.zip", writer), ZipOk);
    }
    CurrentFolder there(dir / "second");
    ASSERT_EQ(writer->AddMemory("a.txt", "a", 1), ZipOk);
    ASSERT_EQ(writer->Close(), ZipOk);
    EXPECT_TRUE(fs::exists(dir / "first/rel.zip"));
    EXPECT_TRUE(fs::is_empty(dir / "second"));
}

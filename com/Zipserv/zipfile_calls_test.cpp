/*
 * Runs the handle functions end to end: archives are created through them in temporary folders,
 * closed, opened again and compared with what went in. Writers must be closed before the same file
 * is opened, because only then is it in place. Alongside the normal path, the tests pass null
 * pointers, handles of the wrong kind and indexes just outside the range, and check both the
 * result and what happened to the output argument. Some tests change the current folder, since
 * relative paths and extraction by stored name depend on it.
 */
#include "zipfile_calls.h"

#include "test_support.h"
#include "zip_test_support.h"

#include <gtest/gtest.h>

using namespace ziptest;
namespace fs = std::filesystem;

namespace {
// Closes its handle at the end of the scope, also when a failed ASSERT leaves the test early. With
// a writer's handle this finishes the archive too. A handle closed by hand must not be left in
// here, since CloseArchive deletes it.
struct Archive {
    ZZipHandle* handle = nullptr;
    ~Archive()
    {
        if (handle)
            zipfile::CloseArchive(handle);
    }
};

// Always writes "a.zip" in the given folder and closes it before returning, so the path can be
// opened at once. Each entry needs at least one byte, because AddMemory refuses a size of 0.
fs::path archiveWith(const fs::path& dir, const std::vector<std::pair<std::string, std::string>>& entries)
{
    const fs::path path = dir / "a.zip";
    ZZipHandle* writer = nullptr;
    EXPECT_EQ(zipfile::CreateArchive(path.c_str(), &writer), S_OK);
    for (const auto& [name, data] : entries)
        EXPECT_EQ(zipfile::AddMemory(writer, name.c_str(), data.data(), static_cast<int>(data.size())), S_OK);
    EXPECT_EQ(zipfile::CloseArchive(writer), S_OK);
    return path;
}
} // namespace

TEST(Zipfile, EntryNamesByNameMode)
{
    struct Case {
        const char* path;
        int mode;
        const char* name;
    };
    // With the escapes resolved, the first path is C:, two backslashes, koersen, one backslash,
    // ko2024.txt. Mode 1 removes the drive and both backslashes; the backslash inside stays.
    const Case cases[] = {
        {"C:\\\\koersen\\ko2024.txt", 1, "koersen\\ko2024.txt"}, // the writer turns '\' into '/'
        {"C:\\\\koersen\\ko2024.txt", 0, "ko2024.txt"},
        {"C:\\\\koersen\\ko2024.txt", 2, "C:\\\\koersen\\ko2024.txt"},
        {"/home/user/data/file.txt", 0, "file.txt"},
        {"/home/user/data/file.txt", 1, "home/user/data/file.txt"},
        {"plain.txt", 1, "plain.txt"},
    };
    for (const Case& c : cases) {
        std::string name;
        ASSERT_TRUE(zipfile::EntryNameForPath(c.path, c.mode, name));
        EXPECT_EQ(name, c.name) << c.path << " mode " << c.mode;
    }
    std::string name;
    EXPECT_FALSE(zipfile::EntryNameForPath("x", 3, name));
    EXPECT_FALSE(zipfile::EntryNameForPath("x", -1, name));
}

TEST(Zipfile, AddFileWithDriveAndTwoBackslashesAndThePathLimit)
{
    const fs::path dir = quorin::testing::makeTempDir();
    CurrentFolder here(dir);
    // On this system the Windows path is one file name in the current folder.
    const std::string windowsPath = "C:\\\\folder\\file";
    writeFile(dir / windowsPath, "content");
    // A path of exactly 495 characters: nested folders and a short file name.
    fs::path longPath = dir;
    // Each round adds a slash and 50 characters and stops at 435 or more, so the folder path ends
    // between 435 and 485. That leaves 9 to 59 characters for the file name, within the usual
    // limit for one name.
    while (longPath.string().size() < 495 - 60)
        longPath /= std::string(50, 'd');
    fs::create_directories(longPath);
    // The -1 is for the slash that joins folder and name.
    longPath /= std::string(495 - longPath.string().size() - 1, 'f');
    ASSERT_EQ(longPath.string().size(), 495u);
    writeFile(longPath, "long");
    // This file of 496 characters exists too, so its refusal below can only come from the length
    // limit.
    const std::string tooLong = longPath.string() + "x";
    writeFile(tooLong, "too long");

    ZZipHandle* writer = nullptr;
    ASSERT_EQ(zipfile::CreateArchive("modes.zip", &writer), S_OK);
    EXPECT_EQ(zipfile::AddFile(writer, windowsPath.c_str(), 1), S_OK);
    // The refused calls stand between and after the accepted ones; the count of 2 further down
    // shows that they added no entry.
    EXPECT_EQ(zipfile::AddFile(writer, tooLong.c_str(), 0), E_FAIL);
    EXPECT_EQ(zipfile::AddFile(writer, longPath.c_str(), 0), S_OK);
    EXPECT_EQ(zipfile::AddFile(writer, windowsPath.c_str(), 7), E_FAIL);
    EXPECT_EQ(zipfile::AddFile(writer, nullptr, 0), E_FAIL);
    EXPECT_EQ(zipfile::AddFile(nullptr, windowsPath.c_str(), 0), E_FAIL);
    ASSERT_EQ(zipfile::CloseArchive(writer), S_OK);

    Archive archive;
    ASSERT_EQ(zipfile::OpenArchive("modes.zip", &archive.handle), S_OK);
    int count = 0;
    ASSERT_EQ(zipfile::GetCount(archive.handle, &count), S_OK);
    ASSERT_EQ(count, 2) << "the refused paths left nothing behind";
    std::string name;
    ASSERT_EQ(zipfile::GetName(archive.handle, 0, &name), S_OK);
    // Mode 1 leaves "folder\file", and the writer then turns the backslash into a slash.
    EXPECT_EQ(name, "folder/file");
    ASSERT_EQ(zipfile::GetName(archive.handle, 1, &name), S_OK);
    EXPECT_EQ(name, longPath.filename().string());
}

// Index -1 succeeds with an empty name, which must replace the stale text, while -2 and the count
// itself fail.
TEST(Zipfile, GetNameAcceptsMinusOneAndNothingBeyondTheCount)
{
    const fs::path dir = quorin::testing::makeTempDir();
    Archive archive;
    ASSERT_EQ(zipfile::OpenArchive(archiveWith(dir, {{"one.txt", "1"}, {"two.txt", "2"}}).c_str(), &archive.handle),
              S_OK);
    std::string name = "stale";
    EXPECT_EQ(zipfile::GetName(archive.handle, -1, &name), S_OK);
    EXPECT_EQ(name, "");
    EXPECT_EQ(zipfile::GetName(archive.handle, 1, &name), S_OK);
    EXPECT_EQ(name, "two.txt");
    EXPECT_EQ(zipfile::GetName(archive.handle, 2, &name), E_FAIL);
    EXPECT_EQ(zipfile::GetName(archive.handle, -2, &name), E_FAIL);
    EXPECT_EQ(zipfile::GetName(archive.handle, 0, nullptr), E_FAIL);
}

// Reader calls get a writer and writer calls get a reader; all must fail. The remaining calls use
// the right kind of handle with one bad argument each, so every refusal has a single cause.
TEST(Zipfile, HandlesOfTheWrongKindAreRefused)
{
    const fs::path dir = quorin::testing::makeTempDir();
    Archive reader;
    ASSERT_EQ(zipfile::OpenArchive(archiveWith(dir, {{"one.txt", "1"}}).c_str(), &reader.handle), S_OK);
    Archive writer;
    ASSERT_EQ(zipfile::CreateArchive((dir / "new.zip").c_str(), &writer.handle), S_OK);

    int count = 0;
    std::string name;
    // A pointer that is not null, so the check below proves that the call cleared it.
    char* data = reinterpret_cast<char*>(1);
    EXPECT_EQ(zipfile::GetCount(writer.handle, &count), E_FAIL);
    EXPECT_EQ(zipfile::GetName(writer.handle, 0, &name), E_FAIL);
    EXPECT_EQ(zipfile::Extract(writer.handle, 0, (dir / "x").c_str()), E_FAIL);
    EXPECT_EQ(zipfile::ExtractToMemory(writer.handle, 0, &data), E_FAIL);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(zipfile::GetSize(writer.handle, 0, &count), E_FAIL);
    // The file named here exists, so the kind of handle is what makes the call fail.
    EXPECT_EQ(zipfile::AddFile(reader.handle, (dir / "a.zip").c_str(), 0), E_FAIL);
    EXPECT_EQ(zipfile::AddMemory(reader.handle, "x.txt", "x", 1), E_FAIL);
    EXPECT_EQ(zipfile::AddMemory(writer.handle, nullptr, "x", 1), E_FAIL);
    EXPECT_EQ(zipfile::AddMemory(writer.handle, "", "x", 1), E_FAIL);
    EXPECT_EQ(zipfile::AddMemory(writer.handle, "x.txt", nullptr, 1), E_FAIL);
    EXPECT_EQ(zipfile::AddMemory(writer.handle, "x.txt", "x", 0), E_FAIL);
    EXPECT_EQ(zipfile::CloseArchive(nullptr), E_FAIL);

    // The same trick for OpenArchive, which must clear the handle when the archive is missing.
    ZZipHandle* none = reinterpret_cast<ZZipHandle*>(1);
    EXPECT_EQ(zipfile::OpenArchive((dir / "missing.zip").c_str(), &none), E_FAIL);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(zipfile::OpenArchive((dir / "a.zip").c_str(), nullptr), E_FAIL);
    EXPECT_EQ(zipfile::CreateArchive((dir / "b.zip").c_str(), nullptr), E_FAIL);
    // A null handle pointer has to be noticed before the file is created.
    EXPECT_FALSE(fs::exists(dir / "b.zip"));
}

TEST(Zipfile, ExtractToMemoryGivesTheWholeEntryAndGetSizeItsLength)
{
    const fs::path dir = quorin::testing::makeTempDir();
    const std::string small = textBytes(250, 1);
    // The first buffer holds about 1 MiB, so this entry makes it double twice.
    const std::string large = noiseBytes(3'000'000, 2); // beyond the first buffer
    Archive archive;
    ASSERT_EQ(zipfile::OpenArchive(archiveWith(dir, {{"small.txt", small}, {"large.bin", large}}).c_str(),
                                   &archive.handle),
              S_OK);
    for (int index : {0, 1}) {
        const std::string& expected = index == 0 ? small : large;
        char* data = nullptr;
        ASSERT_EQ(zipfile::ExtractToMemory(archive.handle, index, &data), S_OK);
        int size = -1;
        ASSERT_EQ(zipfile::GetSize(archive.handle, index, &size), S_OK);
        ASSERT_EQ(static_cast<std::size_t>(size), expected.size());
        // Built with an explicit length, since the data may contain NUL bytes that would end a
        // plain C string.
        EXPECT_EQ(std::string(data, static_cast<std::size_t>(size)), expected);
        EXPECT_EQ(data[size], '\0');
        // The array belongs to the caller once ExtractToMemory has succeeded.
        delete[] data;
    }
    char* data = nullptr;
    EXPECT_EQ(zipfile::ExtractToMemory(archive.handle, 2, &data), E_FAIL);
    // Unlike GetName, extraction has no meaning for -1.
    EXPECT_EQ(zipfile::ExtractToMemory(archive.handle, -1, &data), E_FAIL);
    EXPECT_EQ(data, nullptr);
}

// Patches a small archive so that its headers claim a size just over the limit, which avoids
// building a really large entry. Opening still succeeds; the extraction is refused.
TEST(Zipfile, ExtractToMemoryRefusesAnEntryBeyondTheMemoryBound)
{
    const fs::path dir = quorin::testing::makeTempDir();
    const fs::path path = archiveWith(dir, {{"claims.bin", textBytes(1000, 4)}});
    // Both headers claim one byte more than memory extraction allows.
    std::string bytes = readFile(path);
    const auto claimed = static_cast<std::uint32_t>(kMemoryExtractLimit + 1);
    // The four bytes of the size, lowest first, as ZIP headers hold numbers.
    const std::string field{char(claimed), char(claimed >> 8), char(claimed >> 16), char(claimed >> 24)};
    for (const std::string_view signature : {std::string_view("PK\x03\x04", 4), std::string_view("PK\x01\x02", 4)}) {
        // The uncompressed size is at 22 in the local header and at 24 in the directory record,
        // which has two more bytes in front for the version made by. The third signature byte, 3
        // or 1, tells them apart.
        const std::size_t header = bytes.find(signature);
        bytes.replace(header + (signature[2] == 3 ? 22 : 24), 4, field);
    }
    writeFile(path, bytes);
    Archive archive;
    ASSERT_EQ(zipfile::OpenArchive(path.c_str(), &archive.handle), S_OK);
    char* data = nullptr;
    EXPECT_EQ(zipfile::ExtractToMemory(archive.handle, 0, &data), E_FAIL);
    EXPECT_EQ(data, nullptr);
}

TEST(Zipfile, EmptyEntryAndEmptyArchive)
{
    const fs::path dir = quorin::testing::makeTempDir();
    writeFile(dir / "empty.txt", "");
    ZZipHandle* writer = nullptr;
    ASSERT_EQ(zipfile::CreateArchive((dir / "none.zip").c_str(), &writer), S_OK);
    ASSERT_EQ(zipfile::CloseArchive(writer), S_OK);
    // An archive without entries is just the 22-byte end record.
    EXPECT_EQ(fs::file_size(dir / "none.zip"), 22u);
    {
        Archive empty;
        ASSERT_EQ(zipfile::OpenArchive((dir / "none.zip").c_str(), &empty.handle), S_OK);
        int count = -1;
        ASSERT_EQ(zipfile::GetCount(empty.handle, &count), S_OK);
        EXPECT_EQ(count, 0);
        std::string name;
        // Index -1 is accepted even when there is no entry at all.
        EXPECT_EQ(zipfile::GetName(empty.handle, -1, &name), S_OK);
        EXPECT_EQ(zipfile::GetName(empty.handle, 0, &name), E_FAIL);
        EXPECT_EQ(zipfile::Extract(empty.handle, 0, nullptr), E_FAIL);
    }

    ASSERT_EQ(zipfile::CreateArchive((dir / "one.zip").c_str(), &writer), S_OK);
    // The empty entry has to come from a file, because AddMemory refuses a length of 0.
    ASSERT_EQ(zipfile::AddFile(writer, (dir / "empty.txt").c_str(), 0), S_OK);
    ASSERT_EQ(zipfile::CloseArchive(writer), S_OK);
    Archive archive;
    ASSERT_EQ(zipfile::OpenArchive((dir / "one.zip").c_str(), &archive.handle), S_OK);
    char* data = nullptr;
    ASSERT_EQ(zipfile::ExtractToMemory(archive.handle, 0, &data), S_OK);
    // Success with no data still gives an array, holding just the NUL, so null remains the sign of
    // failure.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data[0], '\0');
    delete[] data;
    int size = -1;
    ASSERT_EQ(zipfile::GetSize(archive.handle, 0, &size), S_OK);
    EXPECT_EQ(size, 0);
}

// A null path extracts under the stored name into the current folder. The second entry is stored
// as "../evil.txt", which would lead out of that folder and must be refused.
TEST(Zipfile, ExtractByStoredNameStaysInTheFolder)
{
    const fs::path dir = quorin::testing::makeTempDir();
    fs::create_directories(dir / "in");
    const fs::path path = archiveWith(dir, {{"ko2024.txt", "prices"}, {"..\\evil.txt", "evil"}});
    // Works one level below dir, so a file that climbed out would turn up in dir, where the test
    // looks for it.
    CurrentFolder here(dir / "in");
    Archive archive;
    ASSERT_EQ(zipfile::OpenArchive(path.c_str(), &archive.handle), S_OK);
    EXPECT_EQ(zipfile::Extract(archive.handle, 0, nullptr), S_OK);
    EXPECT_EQ(readFile(dir / "in/ko2024.txt"), "prices");
    EXPECT_EQ(zipfile::Extract(archive.handle, 1, nullptr), E_FAIL);
    EXPECT_FALSE(fs::exists(dir / "evil.txt"));
    EXPECT_EQ(zipfile::Extract(archive.handle, 2, nullptr), E_FAIL);
}

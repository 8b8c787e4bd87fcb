#include "zip_reader.h"

#include "test_support.h"
#include "zip_test_support.h"
#include "zip_time.h"
#include "zip_writer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace ziptest;
namespace fs = std::filesystem;

namespace {
// Builds an archive with Python's zipfile from (name, data, create_system,
// external attributes, local extra as hex) rows.
const char* const kPythonMaker = R"(
import sys, zipfile
out = sys.argv[1]
with zipfile.ZipFile(out, 'w') as z:
    for row in sys.argv[2:]:
        name, data, system, attrs, extra, method = row.split('|')
        info = zipfile.ZipInfo(name, date_time=(2021, 6, 15, 10, 20, 30))
        info.create_system = int(system)
        info.external_attr = int(attrs, 16)
        info.extra = bytes.fromhex(extra)
        info.compress_type = int(method)
        z.writestr(info, data.encode())
)";

struct PyEntry {
    PyEntry(std::string name, std::string data, int system = 3, std::string attributes = "81a40000",
            std::string extraHex = "", int method = 8)
        : name(std::move(name)), data(std::move(data)), system(system), attributes(std::move(attributes)),
          extraHex(std::move(extraHex)), method(method)
    {
    }
    std::string name;
    std::string data;
    int system;
    std::string attributes; // the default is -rw-r--r-- made on Unix
    std::string extraHex;
    int method;
};

fs::path pythonArchive(const fs::path& path, const std::vector<PyEntry>& entries)
{
    std::vector<std::string> args{path.string()};
    for (const PyEntry& e : entries)
        args.push_back(e.name + "|" + e.data + "|" + std::to_string(e.system) + "|" + e.attributes + "|" + e.extraHex
                       + "|" + std::to_string(e.method));
    std::string output;
    EXPECT_EQ(runPython(kPythonMaker, args, &output), 0) << output;
    return path;
}

std::unique_ptr<ZZipReader> open(const fs::path& path)
{
    std::unique_ptr<ZZipReader> reader;
    EXPECT_EQ(ZZipReader::Open(path.c_str(), reader), ZipOk) << path;
    return reader;
}

std::string readAllChunks(ZZipReader& reader, int index, int chunk, ZZipError* last = nullptr)
{
    std::string data;
    std::vector<char> buffer(static_cast<std::size_t>(chunk));
    ZZipError code;
    int n = 0;
    while ((code = reader.ExtractChunk(index, buffer.data(), chunk, n)) == ZipMoreData)
        data.append(buffer.data(), static_cast<std::size_t>(n));
    if (last)
        *last = code;
    return data;
}

fs::path ourArchive(const fs::path& dir)
{
    std::unique_ptr<ZZipWriter> writer;
    EXPECT_EQ(ZZipWriter::Create((dir / "ours.zip").c_str(), writer), ZipOk);
    const std::string text = textBytes(250, 3);
    EXPECT_EQ(writer->AddMemory("a.txt", text.data(), 250), ZipOk);
    EXPECT_EQ(writer->AddMemory("sub/b.gz", "stored bytes", 12), ZipOk);
    EXPECT_EQ(writer->Close(), ZipOk);
    return dir / "ours.zip";
}
} // namespace

TEST(ZipReader, OpenFailsCleanlyOnMissingAndForeignFiles)
{
    const fs::path dir = quorin::testing::makeTempDir();
    writeFile(dir / "text.zip", "this is not an archive at all, just some text that is long enough");
    writeFile(dir / "short.zip", "PK");
    std::unique_ptr<ZZipReader> reader;
    EXPECT_EQ(ZZipReader::Open((dir / "missing.zip").c_str(), reader), ZipCannotOpen);
    EXPECT_EQ(ZZipReader::Open(dir.c_str(), reader), ZipCannotOpen);
    EXPECT_EQ(ZZipReader::Open((dir / "text.zip").c_str(), reader), ZipBadDirectory);
    EXPECT_EQ(ZZipReader::Open((dir / "short.zip").c_str(), reader), ZipBadDirectory);
    EXPECT_FALSE(reader);
}

TEST(ZipReader, EntryInfoByIndexWithMinusOneForTheCount)
{
    const fs::path dir = quorin::testing::makeTempDir();
    auto reader = open(ourArchive(dir));
    ASSERT_EQ(reader->GetCount(), 2);

    ZZipEntryInfo info;
    ASSERT_EQ(reader->GetEntryInfo(-1, info), ZipOk);
    EXPECT_EQ(info.index, 2);
    EXPECT_EQ(info.name, "");
    EXPECT_EQ(info.uncompressedSize, 0);
    EXPECT_EQ(reader->GetEntryInfo(2, info), ZipBadArgument);
    EXPECT_EQ(reader->GetEntryInfo(-2, info), ZipBadArgument);

    ASSERT_EQ(reader->GetEntryInfo(1, info), ZipOk);
    EXPECT_EQ(info.name, "sub/b.gz");
    EXPECT_EQ(info.method, 0);
    EXPECT_EQ(info.uncompressedSize, 12);
    EXPECT_EQ(info.attributes, kAttrNormal) << "made on Windows-like host: write bit of the mode is not consulted";
    ASSERT_EQ(reader->GetEntryInfo(0, info), ZipOk) << "going back to the first entry";
    EXPECT_EQ(info.name, "a.txt");
    EXPECT_EQ(info.method, 8);
    EXPECT_EQ(info.uncompressedSize, 250);
}

TEST(ZipReader, RepeatedInfoComesFromTheCacheWithoutReadingTheArchive)
{
    const fs::path dir = quorin::testing::makeTempDir();
    const fs::path path = dir / "cache.zip";
    {
        // A large second entry keeps the directory far from the first local header.
        std::unique_ptr<ZZipWriter> writer;
        ASSERT_EQ(ZZipWriter::Create(path.c_str(), writer), ZipOk);
        const std::string big = noiseBytes(300'000, 5);
        ASSERT_EQ(writer->AddMemory("first.txt", "first", 5), ZipOk);
        ASSERT_EQ(writer->AddMemory("big.gz", big.data(), 300'000), ZipOk);
        ASSERT_EQ(writer->Close(), ZipOk);
    }
    auto reader = open(path);
    ZZipEntryInfo first;
    ASSERT_EQ(reader->GetEntryInfo(0, first), ZipOk);
    {
        // Wipe the archive in place; the reader still holds the same file.
        const int fd = ::open(path.c_str(), O_WRONLY);
        const std::string zeros(fs::file_size(path), '\0');
        ASSERT_EQ(::pwrite(fd, zeros.data(), zeros.size(), 0), static_cast<ssize_t>(zeros.size()));
        ::close(fd);
    }
    ZZipEntryInfo again;
    ASSERT_EQ(reader->GetEntryInfo(0, again), ZipOk);
    EXPECT_EQ(again.name, "first.txt");
    EXPECT_NE(reader->GetEntryInfo(1, again), ZipOk) << "an uncached entry is read and found damaged";
}

TEST(ZipReader, ExtendedTimeBlockFindsTheRightFields)
{
    const fs::path dir = quorin::testing::makeTempDir();
    // A 300-byte foreign block, then "UT" with only the access time (flag 2).
    const std::string skipped = "9999" "2c01" + std::string(600, 'a');
    const std::string accessOnly = "5554" "0500" "02" "00e1f505"; // 0x05F5E100 = 100000000
    const std::string allThree = "5554" "0d00" "07" "01000000" "02000000" "03000000";
    auto reader = open(pythonArchive(dir / "ut.zip", {{"a.txt", "a", 3, "81a40000", skipped + accessOnly},
                                                      {"b.txt", "b", 3, "81a40000", allThree},
                                                      {"c.txt", "c", 3, "81a40000", "5554" "0300" "01" "ffff"}}));
    const std::time_t dos = timeFromDosDateTime(((2021u - 1980) << 9 | 6u << 5 | 15u) << 16 | (10u << 11 | 20u << 5 | 15u));
    ZZipEntryInfo info;
    ASSERT_EQ(reader->GetEntryInfo(0, info), ZipOk);
    EXPECT_EQ(info.accessTime, 100000000);
    EXPECT_EQ(info.modificationTime, dos);
    EXPECT_EQ(info.creationTime, dos);
    ASSERT_EQ(reader->GetEntryInfo(1, info), ZipOk);
    EXPECT_EQ(info.modificationTime, 1);
    EXPECT_EQ(info.accessTime, 2);
    EXPECT_EQ(info.creationTime, 3);
    ASSERT_EQ(reader->GetEntryInfo(2, info), ZipOk) << "a block too short for its flags is not read past its end";
    EXPECT_EQ(info.modificationTime, dos);
}

TEST(ZipReader, ReadOnlyComesFromTheDosBitOrAUnixModeMadeOnUnix)
{
    struct Case {
        int system;
        const char* attributes;
        bool readOnly;
        mode_t mode;
    };
    const Case cases[] = {
        {0, "00000020", false, 0},  // DOS, archive bit, no mode: writable
        {0, "00000001", true, 0},   // DOS read-only bit
        {11, "00000000", false, 0}, // NTFS without attributes
        {3, "81240000", true, 0444},
        {3, "81b40000", false, 0644},
        {3, "81ed0000", false, 0755},
        {3, "81ff0000", false, 0755}, // world-writable in the archive, not on disk
    };
    // Modes from the archive lose what the umask takes away.
    struct Umask {
        mode_t previous = ::umask(022);
        ~Umask() { ::umask(previous); }
    } umask;
    const fs::path dir = quorin::testing::makeTempDir();
    std::vector<PyEntry> entries;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        entries.push_back({"f" + std::to_string(i), "data", cases[i].system, cases[i].attributes});
    CurrentFolder here(dir);
    auto reader = open(pythonArchive(dir / "modes.zip", entries));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        ZZipEntryInfo info;
        ASSERT_EQ(reader->GetEntryInfo(static_cast<int>(i), info), ZipOk);
        EXPECT_EQ((info.attributes & kAttrReadOnly) != 0, cases[i].readOnly);
        ASSERT_EQ(reader->ExtractToFile(static_cast<int>(i), nullptr), ZipOk);
        struct stat st;
        ASSERT_EQ(::stat(("f" + std::to_string(i)).c_str(), &st), 0);
        EXPECT_EQ((st.st_mode & 0222) == 0, cases[i].readOnly);
        if (cases[i].mode) {
            EXPECT_EQ(st.st_mode & 0777, cases[i].mode);
        }
    }
}

TEST(ZipReader, ChunkedExtractionDeliversTheEntryAndRestartsWhenInterrupted)
{
    const fs::path dir = quorin::testing::makeTempDir();
    auto reader = open(ourArchive(dir));
    const std::string expected = textBytes(250, 3);
    for (int chunk : {1, 100, 250, 4096})
        EXPECT_EQ(readAllChunks(*reader, 0, chunk), expected) << chunk;

    std::vector<char> buffer(100);
    int n = 0;
    ASSERT_EQ(reader->ExtractChunk(0, buffer.data(), 100, n), ZipMoreData);
    ASSERT_EQ(n, 100);
    ZZipEntryInfo info;
    ASSERT_EQ(reader->GetEntryInfo(1, info), ZipOk);
    ASSERT_EQ(reader->ExtractChunk(0, buffer.data(), 100, n), ZipMoreData);
    EXPECT_EQ(std::string(buffer.data(), 100), expected.substr(0, 100)) << "starts again from the first byte";

    EXPECT_EQ(reader->ExtractChunk(2, buffer.data(), 100, n), ZipBadArgument);
    EXPECT_EQ(reader->ExtractChunk(-1, buffer.data(), 100, n), ZipBadArgument);
}

TEST(ZipReader, DamagedDataIsReportedAndNeverReplacesTheTarget)
{
    const fs::path dir = quorin::testing::makeTempDir();
    pythonArchive(dir / "crc.zip", {{"stored.txt", "0123456789abcdef", 3, "81a40000", "", 0}});
    std::string bytes = readFile(dir / "crc.zip");
    const std::size_t at = bytes.find("0123456789");
    bytes[at + 3] = 'X';
    writeFile(dir / "crc.zip", bytes);

    auto reader = open(dir / "crc.zip");
    ZZipError last;
    readAllChunks(*reader, 0, 5, &last);
    EXPECT_EQ(last, ZipBadData);
    writeFile(dir / "stored.txt", "previous");
    CurrentFolder here(dir);
    EXPECT_EQ(reader->ExtractToFile(0, nullptr), ZipWriteFailed);
    EXPECT_EQ(reader->ExtractToFile(0, "other.txt"), ZipWriteFailed);
    EXPECT_EQ(readFile(dir / "stored.txt"), "previous");
    EXPECT_FALSE(fs::exists(dir / "other.txt"));
}

TEST(ZipReader, StoredNamesExtractIntoTheOpenTimeFolderLevelByLevel)
{
    const fs::path dir = quorin::testing::makeTempDir();
    const fs::path target = dir / "target";
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directories(target);
    fs::create_directories(elsewhere);
    pythonArchive(dir / "tree.zip", {{"a/b/c.txt", "deep", 0, "00000020"},
                                     {"win\\style.txt", "backslashes", 0, "00000020"},
                                     {"empty/", "", 3, "41ed0010"}});
    std::unique_ptr<ZZipReader> reader;
    {
        CurrentFolder here(target);
        ASSERT_EQ(ZZipReader::Open((dir / "tree.zip").c_str(), reader), ZipOk);
    }
    CurrentFolder moved(elsewhere);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(reader->ExtractToFile(i, nullptr), ZipOk) << i;
    EXPECT_EQ(readFile(target / "a/b/c.txt"), "deep");
    EXPECT_EQ(readFile(target / "win/style.txt"), "backslashes");
    EXPECT_TRUE(fs::is_directory(target / "empty"));
    EXPECT_TRUE(fs::is_empty(elsewhere));

    // An explicit target is the caller's path, relative to the current folder.
    ASSERT_EQ(reader->ExtractToFile(0, "copy.txt"), ZipOk);
    EXPECT_EQ(readFile(elsewhere / "copy.txt"), "deep");
    EXPECT_EQ(reader->ExtractToFile(0, "\\abs\\x.txt"), ZipOk) << "a plain file name on this system";
    EXPECT_EQ(reader->ExtractToFile(0, "../up/x.txt"), ZipCannotOpen) << "folders with .. are not made";
    EXPECT_FALSE(fs::exists(dir / "up"));
    EXPECT_FALSE(fs::exists(target / "up"));
}

TEST(ZipReader, NamesThatLeaveTheFolderAndLinksAreRefused)
{
    const fs::path dir = quorin::testing::makeTempDir();
    const fs::path target = dir / "target";
    const fs::path outside = dir / "outside";
    fs::create_directories(target);
    fs::create_directories(outside);
    writeFile(outside / "victim.txt", "untouched");
    fs::create_directory_symlink(outside, target / "linkdir");
    fs::create_symlink(outside / "victim.txt", target / "linkfile");

    const std::vector<PyEntry> entries = {
        {"../evil.txt", "evil"},
        {"/abs.txt", "evil"},
        {"C:\\x.txt", "evil", 0, "00000020"},
        {"a/../../evil2.txt", "evil"},
        {"..\\evil3.txt", "evil", 0, "00000020"},
        {"link", "../outside/victim.txt", 3, "a1ff0000"}, // a symbolic link entry
        {"linkdir/victim.txt", "evil"},
        {"linkdir/", "", 3, "41ed0010"},
        {"linkfile", "replaced"},
    };
    pythonArchive(dir / "evil.zip", entries);
    CurrentFolder here(target);
    auto reader = open(dir / "evil.zip");
    const ZZipError expected[] = {ZipUnsafeName, ZipUnsafeName, ZipUnsafeName, ZipUnsafeName, ZipUnsafeName,
                                  ZipUnsafeName, ZipCannotOpen, ZipCannotOpen, ZipOk};
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(reader->ExtractToFile(static_cast<int>(i), nullptr), expected[i]) << entries[i].name;

    EXPECT_EQ(readFile(outside / "victim.txt"), "untouched");
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3) << "target, outside, evil.zip";
    EXPECT_FALSE(fs::is_symlink(target / "linkfile")) << "the link itself was replaced, not written through";
    EXPECT_EQ(readFile(target / "linkfile"), "replaced");
}

TEST(ZipReader, AnArchiveExpandsNoFurtherThanItsLimit)
{
    const fs::path dir = quorin::testing::makeTempDir();
    std::string output;
    ASSERT_EQ(runPython("import sys, zipfile\n"
                        "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                        "    z.writestr('a', bytes(600000))\n"
                        "    z.writestr('b', bytes(600000))\n"
                        "    z.writestr('big', bytes(3000000))\n",
                        {(dir / "bomb.zip").string()}, &output),
              0)
        << output;
    ASSERT_LT(fs::file_size(dir / "bomb.zip"), 20000u);
    CurrentFolder here(dir);
    auto reader = open(dir / "bomb.zip");
    reader->SetExpansionLimit(1000000);
    EXPECT_EQ(reader->ExtractToFile(2, nullptr), ZipTooLarge);
    EXPECT_EQ(readAllChunks(*reader, 2, 4096, nullptr), "");
    EXPECT_EQ(reader->ExtractToFile(0, nullptr), ZipOk);
    EXPECT_EQ(reader->ExtractToFile(1, nullptr), ZipTooLarge) << "the limit holds for the archive as a whole";
    ZZipError last;
    readAllChunks(*reader, 1, 4096, &last);
    EXPECT_EQ(last, ZipTooLarge);
    EXPECT_TRUE(fs::exists(dir / "a"));
    EXPECT_FALSE(fs::exists(dir / "b"));
    EXPECT_FALSE(fs::exists(dir / "big"));
}

TEST(ZipReader, AnEntryWithoutAnyModeBitsIsExtractedForItsOwnerToReadAndWrite)
{
    struct Umask {
        mode_t previous = ::umask(022);
        ~Umask() { ::umask(previous); }
    } umask;
    const fs::path dir = quorin::testing::makeTempDir();
    CurrentFolder here(dir);
    auto reader = open(pythonArchive(dir / "nomode.zip", {{"f", "data", 3, "80000000"}}));
    ASSERT_EQ(reader->ExtractToFile(0, nullptr), ZipOk);
    struct stat st;
    ASSERT_EQ(::stat("f", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(readFile(dir / "f"), "data");
}

TEST(ZipReader, AnEntryExpandingFarBeyondItsStoredSizeIsRefused)
{
    const fs::path dir = quorin::testing::makeTempDir();
    std::string output;
    // Zeros deflate about 1000:1, text a few times: only the first is a bomb.
    ASSERT_EQ(runPython("import sys, zipfile\n"
                        "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as z:\n"
                        "    z.writestr('zeros', bytes(8 << 20))\n"
                        "    z.writestr('small-zeros', bytes(1 << 20))\n"
                        "    z.writestr('text', ' '.join(str(i * 7919 % 100003) for i in range(400000)))\n",
                        {(dir / "ratio.zip").string()}, &output),
              0)
        << output;
    CurrentFolder here(dir);
    auto reader = open(dir / "ratio.zip");
    EXPECT_EQ(reader->ExtractToFile(0, nullptr), ZipTooLarge);
    EXPECT_FALSE(fs::exists(dir / "zeros"));
    ZZipError last;
    EXPECT_EQ(readAllChunks(*reader, 0, 4096, &last), "");
    EXPECT_EQ(last, ZipTooLarge);
    EXPECT_EQ(reader->ExtractToFile(1, nullptr), ZipOk) << "below the floor any ratio passes";
    EXPECT_EQ(reader->ExtractToFile(2, nullptr), ZipOk);
    EXPECT_GT(fs::file_size(dir / "text"), std::uintmax_t(1) << 20);
}

TEST(ZipReader, AnEntryThatHoldsMoreThanItDeclaresIsRefused)
{
    const fs::path dir = quorin::testing::makeTempDir();
    pythonArchive(dir / "liar.zip", {{"liar.txt", "0123456789abcdef", 3, "81a40000", "", 0}});
    // Both headers claim 8 bytes where 16 are stored.
    std::string bytes = readFile(dir / "liar.zip");
    for (const std::string_view signature : {std::string_view("PK\x03\x04", 4), std::string_view("PK\x01\x02", 4)}) {
        const std::size_t header = bytes.find(signature);
        const std::size_t sizes = header + (signature[2] == 3 ? 18 : 20);
        for (std::size_t field : {sizes, sizes + 4})
            bytes.replace(field, 4, std::string("\x08\0\0\0", 4));
    }
    writeFile(dir / "liar.zip", bytes);
    CurrentFolder here(dir);
    auto reader = open(dir / "liar.zip");
    EXPECT_NE(reader->ExtractToFile(0, nullptr), ZipOk);
    EXPECT_FALSE(fs::exists(dir / "liar.txt"));
    ZZipError last;
    EXPECT_LE(readAllChunks(*reader, 0, 4, &last).size(), 8u);
    EXPECT_NE(last, ZipOk);
}

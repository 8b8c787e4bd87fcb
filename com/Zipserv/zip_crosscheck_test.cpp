// Archives we write are checked by Info-ZIP and Python's zipfile; archives they
// write are read by us.
#include "test_support.h"
#include "zip_reader.h"
#include "zip_test_support.h"
#include "zip_writer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

using namespace ziptest;
namespace fs = std::filesystem;

namespace {
constexpr std::time_t kWinter = 1'700'000'001; // odd seconds: DOS times round them down
// July against November 2023: where the time zone has summer time, the two dates fall on different
// sides of the change.
constexpr std::time_t kSummer = 1'688'213'106;

struct SourceFile {
    std::string name;
    std::string data;
    std::time_t mtime;
};

// Besides larger contents the set has an empty file, one in a subfolder and a name with a two-byte
// UTF-8 character. Both crosscheck tests that use it compare bytes and times with these values, so
// changing an entry changes what they cover.
std::vector<SourceFile> sampleFiles()
{
    return {
        {"prices.txt", textBytes(200'000, 1), kWinter},
        {"noise.bin", noiseBytes(100'000, 2), kSummer},
        {"empty.txt", "", kWinter},
        {"packed.gz", noiseBytes(3000, 3), kSummer},
        {"sub/nested.txt", textBytes(5000, 4), kWinter},
        {"caf\xC3\xA9.txt", "accent", kSummer},
    };
}

void writeTree(const fs::path& root, const std::vector<SourceFile>& files)
{
    for (const SourceFile& f : files) {
        fs::create_directories((root / f.name).parent_path());
        writeFile(root / f.name, f.data);
        // Set after writeFile, since writing would move the modification time to now. The first
        // value is the access time, the second the modification time.
        const struct utimbuf times{f.mtime, f.mtime};
        ::utime((root / f.name).c_str(), &times);
    }
}

std::time_t mtimeOf(const fs::path& path)
{
    struct stat st;
    // -1 equals neither sample time, so a file that was not extracted fails the time comparison.
    return ::stat(path.c_str(), &st) == 0 ? st.st_mtime : -1;
}

// Extracts every entry by its stored name into folder; returns the names.
std::vector<std::string> extractAll(const fs::path& archive, const fs::path& folder)
{
    fs::create_directories(folder);
    // Must come before Open: entries extracted without a path go into the folder that was current
    // when the archive was opened.
    CurrentFolder here(folder);
    std::unique_ptr<ZZipReader> reader;
    EXPECT_EQ(ZZipReader::Open(archive.c_str(), reader), ZipOk);
    // EXPECT_EQ records a failure but carries on, so a null reader has to be caught before the
    // loop uses it.
    if (!reader)
        return {};
    std::vector<std::string> names;
    for (int i = 0; i < reader->GetCount(); ++i) {
        ZZipEntryInfo info;
        EXPECT_EQ(reader->GetEntryInfo(i, info), ZipOk);
        EXPECT_EQ(reader->ExtractToFile(i, nullptr), ZipOk) << info.name;
        names.push_back(info.name);
    }
    return names;
}

// Takes the archive and the source folder. "memo.txt" has no source file and is compared with
// fixed bytes. The expected time is the file's local time with seconds rounded down to even, so 21
// becomes 20. Problems are gathered and printed, and the exit code stays 0, so a caller has to
// look at the text as well.
const char* const kPythonCheck = R"(
import os, sys, time, zipfile
archive, source = sys.argv[1], sys.argv[2]
problems = []
with zipfile.ZipFile(archive) as z:
    if z.testzip() is not None:
        problems.append('bad crc')
    for info in z.infolist():
        data = z.read(info)
        if info.filename == 'memo.txt':
            if data != b'from memory':
                problems.append('memo bytes')
            continue
        path = os.path.join(source, info.filename)
        with open(path, 'rb') as f:
            if f.read() != data:
                problems.append('bytes of ' + info.filename)
        local = time.localtime(os.stat(path).st_mtime)
        expected = local[:5] + (local[5] // 2 * 2,)
        if info.date_time != expected:
            problems.append('time of %s: %s != %s' % (info.filename, info.date_time, expected))
    names = sorted(i.filename for i in z.infolist())
print('OK' if not problems else problems, names)
)";
} // namespace

TEST(ZipCrossCheck, ArchivesWeWritePassInfoZipAndPython)
{
    const fs::path dir = quorin::testing::makeTempDir();
    const auto files = sampleFiles();
    writeTree(dir / "src", files);
    const fs::path archive = dir / "ours.zip";
    {
        // The block ends the writer's life before the outside tools open the archive.
        std::unique_ptr<ZZipWriter> writer;
        ASSERT_EQ(ZZipWriter::Create(archive.c_str(), writer), ZipOk);
        for (const SourceFile& f : files)
            ASSERT_EQ(writer->AddFile(f.name, (dir / "src" / f.name).c_str()), ZipOk) << f.name;
        // 11 is the length of "from memory" without its closing NUL; the Python script expects
        // exactly these bytes.
        ASSERT_EQ(writer->AddMemory("memo.txt", "from memory", 11), ZipOk);
        ASSERT_EQ(writer->Close(), ZipOk);
    }

    std::string output;
    EXPECT_EQ(run("unzip -t " + quote(archive.string()), &output), 0) << output;
    EXPECT_NE(output.find("No errors detected"), std::string::npos) << output;
    EXPECT_EQ(run("zipinfo -v " + quote(archive.string()), &output), 0) << output;
    // The exit code alone is not relied on here; the listing is also searched for a warning.
    EXPECT_EQ(output.find("warning"), std::string::npos) << output;

    ASSERT_EQ(runPython(kPythonCheck, {archive.string(), (dir / "src").string()}, &output), 0) << output;
    // Exit code 0 just means that the script ran through. A clean result prints OK, a space and
    // the names, while a list of problems begins with a bracket.
    EXPECT_EQ(output.substr(0, 3), "OK ") << output;
    // The quotes around the name come from Python printing a list of strings.
    EXPECT_NE(output.find("'caf\xC3\xA9.txt'"), std::string::npos) << "names come back as UTF-8: " << output;

    // Info-ZIP restores the true modification times from the extended time field.
    ASSERT_EQ(run("unzip -o -q " + quote(archive.string()) + " -d " + quote((dir / "out").string()), &output), 0)
        << output;
    for (const SourceFile& f : files) {
        EXPECT_EQ(readFile(dir / "out" / f.name), f.data) << f.name;
        // kWinter is odd, so the DOS time alone would give 1700000000 and fail here.
        EXPECT_EQ(mtimeOf(dir / "out" / f.name), f.mtime) << f.name;
    }
}

TEST(ZipCrossCheck, InfoZipArchivesAreReadAsWritten)
{
    const fs::path dir = quorin::testing::makeTempDir();
    const auto files = sampleFiles();
    writeTree(dir / "src", files);
    // With nothing inside, this folder can reach the archive just as an entry of its own, which is
    // what the loop below looks for.
    fs::create_directories(dir / "src/empty-folder");
    ::chmod((dir / "src/prices.txt").c_str(), 0640);
    ::chmod((dir / "src/noise.bin").c_str(), 0444);

    // The second pass adds -0, which makes zip store the files uncompressed, so both ways of
    // holding data are read.
    for (const std::string options : {"-q", "-q -0"}) {
        SCOPED_TRACE(options);
        // The option lengths 2 and 5 give iz2.zip and iz5.zip, and likewise out2 and out5.
        // Separate names matter because zip would update an existing archive and old output could
        // hide a missing file.
        const fs::path archive = dir / ("iz" + std::to_string(options.size()) + ".zip");
        std::string output;
        // Changing into src first makes the stored names relative to it, so they match the names
        // in files.
        ASSERT_EQ(run("cd " + quote((dir / "src").string()) + " && zip -r " + options + " " + quote(archive.string())
                          + " .",
                      &output),
                  0)
            << output;
        const fs::path out = dir / ("out" + std::to_string(options.size()));
        const auto names = extractAll(archive, out);
        // A folder entry is recognised by the slash at the end of its name.
        EXPECT_NE(std::find(names.begin(), names.end(), "empty-folder/"), names.end());
        EXPECT_TRUE(fs::is_directory(out / "empty-folder"));
        for (const SourceFile& f : files) {
            EXPECT_EQ(readFile(out / f.name), f.data) << f.name;
            EXPECT_EQ(mtimeOf(out / f.name), f.mtime) << f.name;
        }
        // These are the modes set on the sources above; they show that permissions travel through
        // the archive too.
        EXPECT_EQ(fs::status(out / "prices.txt").permissions(), fs::perms(0640));
        EXPECT_EQ(fs::status(out / "noise.bin").permissions(), fs::perms(0444));
        ::chmod((out / "noise.bin").c_str(), 0644);
    }
}

TEST(ZipCrossCheck, PythonArchivesAreReadAsWritten)
{
    // The dates have even seconds, so DOS times hold them exactly, and they include a leap day and
    // the last seconds of a year. For each entry the script prints the name and the time in
    // seconds; the -1 given to mktime lets the library decide whether summer time applied.
    const char* const maker = R"(
import sys, time, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr(zipfile.ZipInfo('folder/', (2019, 12, 31, 23, 59, 58)), b'')
    z.writestr(zipfile.ZipInfo('folder/stored.txt', (2020, 7, 4, 8, 0, 0)), b'stored data', zipfile.ZIP_STORED)
    z.writestr(zipfile.ZipInfo('deflated.txt', (2024, 2, 29, 12, 30, 10)), b'deflate me ' * 1000, zipfile.ZIP_DEFLATED)
    z.writestr(zipfile.ZipInfo('empty.txt', (1999, 1, 1, 0, 0, 0)), b'', zipfile.ZIP_DEFLATED)
    for info in z.infolist():
        print(info.filename, int(time.mktime(info.date_time + (0, 0, -1))))
)";
    const fs::path dir = quorin::testing::makeTempDir();
    std::string output;
    ASSERT_EQ(runPython(maker, {(dir / "py.zip").string()}, &output), 0) << output;

    std::unique_ptr<ZZipReader> reader;
    ASSERT_EQ(ZZipReader::Open((dir / "py.zip").c_str(), reader), ZipOk);
    // Stops here on a wrong count, as the loop below asks for exactly four entries.
    ASSERT_EQ(reader->GetCount(), 4);
    std::istringstream expected(output);
    for (int i = 0; i < 4; ++i) {
        std::string name;
        std::time_t time = 0;
        // Reading up to white space works because none of the four names contains a space. The
        // lines come in the order the entries were written, which is also the reader's index
        // order.
        expected >> name >> time;
        ZZipEntryInfo info;
        ASSERT_EQ(reader->GetEntryInfo(i, info), ZipOk);
        EXPECT_EQ(info.name, name);
        EXPECT_EQ(info.modificationTime, time) << name << ": DOS times are local time";
    }
    reader.reset();

    extractAll(dir / "py.zip", dir / "out");
    // The entry "folder/" has no data and must become a directory, not an empty file.
    EXPECT_TRUE(fs::is_directory(dir / "out/folder"));
    EXPECT_EQ(readFile(dir / "out/folder/stored.txt"), "stored data");
    std::string deflated;
    // Builds the same 11 × 1000 = 11000 bytes that the script compressed.
    for (int i = 0; i < 1000; ++i)
        deflated += "deflate me ";
    EXPECT_EQ(readFile(dir / "out/deflated.txt"), deflated);
    EXPECT_TRUE(fs::exists(dir / "out/empty.txt"));
    EXPECT_EQ(fs::file_size(dir / "out/empty.txt"), 0u);
}

TEST(ZipCrossCheck, DamagedCentralDirectoryIsReportedNotGuessed)
{
    // Makes a sound archive of three entries. Each case below damages one spot in a fresh copy of
    // it, so the cases do not affect one another.
    const char* const maker = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    for name in ('one.txt', 'two.txt', 'three.txt'):
        z.writestr(name, name * 50)
)";
    const fs::path dir = quorin::testing::makeTempDir();
    std::string output;
    ASSERT_EQ(runPython(maker, {(dir / "ok.zip").string()}, &output), 0) << output;
    const std::string good = readFile(dir / "ok.zip");
    const auto records = centralRecords(good);
    // The end record closes with the directory's offset (4 bytes) and the comment length (2
    // bytes). This archive has no comment, so the offset starts 6 bytes before the end.
    const std::size_t directory = le(good, good.size() - 6, 4);
    // A directory record is 46 fixed bytes plus the name, with no extra data here. "one.txt" has 7
    // characters, so the second record starts 53 bytes into the directory.
    const std::size_t second = directory + 46 + records[0].name.size();

    std::string badHeader = good;
    badHeader[second] = 'X'; // the second directory record loses its signature
    writeFile(dir / "header.zip", badHeader);
    std::unique_ptr<ZZipReader> reader;
    ASSERT_EQ(ZZipReader::Open((dir / "header.zip").c_str(), reader), ZipOk);
    ZZipEntryInfo info;
    EXPECT_EQ(reader->GetEntryInfo(0, info), ZipOk);
    EXPECT_EQ(reader->GetEntryInfo(1, info), ZipBadDirectory);
    // The third record is undamaged, but records vary in length, so its place is known just by way
    // of the second.
    EXPECT_EQ(reader->GetEntryInfo(2, info), ZipBadDirectory);
    EXPECT_EQ(reader->ExtractToFile(2, (dir / "x").c_str()), ZipBadDirectory);
    EXPECT_EQ(reader->GetEntryInfo(0, info), ZipOk) << "the first entry is still readable";

    std::string badOffset = good;
    // Flipping one bit moves the offset by 64 in one direction or the other, so it is sure to be
    // wrong. Unlike the other two cases, this one already fails in Open.
    badOffset[good.size() - 6] ^= 0x40; // the end record points beside the directory
    writeFile(dir / "offset.zip", badOffset);
    EXPECT_EQ(ZZipReader::Open((dir / "offset.zip").c_str(), reader), ZipBadDirectory);

    std::string badLocal = good;
    // The name length is at byte 26 of a local header. 'X' is 88, while the directory gives
    // "two.txt" 7 characters. Open still succeeds; the mismatch shows when the entry itself is
    // asked for.
    badLocal[records[1].localHeaderOffset + 26] = 'X'; // the local name length disagrees
    writeFile(dir / "local.zip", badLocal);
    ASSERT_EQ(ZZipReader::Open((dir / "local.zip").c_str(), reader), ZipOk);
    EXPECT_EQ(reader->GetEntryInfo(1, info), ZipBadDirectory);
}

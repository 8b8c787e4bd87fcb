// Thousands of mutated archives, from a fixed seed: the reader reports
// failures and never crashes, hangs or writes outside its folder.
#include "test_support.h"
#include "zip_reader.h"
#include "zip_test_support.h"
#include "zip_writer.h"

#include <gtest/gtest.h>

#include <random>

using namespace ziptest;
namespace fs = std::filesystem;

namespace {
// Builds one archive with Python's zipfile and one with ZZipWriter, so the mutations start from
// the layouts of two different writers. Together they bring deflated and stored data, a folder
// entry and an extra field.
std::string seedArchive(const fs::path& dir)
{
    const char* const maker = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    info = zipfile.ZipInfo('dir/with-extra.txt', (2022, 3, 4, 5, 6, 8))
    info.extra = bytes.fromhex('5554050001020304059999040061626364')
    z.writestr(info, b'extra ' * 40, zipfile.ZIP_DEFLATED)
    z.writestr('folder/', b'')
    z.writestr('stored.bin', bytes(range(256)), zipfile.ZIP_STORED)
)";
    std::string output;
    EXPECT_EQ(runPython(maker, {(dir / "seed-py.zip").string()}, &output), 0) << output;

    std::unique_ptr<ZZipWriter> writer;
    EXPECT_EQ(ZZipWriter::Create((dir / "seed.zip").c_str(), writer), ZipOk);
    const std::string text = textBytes(3000, 9);
    EXPECT_EQ(writer->AddMemory("text.txt", text.data(), 3000), ZipOk);
    EXPECT_EQ(writer->AddMemory("sub/packed.gz", "stored as it is", 15), ZipOk);
    EXPECT_EQ(writer->AddMemory("tiny", "x", 1), ZipOk);
    EXPECT_EQ(writer->Close(), ZipOk);
    return readFile(dir / "seed.zip") + "|" + readFile(dir / "seed-py.zip");
}

// Positions where structures start, so mutations hit header fields often.
std::vector<std::size_t> signatures(const std::string& bytes)
{
    std::vector<std::size_t> found;
    for (std::size_t pos = bytes.find("PK"); pos != std::string::npos; pos = bytes.find("PK", pos + 1))
        found.push_back(pos);
    return found;
}

// Applies one to four edits to its own copy of the seed, so damage never builds up from round to
// round.
std::string mutate(std::string bytes, std::mt19937& random)
{
    const auto marks = signatures(bytes);
    const int edits = 1 + static_cast<int>(random() % 4);
    // A cut at position 0 leaves nothing, and a further edit would then take a remainder by zero.
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
        std::size_t pos = random() % bytes.size();
        // The marks were found before the first edit. After a cut they may lie past the end, hence
        // the clamp to the last byte.
        if (!marks.empty() && random() % 2)
            pos = std::min(bytes.size() - 1, marks[random() % marks.size()] + random() % 48);
        switch (random() % 5) {
        case 0: bytes[pos] = static_cast<char>(random()); break;
        case 1: bytes[pos] = static_cast<char>(bytes[pos] ^ (1 << (random() % 8))); break;
        case 2: // an extreme 16- or 32-bit value
            for (std::size_t k = 0; k < (random() % 2 ? 2u : 4u) && pos + k < bytes.size(); ++k)
                bytes[pos + k] = random() % 2 ? '\xFF' : '\0';
            break;
        // Cutting loses the tail, where a ZIP keeps its directory.
        case 3: bytes.resize(pos); break;
        // Inserting 1 to 16 bytes shifts all that follows, so offsets stored in the headers no
        // longer fit.
        default: bytes.insert(pos, noiseBytes(1 + random() % 16, random())); break;
        }
    }
    return bytes;
}

// Runs one archive through the reader's calls and ignores their results: a refusal is as good as a
// success here, and only a crash, a hang or a stray file counts.
void exercise(const fs::path& archive)
{
    std::unique_ptr<ZZipReader> reader;
    if (ZZipReader::Open(archive.c_str(), reader) != ZipOk)
        return;
    const int count = reader->GetCount();
    ZZipEntryInfo info;
    // Index -1 asks for the count, while count itself is the first index out of range.
    reader->GetEntryInfo(-1, info);
    reader->GetEntryInfo(count, info);
    // Smaller than text.txt, whose 3000 bytes need at least five chunks, so the state kept between
    // calls is used too.
    std::vector<char> buffer(700);
    // Each seed has three entries, but a damaged directory may announce far more.
    for (int i = 0; i < std::min(count, 6); ++i) {
        reader->GetEntryInfo(i, info);
        int n = 0;
        std::size_t total = 0;
        // The 8 MiB bound ends the loop for an entry that goes on giving data. That entry then
        // stays open, and ExtractToFile closes it first.
        while (reader->ExtractChunk(i, buffer.data(), 700, n) == ZipMoreData && total < (8u << 20))
            total += static_cast<std::size_t>(n);
        // A null target makes the reader use the stored name, which a mutation may have changed;
        // this is the call that could leave the folder.
        reader->ExtractToFile(i, nullptr);
    }
}
} // namespace

TEST(ZipFuzz, MutatedArchivesNeverCrashTheReaderOrEscapeItsFolder)
{
    const fs::path dir = quorin::testing::makeTempDir();
    const fs::path work = dir / "work";
    fs::create_directories(work / "out");
    const std::string both = seedArchive(work);
    const std::string seeds[] = {both.substr(0, both.find('|')), both.substr(both.find('|') + 1)};

    std::mt19937 random(20261217);
    // The reader takes its extraction root from the current folder when it opens an archive, so
    // this comes before the first round.
    CurrentFolder here(work / "out");
    for (int round = 0; round < 3000; ++round) {
        writeFile(work / "mutated.zip", mutate(seeds[round % 2], random));
        exercise(work / "mutated.zip");
        if (round % 500 == 499)
            fs::remove_all(work / "out"), fs::create_directories(work / "out");
    }
    // The out folder lies two levels below dir, so a name such as ../../a.txt would show up here,
    // and ../a.txt in the loop below.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "only the work folder";
    for (const auto& entry : fs::directory_iterator(work))
        EXPECT_TRUE(entry.path().filename() == "out" || entry.path().extension() == ".zip") << entry.path();
}

/*
 * Saves real files in temporary folders and then looks at what is left on disk: contents,
 * permission bits, links and names. Small helpers wrap SaveFileSafely and the reading back, so a
 * test is mostly a run of saves followed by checks; one case drives SafeSaveFile by hand.
 * Comparing complete folder listings also catches temporary files left behind. The last test turns
 * to Archive::fromFile and the files it must refuse.
 */
#include "safe_save.h"

#include "archive.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so comparing with non-empty text also
// proves that the file exists.
std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool save(const fs::path& path, const std::string& text, SafeSaveOptions options = {}, SafeSaveResult* out = nullptr)
{
    const SafeSaveResult result =
        SaveFileSafely(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, options);
    // Copied on failure too, so a test can look at error or backupProblem.
    if (out)
        *out = result;
    return result.ok;
}

std::vector<std::string> namesIn(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting lets the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

mode_t modeOf(const fs::path& path)
{
    struct stat st{};
    ::stat(path.c_str(), &st);
    // Drops the file type bits. A failed stat leaves the zeroed struct, so a missing file gives
    // mode 0.
    return st.st_mode & 07777;
}

constexpr SafeSaveOptions kWithBackup{.backup = true};

} // namespace

TEST(SafeSave, BackupHoldsThePreviousVersionAndPermissionsStay)
{
    const fs::path dir = quorin::testing::makeTempDir("save");
    const fs::path file = dir / "prices.qrd";
    ASSERT_TRUE(save(file, "one", kWithBackup));
    EXPECT_FALSE(fs::exists(dir / "prices.qrd.backup")) << "nothing to keep yet";
    ::chmod(file.c_str(), 0640);
    // Each save renames a new file over the target, so the 0640 set just before survives only if
    // the save carries the mode over.
    ASSERT_TRUE(save(file, "two", kWithBackup));
    ASSERT_TRUE(save(file, "three", kWithBackup));
    EXPECT_EQ(readText(file), "three");
    // The backup trails by one save: "one" was kept when "two" was saved, then gave way to "two".
    EXPECT_EQ(readText(dir / "prices.qrd.backup"), "two");
    EXPECT_EQ(modeOf(file), 0640u);
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"prices.qrd", "prices.qrd.backup"}));
}

TEST(SafeSave, NewFileGetsTheUmaskWhichStaysAsItWas)
{
    const fs::path dir = quorin::testing::makeTempDir("save");
    const mode_t previous = ::umask(027);
    const bool saved = save(dir / "new.pfd", "x");
    // umask returns the mask it replaces, so this one call restores the old mask and reads what
    // the save left. It comes before the assertions, which could return early and leave 027 in
    // force.
    const mode_t during = ::umask(previous);
    ASSERT_TRUE(saved);
    EXPECT_EQ(during, 027u);
    // 0666 without the bits of 027 is 0640.
    EXPECT_EQ(modeOf(dir / "new.pfd"), 0640u);
}

TEST(SafeSave, SavesThroughALinkAndNeverThroughALinkedBackup)
{
    const fs::path dir = quorin::testing::makeTempDir("save");
    fs::create_directory(dir / "real");
    ASSERT_TRUE(save(dir / "real" / "prices.qrd", "old"));
    fs::create_symlink("real/prices.qrd", dir / "link.qrd");
    ASSERT_TRUE(save(dir / "other.txt", "precious"));
    // A link's relative path starts at the folder holding the link, so this leads from real/ up to
    // other.txt.
    fs::create_symlink("../other.txt", dir / "real" / "prices.qrd.backup");

    SafeSaveResult result;
    ASSERT_TRUE(save(dir / "link.qrd", "new", kWithBackup, &result)) << result.error;
    EXPECT_TRUE(fs::is_symlink(dir / "link.qrd"));
    EXPECT_EQ(readText(dir / "real" / "prices.qrd"), "new");
    // Renaming the backup into place replaces the link itself. Writing through it would have put
    // "old" into other.txt.
    EXPECT_FALSE(fs::is_symlink(dir / "real" / "prices.qrd.backup"));
    EXPECT_EQ(readText(dir / "real" / "prices.qrd.backup"), "old");
    EXPECT_EQ(readText(dir / "other.txt"), "precious");

    // A dangling link gets its file made where it points.
    fs::create_symlink("real/fresh.pfd", dir / "dangling.pfd");
    ASSERT_TRUE(save(dir / "dangling.pfd", "made"));
    EXPECT_EQ(readText(dir / "real" / "fresh.pfd"), "made");

    // Extracting replaces a planted link rather than writing where it leads.
    SafeSaveFile replace(dir / "link.qrd", SafeSaveOptions{.followLinks = false});
    ASSERT_TRUE(replace.isOpen());
    ASSERT_TRUE(replace.write("plain", 5) && replace.commit());
    EXPECT_FALSE(fs::is_symlink(dir / "link.qrd"));
    // Still "new" and not "plain": the file behind the replaced link was not touched.
    EXPECT_EQ(readText(dir / "real" / "prices.qrd"), "new");
}

TEST(SafeSave, LongNamesSaveAndTooLongOnesSayWhy)
{
    const fs::path dir = quorin::testing::makeTempDir("save");
    // With the 7 characters of ".backup" these come to 255, 257 and 262, so only the first backup
    // fits in a 255-byte name.
    for (std::size_t length : {248u, 250u, 255u}) {
        const fs::path file = dir / (std::string(length - 4, 'n') + ".qrd");
        SafeSaveResult result;
        ASSERT_TRUE(save(file, "a", kWithBackup, &result)) << length << ": " << result.error;
        // The second save is the one that has a previous file to back up, so the check below looks
        // at its result.
        ASSERT_TRUE(save(file, "b", kWithBackup, &result)) << length << ": " << result.error;
        EXPECT_EQ(readText(file), "b");
        // ".backup" does not fit behind the longest names: the save goes on and says so.
        EXPECT_EQ(result.backupProblem.empty(), length + 7 <= 255) << length;
    }
    SafeSaveResult result;
    EXPECT_FALSE(save(dir / std::string(256, 'n'), "a", {}, &result));
    EXPECT_NE(result.error.find("langer dan het bestandssysteem toestaat"), std::string::npos) << result.error;
    EXPECT_EQ(namesIn(dir).size(), 4u) << "three files, one backup, no temporary files";
}

TEST(SafeSave, RefusesToReplaceAFolderOrAPipeAndSaysWhy)
{
    const fs::path dir = quorin::testing::makeTempDir("save");
    fs::create_directory(dir / "folder.qrd");
    // Opening a pipe without a writer can block, so the save has to look at the file's type rather
    // than simply open it.
    ASSERT_EQ(::mkfifo((dir / "pipe.qrd").c_str(), 0600), 0);
    for (const char* name : {"folder.qrd", "pipe.qrd"}) {
        SafeSaveResult result;
        EXPECT_FALSE(save(dir / name, "x", {}, &result)) << name;
        EXPECT_NE(result.error.find("geen gewoon bestand"), std::string::npos) << result.error;
    }
    SafeSaveResult result;
    EXPECT_FALSE(save(dir / "no-such-folder" / "x.qrd", "x", {}, &result));
    EXPECT_NE(result.error.find("no-such-folder"), std::string::npos) << result.error;
}

TEST(SafeSave, RemovesStaleTemporaryFilesOfItsOwnPatternOnly)
{
    const fs::path dir = quorin::testing::makeTempDir("save");
    const fs::path file = dir / "prices.qrd";
    // The data file's pattern, the backup's pattern, and one whose leaf is cut short to
    // "prices.q".
    const std::vector<std::string> stale = {".prices.qrd.qsave.Ab3dE6g8", ".prices.qrd.backup.qsave.x1y2z3w4",
                                            ".prices.q.qsave.00000000"};
    // Each misses by one thing: another leaf, a suffix of five characters instead of eight, no
    // leading dot, and a matching name that is locked below.
    const std::vector<std::string> kept = {".other.qrd.qsave.Ab3dE6g8", ".prices.qrd.qsave.short", "prices.qrd.qsave.Ab3dE6g8",
                                           ".prices.qrd.qsave.live0001"};
    for (const std::string& name : stale)
        ASSERT_TRUE(save(dir / name, "stale"));
    for (const std::string& name : kept)
        ASSERT_TRUE(save(dir / name, "keep"));
    // A writer that still works on its temporary file holds a lock on it.
    const int live = ::open((dir / ".prices.qrd.qsave.live0001").c_str(), O_RDONLY | O_CLOEXEC);
    // A flock belongs to the open file description, so it also holds off a second open within this
    // same process. It must stay held until the save is over.
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    for (const std::string& name : stale)
        EXPECT_TRUE(IsSafeSaveTempName(name, "prices.qrd")) << name;

    ASSERT_TRUE(save(file, "data"));
    ::close(live);
    std::vector<std::string> expected = kept;
    expected.push_back("prices.qrd");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(dir), expected);
}

TEST(SafeSave, FlushesTheFileBeforeTheFolder)
{
    const fs::path dir = quorin::testing::makeTempDir("save");
    std::vector<std::pair<std::string, std::string>> syncs;
    SetSafeSaveSyncObserver([&](const char* what, const std::string& path) { syncs.emplace_back(what, path); });
    const bool saved = save(dir / "p.pfd", "x");
    // The observer refers to the local syncs, so it is removed before an assertion can leave the
    // test.
    SetSafeSaveSyncObserver({});
    ASSERT_TRUE(saved);
    // The flush of the data is reported under the target's name, not the temporary one. No backup
    // was asked for, so there is no third entry.
    const std::vector<std::pair<std::string, std::string>> expected = {{"file", (dir / "p.pfd").string()},
                                                                       {"folder", dir.string()}};
    EXPECT_EQ(syncs, expected);
}

// A child saves a few-MB file over and over, with a backup, and is killed at a
// random moment: the file and its backup are each one whole version, and the
// next save leaves no temporary file behind.
TEST(SafeSave, SurvivesKillsAtRandomMoments)
{
    const fs::path dir = quorin::testing::makeTempDir("kill");
    const fs::path file = dir / "big.qrd";
    constexpr std::size_t kSize = 3 << 20;
    ASSERT_TRUE(save(file, std::string(kSize, 'A')));
    // Every version is one letter repeated, so a mix of two versions or a short file shows at
    // once. The size is checked first, which keeps front() off an empty string.
    const auto isWhole = [&](const fs::path& path) {
        const std::string text = readText(path);
        return text.size() == kSize && (text.find_first_not_of(text.front()) == std::string::npos);
    };
    std::mt19937 random(42);
    const auto started = std::chrono::steady_clock::now();
    // The delays run from 1 to 40 ms, so all 50 sleeps together take at most 2 seconds.
    for (int kill = 0; kill < 50; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no end, so the child never returns into the test framework; only the
            // kill stops it. Letters run from B to Z and start over.
            for (char version = 'B';; version = version == 'Z' ? 'B' : char(version + 1))
                save(file, std::string(kSize, version), kWithBackup);
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(1000, 40000)(random));
        ::kill(child, SIGKILL);
        // Waiting for the child ensures it is gone before its files are read, and leaves no zombie
        // process.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(isWhole(file)) << "after kill " << kill;
        // An early kill may come before the first backup is in place.
        if (fs::exists(dir / "big.qrd.backup")) {
            ASSERT_TRUE(isWhole(dir / "big.qrd.backup")) << "after kill " << kill;
        }
    }
    // Asks for a backup so that both names exist even if no child got that far.
    ASSERT_TRUE(save(file, std::string(kSize, 'A'), kWithBackup));
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"big.qrd", "big.qrd.backup"}));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
}

TEST(ArchiveOpen, RefusesWhatIsNoRegularFileAndChecksTheTypeFirst)
{
    const fs::path dir = quorin::testing::makeTempDir("open");
    ASSERT_EQ(::mkfifo((dir / "pipe.qrd").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.qrd");
    for (const char* name : {"pipe.qrd", "folder.qrd"}) {
        try {
            Archive::fromFile(dir / name);
            ADD_FAILURE() << name << " was read";
        } catch (const ArchiveException& error) {
            EXPECT_EQ(error.cause(), ArchiveException::NotAFile) << name;
        }
    }

    // A huge file of another kind is turned down on its first bytes, unread.
    const fs::path huge = dir / "huge.qrd";
    {
        std::ofstream(huge) << "not prices";
    }
    // Grows the file to 2,147,483,648 bytes, one more than a signed 32-bit size can hold. The cast
    // comes before the shift, so the sum is done in 64 bits.
    fs::resize_file(huge, std::uint64_t(2) << 30);
    std::uint64_t seenSize = 0;
    // The file starts with 'n' (0x6E), not 0x41, so the check answers false; it records the size
    // to show that the full length reached it.
    const FileTypeCheck check{5, [&](std::span<const std::uint8_t> header, std::uint64_t size) {
                                  seenSize = size;
                                  return header.size() == 5 && header[0] == 0x41;
                              }};
    try {
        Archive::fromFile(huge, check);
        ADD_FAILURE() << "a file of another type was read";
    } catch (const ArchiveException& error) {
        EXPECT_EQ(error.cause(), ArchiveException::WrongType);
    }
    EXPECT_EQ(seenSize, std::uint64_t(2) << 30);
}

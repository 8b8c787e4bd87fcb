/*
 * Exercises the copy functions and the path and error-text helpers on real files. A typical copy
 * test takes a folder from makeTempDir, lays out its input with writeFile, runs a copy, and then
 * checks both the result code and what stands on disk, with readFile for contents and listing for
 * the shape of a tree. Two pieces of process-wide state need care: the working folder is put back
 * after use, and the file size limit is lowered only in a forked child, so later tests keep their
 * surroundings.
 */
#include "file_utils.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& path, const std::string& bytes)
{
    // Creates the missing parents first, since an ofstream creates a file but no folder; parents
    // that exist already are no error.
    fs::create_directories(path.parent_path());
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // the caller goes on to copy or read the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    // With an empty or unopened file this inserts nothing and the result is "". A missing file
    // therefore reads like an empty one, and a test that cares must check existence separately.
    s << in.rdbuf();
    return s.str();
}

// Test contents of n bytes in which a lost, repeated or swapped block shows. i * 7 alone would
// repeat every 256 bytes; the slowly growing i / 253 shifts each round. Offset 0 gives 0, while
// offset 256 gives 1792 + 1 = 1793, whose low byte is 1.
std::string bytes(std::size_t n)
{
    std::string out(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<char>((i * 7 + i / 253) & 0xFF);
    return out;
}

// Every path below root, relative, sorted.
std::vector<std::string> listing(const fs::path& root)
{
    std::vector<std::string> out;
    // The iterator does not descend into folder links, and its order is unspecified, hence the
    // sort below. The trailing "/" lets a comparison tell a folder from a file of the same name.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        out.push_back(fs::relative(entry.path(), root).string() + (entry.is_directory() ? "/" : ""));
    std::sort(out.begin(), out.end());
    return out;
}

using Names = std::vector<std::string>;

} // namespace

TEST(FileCopy, CopiesBytesAcrossBlockBoundaries)
{
    const auto dir = quorin::testing::makeTempDir("copy");
    // Sizes just below, at and just above 10000, then a double and an uneven multiple, so an
    // off-by-one at the end of a block of that size would change the result.
    for (std::size_t size : {1u, 9999u, 10000u, 10001u, 20000u, 25007u}) {
        const std::string data = bytes(size);
        writeFile(dir / "src.bin", data);
        // The old target is longer than the largest source (25007 bytes), so a tail left over from
        // it would make the comparison fail.
        writeFile(dir / "dst.bin", std::string(40000, 'x')); // emptied first
        EXPECT_EQ(FileCopy((dir / "src.bin").string(), (dir / "dst.bin").string()), kCopyDone);
        EXPECT_EQ(readFile(dir / "dst.bin"), data) << size;
    }
}

TEST(FileCopy, MissingSourceGivesZeroAndNoTarget)
{
    const auto dir = quorin::testing::makeTempDir("copy");
    EXPECT_EQ(FileCopy((dir / "absent").string(), (dir / "dst").string()), kCopyDone);
    EXPECT_FALSE(fs::exists(dir / "dst"));
}

TEST(FileCopy, EmptySourceGivesEmptyTarget)
{
    const auto dir = quorin::testing::makeTempDir("copy");
    writeFile(dir / "empty", "");
    EXPECT_EQ(FileCopy((dir / "empty").string(), (dir / "dst").string()), kCopyDone);
    // Existence is asserted first because the case differs from a missing source, which gives the
    // same code but no target; file_size would also throw on a missing file.
    ASSERT_TRUE(fs::exists(dir / "dst"));
    EXPECT_EQ(fs::file_size(dir / "dst"), 0u);
}

TEST(FileCopy, TargetThatCannotBeCreated)
{
    const auto dir = quorin::testing::makeTempDir("copy");
    writeFile(dir / "src", "abc");
    // FileCopy does not create the folders above its target, unlike CopyDirectoryTree.
    EXPECT_EQ(FileCopy((dir / "src").string(), (dir / "no" / "such" / "dst").string()), kCopyTargetNotCreated);
    fs::create_directory(dir / "adir");
    EXPECT_EQ(FileCopy((dir / "src").string(), (dir / "adir").string()), kCopyTargetNotCreated);
    EXPECT_TRUE(fs::is_directory(dir / "adir")) << "a folder in the way is left alone";
}

TEST(FileCopy, SourceThatIsNoFile)
{
    const auto dir = quorin::testing::makeTempDir("copy");
    fs::create_directory(dir / "folder");
    EXPECT_EQ(FileCopy((dir / "folder").string(), (dir / "dst").string()), kCopySourceNotOpened);
    EXPECT_FALSE(fs::exists(dir / "dst"));
}

TEST(FileCopy, SourceThatCannotBeOpened)
{
    // Permission bits do not hold root back: the copy would succeed and the expected code would
    // not appear.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const auto dir = quorin::testing::makeTempDir("copy");
    writeFile(dir / "secret", "abc");
    fs::permissions(dir / "secret", fs::perms::none);
    EXPECT_EQ(FileCopy((dir / "secret").string(), (dir / "dst").string()), kCopySourceNotOpened);
    EXPECT_FALSE(fs::exists(dir / "dst"));
}

TEST(FileCopy, OntoItselfIsRefusedAndKeepsTheFile)
{
    const auto dir = quorin::testing::makeTempDir("copy");
    writeFile(dir / "same", "keep me");
    EXPECT_EQ(FileCopy((dir / "same").string(), (dir / "same").string()), kCopyOntoItself);
    // The same file under another spelling: the path contains "/./", so comparing the two strings
    // would not be enough to notice it.
    EXPECT_EQ(FileCopy((dir / "same").string(), (dir / "." / "same").string()), kCopyOntoItself);
    EXPECT_EQ(readFile(dir / "same"), "keep me");
}

TEST(FileCopy, WriteFailureIsReportedAndThePartialTargetRemoved)
{
    const auto dir = quorin::testing::makeTempDir("copy");
    writeFile(dir / "big", bytes(50000));
    const std::string source = (dir / "big").string();
    const std::string target = (dir / "cut").string();
    // The size limit belongs to a process and, once its hard value is lowered, an ordinary user
    // cannot raise it again. Only a child gets it, and the test runner keeps its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Going over the limit raises SIGXFSZ, which ends the process by default. When it is
        // ignored, the write fails with an error instead, and that is the path under test.
        std::signal(SIGXFSZ, SIG_IGN);
        // 20000 of the 50000 bytes fit, so the copy gets under way and then breaks off. The child
        // hands the result back as its exit status; _exit ends it without running the test
        // runner's exit handlers or flushing its copied buffers.
        const rlimit limit{20000, 20000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(FileCopy(source, target));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Only a normal exit carries a result code; a child killed by a signal must fail here rather
    // than have its status misread.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kCopyIncomplete);
    // Neither a shortened nor an empty target may be left under the final name.
    EXPECT_FALSE(fs::exists(dir / "cut"));
}

TEST(CopyDirectoryTree, CopiesFoldersAndFilesButNotDotEntries)
{
    const auto dir = quorin::testing::makeTempDir("tree");
    const fs::path src = dir / "src";
    writeFile(src / "a.txt", "a");
    writeFile(src / "sub" / "b.bin", bytes(12345));
    writeFile(src / "sub" / "deeper" / "c", "");
    fs::create_directories(src / "emptyfolder");
    writeFile(src / ".hidden", "h");
    writeFile(src / ".git" / "config", "g");
    // Neither "out" nor "x" exists yet, so this also covers creating the folders above the target.
    const fs::path dst = dir / "out" / "x" / "dst";
    EXPECT_EQ(CopyDirectoryTree(src.string(), dst.string()), kCopyDone);
    // The hidden file and the whole .git folder are absent, while the empty folder is present:
    // folders are created for their own sake, not just for the files in them.
    EXPECT_EQ(listing(dst), (Names{"a.txt", "emptyfolder/", "sub/", "sub/b.bin", "sub/deeper/", "sub/deeper/c"}));
    EXPECT_EQ(readFile(dst / "sub" / "b.bin"), bytes(12345));

    // Copying again over the existing tree works too.
    EXPECT_EQ(CopyDirectoryTree(src.string(), dst.string()), kCopyDone);
}

TEST(CopyDirectoryTree, MissingSourceCreatesTargetOnly)
{
    const auto dir = quorin::testing::makeTempDir("tree");
    // A missing source is no error here, but the target and its parent "a" are still created,
    // whereas FileCopy creates nothing in that case.
    EXPECT_EQ(CopyDirectoryTree((dir / "absent").string(), (dir / "a" / "b").string()), kCopyDone);
    EXPECT_TRUE(fs::is_directory(dir / "a" / "b"));
    EXPECT_TRUE(fs::is_empty(dir / "a" / "b"));
}

TEST(CopyDirectoryTree, TargetInsideSourceIsRefused)
{
    const auto dir = quorin::testing::makeTempDir("tree");
    const fs::path src = dir / "src";
    writeFile(src / "a", "a");
    writeFile(src / "sub" / "b", "b");
    // Snapshot of the source, compared after the refused calls to show that the check comes before
    // any folder is created.
    const Names before = listing(src);
    EXPECT_EQ(CopyDirectoryTree(src.string(), (src / "backup").string()), kCopyOntoItself);
    EXPECT_EQ(CopyDirectoryTree(src.string(), (src / "sub" / "deep" / "x").string()), kCopyOntoItself);
    EXPECT_EQ(CopyDirectoryTree(src.string(), src.string()), kCopyOntoItself);
    // "src/sub/.." is src itself, so the paths have to be resolved before they are compared.
    EXPECT_EQ(CopyDirectoryTree(src.string(), (src / "sub" / "..").string()), kCopyOntoItself);
    // The reverse nesting: here the source lies inside the target.
    EXPECT_EQ(CopyDirectoryTree((src / "sub").string(), src.string()), kCopyOntoItself);
    EXPECT_EQ(listing(src), before) << "nothing was created";

    // Relative paths are resolved the same way.
    const fs::path old = fs::current_path();
    // The working folder is shared by the whole process, so it is restored below, before the
    // remaining checks. An EXPECT that fails does not leave the test, so the restore is still
    // reached.
    fs::current_path(dir);
    EXPECT_EQ(CopyDirectoryTree("src", "src/inner"), kCopyOntoItself);
    EXPECT_EQ(CopyDirectoryTree("src", "./copy"), kCopyDone);
    fs::current_path(old);
    // The result equals the snapshot {"a", "sub/", "sub/b"}, so the refused "src/inner" left
    // nothing in the source to be copied along.
    EXPECT_EQ(listing(dir / "copy"), before);

    // A sibling whose name merely begins like the source is fine.
    EXPECT_EQ(CopyDirectoryTree(src.string(), (dir / "src2").string()), kCopyDone);
}

TEST(CopyDirectoryTree, TargetReachedThroughALinkIsRefused)
{
    const auto dir = quorin::testing::makeTempDir("tree");
    const fs::path src = dir / "src";
    writeFile(src / "a", "a");
    fs::create_directory_symlink(src, dir / "alias");
    // By its text the target lies beside src, but alias leads into it: the copy would land in
    // src/copy.
    EXPECT_EQ(CopyDirectoryTree(src.string(), (dir / "alias" / "copy").string()), kCopyOntoItself);
    EXPECT_FALSE(fs::exists(src / "copy"));

    // A folder link inside the source that leads to a folder holding the target.
    const fs::path out = dir / "out";
    fs::create_directories(out);
    fs::create_directory_symlink(out, src / "link");
    // Source and target do not overlap at the start. The overlap appears at src/link, which leads
    // to "out", the folder that holds the target; copying it would copy the target into itself.
    EXPECT_EQ(CopyDirectoryTree(src.string(), (out / "dst").string()), kCopyOntoItself);
}

TEST(CopyDirectoryTree, FolderLinkLoopIsReported)
{
    const auto dir = quorin::testing::makeTempDir("tree");
    const fs::path src = dir / "src";
    writeFile(src / "a", "a");
    fs::create_directory_symlink(src, src / "self");
    const auto other = quorin::testing::makeTempDir("elsewhere");
    // "self" leads back to src, so following it would give self/self/self without end. The target
    // stands in a separate folder, which keeps the overlap rule out of play and leaves the loop as
    // the reason for refusal.
    EXPECT_EQ(CopyDirectoryTree(src.string(), (other / "dst").string()), kCopyFolderLoop);
}

TEST(CopyDirectoryTree, LinkedFilesAndFoldersAreCopiedByContent)
{
    const auto dir = quorin::testing::makeTempDir("tree");
    const fs::path src = dir / "src";
    writeFile(dir / "outside" / "f", "outside");
    writeFile(src / "a", "a");
    fs::create_symlink(dir / "outside" / "f", src / "filelink");
    fs::create_directory_symlink(dir / "outside", src / "folderlink");
    const auto other = quorin::testing::makeTempDir("elsewhere");
    EXPECT_EQ(CopyDirectoryTree(src.string(), (other / "dst").string()), kCopyDone);
    EXPECT_EQ(readFile(other / "dst" / "filelink"), "outside");
    EXPECT_EQ(readFile(other / "dst" / "folderlink" / "f"), "outside");
    // readFile follows links, so the right contents alone would not prove a real copy; this check
    // does.
    EXPECT_FALSE(fs::is_symlink(other / "dst" / "filelink"));
}

TEST(CopyDirectoryTree, FirstFailureStopsTheWalk)
{
    const auto dir = quorin::testing::makeTempDir("tree");
    const fs::path src = dir / "src";
    writeFile(src / "a", "a");
    writeFile(src / "b", "b");
    writeFile(src / "c", "c");
    const fs::path dst = dir / "dst";
    fs::create_directories(dst / "b"); // a folder where the file b must go
    // Entries go in name order: a is copied, b meets the folder and fails, and c is not reached.
    // Without a fixed order the two checks below could not be relied on.
    EXPECT_EQ(CopyDirectoryTree(src.string(), dst.string()), kCopyTargetNotCreated);
    EXPECT_EQ(readFile(dst / "a"), "a");
    EXPECT_FALSE(fs::exists(dst / "c")) << "the walk ends at the first failure";
}

TEST(CopyDirectoryTree, FailureInASubfolderIsPassedUp)
{
    const auto dir = quorin::testing::makeTempDir("tree");
    const fs::path src = dir / "src";
    writeFile(src / "sub" / "x", "x");
    writeFile(src / "z", "z");
    const fs::path dst = dir / "dst";
    writeFile(dst / "sub", "a file where the folder must go");
    EXPECT_EQ(CopyDirectoryTree(src.string(), dst.string()), kCopyTargetNotCreated);
    // "sub" sorts before "z", so a missing z shows that the failure from the inner folder also
    // stopped the outer walk.
    EXPECT_FALSE(fs::exists(dst / "z"));
}

TEST(CopyDirectoryTree, DanglingLinkIsReported)
{
    const auto dir = quorin::testing::makeTempDir("tree");
    const fs::path src = dir / "src";
    writeFile(src / "a", "a");
    fs::create_symlink(dir / "gone", src / "broken");
    // A missing source at the top gives kCopyDone, but an entry that is listed and leads nowhere
    // is a failure.
    EXPECT_EQ(CopyDirectoryTree(src.string(), (dir / "dst").string()), kCopySourceNotOpened);
}

TEST(CopyDirectoryTree, SourceThatIsAFile)
{
    const auto dir = quorin::testing::makeTempDir("tree");
    writeFile(dir / "file", "f");
    // A plain file is refused as the source of a tree, although FileCopy would take it.
    EXPECT_EQ(CopyDirectoryTree((dir / "file").string(), (dir / "dst").string()), kCopySourceNotOpened);
}

TEST(ReplaceExtension, Cases)
{
    // Takes the path by value, so each case edits its own copy and returns it.
    auto replaced = [](std::string path) {
        ReplaceExtension(&path, "csv");
        return path;
    };
    EXPECT_EQ(replaced("c:\\data\\file"), "c:\\data\\file.csv");
    // The dot belongs to a folder, not to the last element, so "csv" is appended and "my.data"
    // stays whole.
    EXPECT_EQ(replaced("c:\\my.data\\file"), "c:\\my.data\\file.csv");
    EXPECT_EQ(replaced("c:\\data\\file.txt"), "c:\\data\\file.csv");
    // The existing dot is used, so no second one is added.
    EXPECT_EQ(replaced("file."), "file.csv");
    EXPECT_EQ(replaced("file"), "file.csv");
    // Only the part after the last dot is replaced.
    EXPECT_EQ(replaced("a.b.txt"), "a.b.csv");
    EXPECT_EQ(replaced("/home/u/my.data/file"), "/home/u/my.data/file.csv");
    EXPECT_EQ(replaced("/home/u/data/file.txt"), "/home/u/data/file.csv");
    EXPECT_EQ(replaced(""), ".csv");
}

TEST(ModulePath, InModuleDirAndWithSuffix)
{
    // On Linux this link leads to the running program, which is the module here because the
    // functions are linked into the test itself.
    const fs::path exe = fs::canonical("/proc/self/exe");
    EXPECT_EQ(PathInModuleDir("English.qm"), (exe.parent_path() / "English.qm").string());
    // The expected text holds as long as the test program's file name has no dot; with one, the
    // suffix would replace what follows it.
    EXPECT_EQ(ModulePathWithSuffix("hlp"), exe.string() + ".hlp") << "a program without extension gets one";

    // Independent of the working folder.
    const fs::path old = fs::current_path();
    fs::current_path(quorin::testing::makeTempDir("cwd"));
    const std::string elsewhere = PathInModuleDir("x");
    // The folder is restored before the comparison, which needs only the saved string.
    fs::current_path(old);
    EXPECT_EQ(elsewhere, (exe.parent_path() / "x").string());
}

TEST(LastErrorText, DescribesErrno)
{
    // errno is set directly before the call, since library calls in between may change it.
    errno = ENOENT;
    EXPECT_EQ(LastErrorText(), std::string(std::strerror(ENOENT)));
    errno = EACCES;
    EXPECT_FALSE(LastErrorText().empty());
}

/*
 * Builds a small folder tree on disk and checks that the scan returns exactly the three writable
 * portfolio files in it, and nothing for an empty or missing directory.
 */
#include "pfd_scan.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

TEST(PfdScan, ListsWritablePortfolioFilesOutsideHiddenFoldersAndLinks)
{
    const fs::path data = quorin::testing::makeTempDir("scan");
    Touch(data / "a.pfd");
    Touch(data / "B.PFD");
    Touch(data / "sub" / "deeper" / "c.Pfd");
    Touch(data / "notes.txt");
    // Shorter than the four characters of the ending, so it must be turned down before its tail is
    // cut out.
    Touch(data / "pfd");
    Touch(data / ".hidden.pfd");
    Touch(data / ".cache" / "d.pfd");
    Touch(data / "locked.pfd");
    fs::permissions(data / "locked.pfd", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const fs::path outside = quorin::testing::makeTempDir("outside");
    Touch(outside / "e.pfd");
    fs::create_directory_symlink(outside, data / "link");
    // The name fits but it is a folder, so the regular file test has to drop it.
    fs::create_directory(data / "folder.pfd");

    // Plain byte order puts "B.PFD" before "a.pfd", as capitals sort before small letters.
    EXPECT_EQ(ScanPortfolioFiles(data.string()),
              (std::vector<std::string>{(data / "B.PFD").string(), (data / "a.pfd").string(),
                                        (data / "sub" / "deeper" / "c.Pfd").string()}));
    EXPECT_TRUE(ScanPortfolioFiles("").empty());
    EXPECT_TRUE(ScanPortfolioFiles((data / "missing").string()).empty());
}

}  // namespace

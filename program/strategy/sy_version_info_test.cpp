/*
 * Runs ReadSyVersionInfo on intact test plug-ins, on copies with patched or missing bytes, and on
 * one path whose content changes between calls. The last case exercises the store of earlier
 * results, which must not answer for a file that has since changed.
 */
#include "strategy_test_support.h"
#include "sy_version_info.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

TEST(SyVersionInfo, ReadsTheVersionTextWithoutLoadingTheFile)
{
    const SyVersionRead read = ReadSyVersionInfo(testPlugin("sy_test_specs"));
    ASSERT_EQ(read.status, SyVersionRead::Ok);
    EXPECT_EQ(read.info.fileVersionMajor, 7);
    ASSERT_NE(read.info.Find("InternalName"), nullptr);
    EXPECT_EQ(*read.info.Find("InternalName"), "TestSpecs");
    EXPECT_EQ(read.info.SpecCount(), 3);
    ASSERT_NE(read.info.Spec(2), nullptr);
    EXPECT_EQ(*read.info.Spec(2), "Lang");
    EXPECT_EQ(read.info.Spec(3), nullptr);
}

TEST(SyVersionInfo, OddValuesAndDamagedFiles)
{
    const auto dir = quorin::testing::makeTempDir("ver");
    const auto valid = testPlugin("sy_test_valid");

    // Both texts are 22 bytes long, so the offsets and sizes in the ELF headers still fit. The
    // shorter value makes room for the carriage returns, which must not show up in "Enk".
    const auto odd = patchedCopy(valid, dir / "odd.sy", "NrSpecs=1\nSpec0=Enkel\n", "NrSpecs=x\r\nSpec0=Enk\r\n");
    SyVersionRead read = ReadSyVersionInfo(odd);
    ASSERT_EQ(read.status, SyVersionRead::Ok);
    EXPECT_EQ(read.info.SpecCount(), 0);
    EXPECT_EQ(*read.info.Spec(0), "Enk");

    const auto major = patchedCopy(valid, dir / "major.sy", "FileVersion=7.1", "FileVersion=v.1");
    EXPECT_FALSE(ReadSyVersionInfo(major).info.fileVersionMajor.has_value());

    // Cut off before the section headers, which sit at the end of the file.
    std::string bytes = readBytes(valid);
    // The header still gives the old offset of the section table, now past the end, so the read is
    // refused before any section is looked at.
    writeBytes(dir / "short.sy", bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ(ReadSyVersionInfo(dir / "short.sy").status, SyVersionRead::NoInfo);

    writeBytes(dir / "empty.sy", "");
    EXPECT_EQ(ReadSyVersionInfo(dir / "empty.sy").status, SyVersionRead::NoInfo);

    read = ReadSyVersionInfo(dir / "absent.sy");
    EXPECT_EQ(read.status, SyVersionRead::NoInfo);
    // The system's own words, in the user's language.
    EXPECT_EQ(read.systemText, std::strerror(ENOENT));
}

TEST(SyVersionInfo, AFileReplacedOrRewrittenIsReadAnew)
{
    namespace fs = std::filesystem;
    const auto dir = quorin::testing::makeTempDir("ver");
    const fs::path path = dir / "plugin.sy";
    // Returns a copy of the name, since the pointer from Find dies with the local result. A failed
    // read and a missing key both give "(none)".
    const auto internalName = [&] {
        const SyVersionRead read = ReadSyVersionInfo(path);
        const std::string* name = read.status == SyVersionRead::Ok ? read.info.Find("InternalName") : nullptr;
        return name ? *name : std::string("(none)");
    };
    fs::copy_file(testPlugin("sy_test_specs"), path);
    EXPECT_EQ(internalName(), "TestSpecs");
    // The second call may be answered from the store and has to give the same name.
    EXPECT_EQ(internalName(), "TestSpecs");

    fs::copy_file(testPlugin("sy_test_valid"), dir / "new.sy");
    // The path stays the same while another file takes its place, so the path alone cannot
    // identify a kept text.
    fs::rename(dir / "new.sy", path);
    const std::string replaced = internalName();
    EXPECT_NE(replaced, "TestSpecs");

    const std::string bytes = readBytes(testPlugin("sy_test_specs"));
    writeBytes(path, bytes);  // the same file rewritten in place
    EXPECT_EQ(internalName(), "TestSpecs");
    // The good text kept a moment ago must not hide that the file is now damaged.
    writeBytes(path, bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ(internalName(), "(none)");
}

} // namespace

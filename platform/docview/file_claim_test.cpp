/*
 * Plants lock files by hand in the three-line layout a claim writes, then checks who gets the
 * document and which locks survive Release. The process ids are picked to be live, ended, on
 * another host or the test's own, so that each outcome of Claim is reached. A second test replaces
 * the file behind a claim's back and checks that its stamp notices.
 */
#include "file_claim.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string HostName()
{
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

void WriteLock(const std::string& path, long pid, const std::string& host)
{
    std::ofstream(FileClaim::LockPathOf(path)) << pid << "\n" << host << "\n2026-12-17 09:30\n";
}

// The child must be reaped before its id is used: an ended child that nobody waited for still
// answers kill(pid, 0), so its lock would look live.
long DeadProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

}  // namespace

TEST(FileClaim, ALiveHolderIsNamedAndAStaleOrOwnLockIsNoObstacle)
{
    const auto dir = quorin::testing::makeTempDir("claim");
    const std::string path = (dir / "koersen.qrd").string();
    std::ofstream(path) << "data";

    const struct {
        const char* what;
        long pid;
        // On another host the id proves nothing, so the lock counts as held whether or not process
        // 12345 runs here.
        std::string host;
        FileClaim::Result result;
    } cases[] = {
        {"a live process here", static_cast<long>(::getppid()), HostName(), FileClaim::Result::HeldByOther},
        {"a process on another host", 12345, "elders.example", FileClaim::Result::HeldByOther},
        {"a process that ended", DeadProcessId(), HostName(), FileClaim::Result::Claimed},
        {"this process", static_cast<long>(::getpid()), HostName(), FileClaim::Result::Claimed},
    };
    for (const auto& c : cases) {
        WriteLock(path, c.pid, c.host);
        FileClaim claim;
        FileClaim::Holder holder;
        EXPECT_EQ(claim.Claim(path, &holder), c.result) << c.what;
        if (c.result == FileClaim::Result::HeldByOther) {
            EXPECT_EQ(holder.pid, c.pid) << c.what;
            EXPECT_EQ(holder.host, c.host) << c.what;
            EXPECT_EQ(holder.since, "2026-12-17 09:30") << c.what;
        }
        claim.Release();
        // For this process's own id, Claim answers Claimed without taking the lock, so Release
        // leaves the planted file alone. That is why it may still exist in that case too.
        EXPECT_EQ(std::filesystem::exists(FileClaim::LockPathOf(path)), c.result == FileClaim::Result::HeldByOther || c.pid == ::getpid())
            << c.what << ": only a lock of its own is removed";
        std::filesystem::remove(FileClaim::LockPathOf(path));
    }

    // A garbled lock (a crash before it was whole) is taken over.
    std::ofstream(FileClaim::LockPathOf(path)) << "garbage";
    FileClaim claim;
    // One line without a host fails to parse, so the first attempt removes the file and the second
    // links a new lock.
    ASSERT_EQ(claim.Claim(path, nullptr), FileClaim::Result::Claimed);
    EXPECT_TRUE(claim.HoldsLock());
    claim.Release();
    EXPECT_FALSE(std::filesystem::exists(FileClaim::LockPathOf(path)));
}

TEST(FileClaim, AWriteByAnotherProgramIsSeen)
{
    const auto dir = quorin::testing::makeTempDir("claim-stamp");
    const std::string path = (dir / "map.pfd").string();
    std::ofstream(path) << "version one";
    FileClaim claim;
    ASSERT_EQ(claim.Claim(path, nullptr), FileClaim::Result::Claimed);
    EXPECT_FALSE(claim.ChangedOnDisk());
    // Replaced by rename, as every safe save does, with the same size.
    std::ofstream(path + ".new") << "version two";
    std::filesystem::rename(path + ".new", path);
    // Both texts are 11 bytes long, so the size cannot give the change away. The two files existed
    // side by side before the rename, so their inodes differ.
    EXPECT_TRUE(claim.ChangedOnDisk());
    claim.RememberStamp();
    EXPECT_FALSE(claim.ChangedOnDisk());
}

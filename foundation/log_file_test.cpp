/*
 * Exercises the log writer against real files in temporary folders, from the shape of the time
 * stamp to the fate of a line when another writer holds the file. OtherWriter takes the exclusive
 * lock through a descriptor of its own, so a busy file can be staged inside one process. Tests
 * that call AppendLogLine check its result and the file's bytes; those that call Log can look only
 * at the file. Two tests share the file at LogFilePath: one removes it first, the other searches
 * it for its own lines.
 */
#include "log_file.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Holds the log file's lock as another writer would.
class OtherWriter {
public:
    // An flock lock belongs to the open file description, so a second open in this same process
    // still conflicts with it. O_CREAT makes the file exist, empty, before a line is written.
    explicit OtherWriter(const std::string& path) : m_fd(::open(path.c_str(), O_WRONLY | O_CREAT, 0666))
    {
        EXPECT_GE(m_fd, 0);
        EXPECT_EQ(::flock(m_fd, LOCK_EX), 0);
    }
    // Closing the only descriptor also releases the lock.
    ~OtherWriter() { ::close(m_fd); }

private:
    int m_fd;
};

} // namespace

TEST(Log, TimeStampIsUtc)
{
    using namespace std::chrono;
    const sys_days day = year{2024} / January / 15;
    const auto when = day + hours{21} + minutes{59} + seconds{59} + milliseconds{500};
    EXPECT_EQ(LogTimeStamp(when), "20240115-21:59:59/500");
    // Milliseconds are padded to three digits: 7 becomes /007.
    EXPECT_EQ(LogTimeStamp(sys_days{year{1999} / December / 31} + milliseconds{7}), "19991231-00:00:00/007");
}

TEST(Log, LocalMidnightEastOfUtcCarriesTheUtcDateAndHour)
{
    const char* oldTz = std::getenv("TZ");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = oldTz ? oldTz : "";
    // POSIX counts offsets west of UTC as positive, hence the minus sign; 23:59:59 local time is
    // 21:59:59 UTC.
    setenv("TZ", "XST-2", 1); // two hours east of UTC, no daylight saving
    tzset();
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 15;
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 59;
    local.tm_isdst = 0;
    const std::time_t t = std::mktime(&local);
    const auto when = std::chrono::system_clock::from_time_t(t) + std::chrono::milliseconds(500);
    // The zone is restored before the check, and an unset TZ is unset again, because an empty TZ
    // is not the same as none.
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_EQ(LogTimeStamp(when), "20240115-21:59:59/500");
}

TEST(Log, AppendsLinesWithStampAndCrLf)
{
    const std::string path = (quorin::testing::makeTempDir("log") / "log.txt").string();
    using namespace std::chrono;
    const auto when = sys_days{year{2025} / March / 2} + hours{8} + minutes{5} + seconds{1} + milliseconds{42};
    EXPECT_TRUE(AppendLogLine(path, "eerste", when));
    // The final e is written as \x65 because a plain e after \xA9 would be read as one more hex
    // digit of that escape.
    EXPECT_TRUE(AppendLogLine(path, "tw\xC3\xA9\x65", when));
    EXPECT_EQ(readAll(path), "20250302-08:05:01/042 eerste\r\n20250302-08:05:01/042 tw\xC3\xA9\x65\r\n");
}

TEST(Log, LogWritesIntoTheUsersDataFolder)
{
    const std::string path = LogFilePath();
    EXPECT_EQ(path, (quorin::testing::testHome() / "data" / "log.txt").string());
    // The pattern below must match the whole file, so lines left by earlier runs have to go.
    std::remove(path.c_str());
    Log("Quote %s: %d regels", "AEX", 12);
    const std::string text = readAll(path);
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d{8}-\d\d:\d\d:\d\d/\d{3} Quote AEX: 12 regels\r\n)"))) << text;
}

TEST(Log, LineForALockedFileIsDroppedAfterAbout100ms)
{
    const std::string path = (quorin::testing::makeTempDir("log") / "log.txt").string();
    OtherWriter other(path);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(AppendLogLine(path, "dropped"));
    const auto waited = std::chrono::steady_clock::now() - start;
    // Ten tries 10 ms apart come to about 100 ms; 95 leaves a little slack for the clock.
    EXPECT_GE(waited, std::chrono::milliseconds(95));
    EXPECT_LT(waited, std::chrono::milliseconds(1000)) << "gives up instead of waiting for the other writer";
    // The lock is advisory, so the file can be read while the other writer still holds it.
    EXPECT_EQ(readAll(path), "");
}

TEST(Log, LineWaitsForAShortLock)
{
    const std::string path = (quorin::testing::makeTempDir("log") / "log.txt").string();
    auto other = std::make_unique<OtherWriter>(path);
    // The lock goes after 30 ms, well within the roughly 100 ms of retries.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        other.reset();
    });
    EXPECT_TRUE(AppendLogLine(path, "late"));
    release.join();
    EXPECT_NE(readAll(path).find(" late\r\n"), std::string::npos);
}

TEST(Log, UnwritableFolderDropsTheLineQuietly)
{
    const auto dir = quorin::testing::makeTempDir("log");
    // A plain file in the place of a folder makes the open fail even for root, whom permission
    // bits would not stop.
    std::ofstream(dir / "file") << "x";
    EXPECT_FALSE(AppendLogLine((dir / "file" / "log.txt").string(), "nowhere"));
}

TEST(Log, TheGuiThreadNeverWaitsForABusyFile)
{
    const std::string path = LogFilePath();
    // OtherWriter creates the file but not the folder it lies in.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    auto other = std::make_unique<OtherWriter>(path);
    // A retry pause would make every call last 10 ms or more; the quickest of
    // a few calls is free of a loaded machine's scheduling delays.
    auto quickest = std::chrono::steady_clock::duration::max();
    for (int line = 1; line <= 5; ++line) {
        const auto start = std::chrono::steady_clock::now();
        Log("from the GUI thread %d", line);
        quickest = std::min(quickest, std::chrono::steady_clock::now() - start);
    }
    EXPECT_LT(quickest, std::chrono::milliseconds(9)) << "no retry pause here";
    other.reset();
    // Helper threads write the lines once the other writer lets go.
    const auto allWritten = [&path] {
        const std::string log = readAll(path);
        for (int line = 1; line <= 5; ++line)
            if (log.find(" from the GUI thread " + std::to_string(line) + "\r\n") == std::string::npos)
                return false;
        return true;
    };
    // Polls for about two seconds at most. Each line is searched for separately, so the order in
    // which the helpers write does not matter.
    for (int i = 0; i < 200 && !allWritten(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(allWritten());
}

/*
 * Tests the named events that tell running instances apart and the thread that moves today on
 * after midnight. A forked child stands in for a second process, and a manual clock lets hours
 * pass without real waiting. The rollover tests alternate between AwaitWaits, which shows the
 * waits the thread has asked for, and Advance, which ends them.
 */
#include "clock.h"
#include "date.h"
#include "named_event.h"
#include "rollover_thread.h"

#include "test_calendar.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pricedata_testing;
using namespace std::chrono;

namespace {

// The name a freshly started process would claim in folder.
std::string NameClaimedByAnotherProcess(const std::filesystem::path& folder)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        // Each side closes the pipe end it does not use. If the parent kept its write end open,
        // its read would block forever should the child die without answering.
        close(pipeFds[0]);
        const auto event = ZNamedEvent::CreateFirstFree(folder, "ymd");
        const std::string name = event ? event->Name() : "none";
        (void)!write(pipeFds[1], name.data(), name.size());
        // _exit skips the exit handlers and stream flushing that the child inherited from the test
        // process.
        _exit(0);
    }
    close(pipeFds[1]);
    char buffer[32] = {};
    const ssize_t length = read(pipeFds[0], buffer, sizeof buffer - 1);
    close(pipeFds[0]);
    // Waiting for the child also ensures that its claim has ended, which the next claim of the
    // same name relies on.
    waitpid(child, nullptr, 0);
    return length > 0 ? std::string(buffer, std::size_t(length)) : "no answer";
}

TEST(ZNamedEvent, EachRunningInstanceClaimsItsOwnName)
{
    const auto folder = quorin::testing::makeTempDir() / "events";
    auto first = ZNamedEvent::CreateFirstFree(folder, "ymd");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name(), "ymd0");

    EXPECT_EQ(NameClaimedByAnotherProcess(folder), "ymd1");

    auto second = ZNamedEvent::CreateFirstFree(folder, "ymd");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Name(), "ymd1");

    // A name comes free when its owner ends, whether it ended cleanly or not.
    first.reset();
    // The second event still holds ymd1 here, so the answer shows that the lowest free number is
    // taken, not the next one up.
    EXPECT_EQ(NameClaimedByAnotherProcess(folder), "ymd0");
}

TEST(ZNamedEvent, RefusesAFolderOthersCanWriteTo)
{
    const auto folder = quorin::testing::makeTempDir() / "shared";
    ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
    // mkdir applies the umask, which with 022 would leave 0755; chmod sets the open mode
    // regardless.
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    EXPECT_FALSE(ZNamedEvent::CreateFirstFree(folder, "ymd"));
}

class Rollover : public ::testing::Test {
protected:
    std::unique_ptr<ZNamedEvent> NewEvent()
    {
        return ZNamedEvent::CreateFirstFree(quorin::testing::makeTempDir() / "events", "ymd");
    }
};

TEST_F(Rollover, FirstRolloverAfterMidnightThenEveryDay)
{
    ZManualClock clock(LocalTime(2026, 12, 17, 14, 35));
    std::atomic<std::uint16_t> today{0};
    {
        ZRolloverThread thread(clock, NewEvent(), [&](ZDate date) { today = date.Bits(); });
        EXPECT_EQ(thread.EventName(), "ymd0");

        // At 14:35 the thread asks for 24 - 14 = 10 whole hours, so it wakes at 00:35 and not at
        // midnight itself.
        EXPECT_EQ(clock.AwaitWaits(1), (std::vector<milliseconds>{hours(10)}));
        EXPECT_EQ(today, 0);

        // This reaches 00:34, one minute short of the end of the wait.
        clock.Advance(hours(9) + minutes(59));
        clock.Advance(minutes(1));  // 00:35
        EXPECT_EQ(clock.AwaitWaits(2), (std::vector<milliseconds>{hours(10), hours(24)}));
        EXPECT_EQ(ZDate::FromBits(today), MakeDate(2026, 12, 18));

        clock.Advance(hours(24));
        EXPECT_EQ(clock.AwaitWaits(3).size(), 3u);
        EXPECT_EQ(ZDate::FromBits(today), MakeDate(2026, 12, 19));

        // Thirteen days from 19 December is 1 January, although the thread publishes only once.
        clock.Advance(hours(24) * 13);  // a wait that ends late still lands on the right day
        EXPECT_EQ(clock.AwaitWaits(4).back(), hours(24));
        EXPECT_EQ(ZDate::FromBits(today), MakeDate(2027, 1, 1));
    }
    // Leaving the scope set the event and joined the thread.
}

TEST_F(Rollover, EndsAtOnceWhenItsEventIsSet)
{
    ZManualClock clock(LocalTime(2026, 12, 17, 23, 10));
    int published = 0;
    {
        ZRolloverThread thread(clock, NewEvent(), [&](ZDate) { ++published; });
        EXPECT_EQ(clock.AwaitWaits(1), (std::vector<milliseconds>{hours(1)}));
    }
    // The thread has been joined by now, so a plain int is enough; the test above reads its value
    // while the thread runs and needs an atomic.
    EXPECT_EQ(published, 0);
}

TEST_F(Rollover, CalendarRunsOneRolloverPerProcess)
{
    const auto runtime = quorin::testing::makeTempDir();
    // Set before the rollover starts, since the calendar's event is expected in the quorin folder
    // below this directory.
    ASSERT_EQ(setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1), 0);
    InitTestCalendar();

    ZCalendar::StartRollover(false);
    EXPECT_EQ(ZCalendar::RolloverEventName(), "");

    // The test clock is shared, so waits are counted from those it has already recorded.
    const std::size_t waitsBefore = TestClock().AwaitWaits(0).size();
    ZCalendar::StartRollover(true);
    EXPECT_EQ(ZCalendar::RolloverEventName(), "ymd0");
    // A second start must keep the running thread and its name.
    ZCalendar::StartRollover(true);
    EXPECT_EQ(ZCalendar::RolloverEventName(), "ymd0");
    EXPECT_EQ(NameClaimedByAnotherProcess(runtime / "quorin"), "ymd1");

    EXPECT_EQ(TestClock().AwaitWaits(waitsBefore + 1).back(), hours(10));
    TestClock().Advance(hours(10));
    EXPECT_EQ(TestClock().AwaitWaits(waitsBefore + 2).back(), hours(24));
    EXPECT_EQ(ZCalendar::Today(), MakeDate(2026, 12, 18));

    ZCalendar::StopRollover();
    EXPECT_EQ(ZCalendar::RolloverEventName(), "");
    // The clock was moved to the next day, so the calendar is set up again for the tests that
    // follow.
    InitTestCalendar();
}

} // namespace

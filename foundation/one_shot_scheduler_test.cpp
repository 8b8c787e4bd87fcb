// The manual scheduler stands in for the event loop's timers in tests and
// benchmarks: it runs tasks earliest due first and says when the next is due.
#include "one_shot_scheduler.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::chrono_literals;

TEST(ManualScheduler, RunsTheEarliestDueFirstAndSaysWhenTheNextIsDue)
{
    ZManualScheduler scheduler;
    std::string ran;
    EXPECT_FALSE(scheduler.NextDue());
    scheduler.Schedule(1, 100ms, [&] { ran += 'a'; });
    scheduler.Schedule(2, 5ms, [&] { ran += 'b'; });
    scheduler.Schedule(3, 5ms, [&] { ran += 'c'; });
    scheduler.Schedule(2, 20ms, [&] { ran += 'B'; });  // replaces the first task of id 2
    EXPECT_EQ(scheduler.NextDue(), 5ms);
    ASSERT_TRUE(scheduler.RunNext());
    EXPECT_EQ(scheduler.Now(), 5ms);
    EXPECT_EQ(scheduler.NextDue(), 20ms);
    scheduler.Schedule(4, 1ms, [&] { ran += 'd'; });  // due 1 ms after the last task run
    EXPECT_EQ(scheduler.NextDue(), 6ms);
    EXPECT_EQ(scheduler.RunAll(10), 3);
    EXPECT_EQ(ran, "cdBa");
    EXPECT_FALSE(scheduler.NextDue());
    EXPECT_EQ(scheduler.Now(), 100ms);
}

/*
 * Checks the nesting levels and their window together, through the public calls a host makes:
 * enter, setText, step and leave. The fixture owns a hand-driven clock that the window reads
 * through a lambda, so a test moves time by changing a number. That clock also decides whether a
 * step runs the event loop, since this happens only when the elapsed text changes. Tests that need
 * a click or a quit delivered therefore post it first, advance the clock, and then step.
 */
#include "progress_levels.h"
#include "qt_test_print.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace auxserv;

namespace {

class ProgressTest : public ::testing::Test {
protected:
    // Starts above zero because a pane takes a start time of 0 to mean that it has not started
    // yet.
    std::int64_t now = 1'000'000;
    ZProgressLevels levels{[this] { return now; }};

    ZPrDetail* pane(int level) { return levels.window() ? levels.window()->findPane(level) : nullptr; }

    // True when an event posted before the call was dispatched during it.
    template <typename F>
    bool pumpsEvents(F&& call)
    {
        bool dispatched = false;
        // The timer writes to a local of this function, so the processEvents call below also lets
        // it fire before that local is gone.
        QTimer::singleShot(0, [&] { dispatched = true; });
        call();
        // Copied now, because the processEvents call that follows sets the flag in either case.
        const bool duringCall = dispatched;
        QCoreApplication::processEvents();  // clear the probe for the next call
        return duringCall;
    }
};

TEST_F(ProgressTest, StepWithNothingToCountShowsOneOfOne)
{
    levels.enter();
    // Both numbers are raised to 1, which avoids a division by zero and gives a full bar with
    // range 0 to 1.
    levels.step(0, 0);
    ASSERT_NE(pane(1), nullptr);
    EXPECT_EQ(pane(1)->countText(), "1/1 (100%)");
    EXPECT_EQ(pane(1)->barValue(), pane(1)->barMaximum());
    EXPECT_EQ(pane(1)->barMaximum(), 1);
}

TEST_F(ProgressTest, CountLineRoundsThePercentage)
{
    levels.enter();
    levels.step(1, 3);
    EXPECT_EQ(pane(1)->countText(), "1/3 (33%)");
    levels.step(2, 3);
    EXPECT_EQ(pane(1)->countText(), "2/3 (67%)");
    EXPECT_EQ(pane(1)->barValue(), 2);
}

TEST_F(ProgressTest, NestedLevelsStackPanesAndReuseThem)
{
    levels.enter();
    levels.setText("Laden");
    levels.step(1, 10);
    const int oneLevelHeight = levels.window()->height();

    levels.enter();
    levels.setText("Binnen");
    // Pane 2 takes its start time at its own first step, so these 4 seconds do not count for it.
    now += 4;
    levels.step(2, 4);
    ASSERT_NE(pane(2), nullptr);
    EXPECT_EQ(levels.window()->paneCount(), 2);
    EXPECT_GT(levels.window()->height(), oneLevelHeight);
    // Pane 2 has to begin below the last pixel row of pane 1, so the two do not overlap.
    EXPECT_GT(pane(2)->y(), pane(1)->y() + pane(1)->height() - 1);
    EXPECT_EQ(pane(1)->caption(), "Laden");
    EXPECT_EQ(pane(2)->caption(), "Binnen");
    // isVisibleTo looks at the button's own state within its pane, whether or not the window is on
    // screen.
    EXPECT_TRUE(pane(1)->findChild<QPushButton*>("ctl_258")->isVisibleTo(pane(1)));
    EXPECT_FALSE(pane(2)->findChild<QPushButton*>("ctl_258")->isVisibleTo(pane(2)));

    levels.leave();
    EXPECT_EQ(levels.level(), 1);
    ASSERT_NE(pane(2), nullptr) << "an ended nested level leaves its empty pane";
    EXPECT_EQ(pane(2)->caption(), "");
    EXPECT_EQ(pane(2)->countText(), "");

    levels.enter();
    // Pane 2 first started at 1000004 and it is now 1000011. Had leave() not cleared the start
    // time, the next step would show 00:00:07.
    now += 7;
    levels.step(1, 2);
    EXPECT_EQ(levels.window()->paneCount(), 2);
    EXPECT_EQ(pane(2)->elapsedText(), "00:00:00") << "the reused pane restarts its clock";
    EXPECT_EQ(pane(1)->elapsedText(), "00:00:00") << "pane 1 has not stepped since";
}

TEST_F(ProgressTest, RemainingTimeFollowsTheRate)
{
    levels.enter();
    levels.step(1, 10);
    now += 5;
    // 5 of 10 in 5 seconds is one second per unit: 10 * (5 / 5) - 5 leaves 5 seconds.
    levels.step(5, 10);
    EXPECT_EQ(pane(1)->elapsedText(), "00:00:05");
    EXPECT_EQ(pane(1)->remainingText(), "00:00:05");
    // Brings the time since the first step to exactly 7200 seconds. With 1 of 2 done, 2 * 7200 -
    // 7200 leaves another two hours.
    now += 3600 * 2 - 5;
    levels.step(1, 2);
    EXPECT_EQ(pane(1)->elapsedText(), "02:00:00");
    EXPECT_EQ(pane(1)->remainingText(), "02:00:00");
    // The remaining time is only rewritten when the elapsed text changes, so the clock has to move
    // before this step.
    now += 1;
    levels.step(50, 10);
    EXPECT_EQ(pane(1)->remainingText(), "00:00:00") << "past the total nothing remains";
    // The clock is now 3599 seconds before the pane's start, and the negative difference is raised
    // to zero.
    now -= 3 * 3600;
    levels.step(1, 10);
    EXPECT_EQ(pane(1)->elapsedText(), "00:00:00") << "a clock set back";
}

TEST_F(ProgressTest, EventsRunOncePerElapsedSecond)
{
    levels.enter();
    // The first step runs events without any clock change: the empty elapsed label differs from
    // 00:00:00.
    EXPECT_TRUE(pumpsEvents([&] { levels.step(1, 100); }));
    const QString remaining = pane(1)->remainingText();
    EXPECT_FALSE(pumpsEvents([&] { levels.step(50, 100); }));
    EXPECT_EQ(pane(1)->countText(), "50/100 (50%)");
    EXPECT_EQ(pane(1)->remainingText(), remaining);
    now += 1;
    EXPECT_TRUE(pumpsEvents([&] { levels.step(60, 100); }));
}

TEST_F(ProgressTest, StopIsReportedFromTheNextStepAtEveryLevelUntilAllEnd)
{
    levels.enter();
    EXPECT_FALSE(levels.step(1, 10));
    auto* stop = pane(1)->findChild<QPushButton*>("ctl_258");
    ASSERT_NE(stop, nullptr);
    // The user's press is handled while a step runs the events.
    QTimer::singleShot(0, stop, &QPushButton::click);
    // Without a new second the step would return before running events and the click would stay
    // queued.
    now += 1;
    EXPECT_FALSE(levels.step(2, 10)) << "a press during a step counts from the next one";
    EXPECT_TRUE(levels.step(3, 10));

    levels.enter();
    // The stop flag belongs to the window, not to a pane, so a newly opened level reports it at
    // once and the outer level still does afterwards.
    EXPECT_TRUE(levels.step(1, 5));
    levels.leave();
    EXPECT_TRUE(levels.step(4, 10));

    levels.leave();
    EXPECT_EQ(levels.window(), nullptr) << "the last level closes the window";
    levels.enter();
    // This step makes a new window, whose stop flag starts out false.
    EXPECT_FALSE(levels.step(1, 10));
}

TEST_F(ProgressTest, LastLevelClosesTheWindowWithDeeperPanes)
{
    levels.enter();
    levels.enter();
    levels.enter();
    levels.setText("diep");
    EXPECT_NE(pane(3), nullptr);
    EXPECT_EQ(pane(1), nullptr) << "a pane is made only where a level is used";
    // Leaving level 3 clears its pane, level 2 has no pane to clear, and leaving level 1 destroys
    // the window together with pane 3.
    levels.leave();
    levels.leave();
    levels.leave();
    EXPECT_EQ(levels.window(), nullptr);
}

TEST_F(ProgressTest, SetTextBeforeTheFirstStepShowsTheWindow)
{
    levels.enter();
    levels.setText("Importeren");
    ASSERT_NE(levels.window(), nullptr);
    EXPECT_TRUE(levels.window()->isVisible());
    EXPECT_EQ(pane(1)->caption(), "Importeren");
    EXPECT_EQ(pane(1)->countText(), "");
}

TEST_F(ProgressTest, TheUserCannotCloseTheWindow)
{
    levels.enter();
    levels.step(1, 2);
    EXPECT_FALSE(levels.window()->close());
    EXPECT_TRUE(levels.window()->isVisible());
}

TEST_F(ProgressTest, QuittingDuringALongLoopStopsItAndStillQuits)
{
    int steps = 0;
    bool stopped = false;
    // The host's main loop runs a long operation from one of its commands;
    // the user closes the program while it runs.
    QTimer::singleShot(0, [&] {
        levels.enter();
        for (int i = 1; i <= 1000 && !stopped; ++i) {
            if (i == 3)
                QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
            // A new second for each step makes each one run events. The quit posted at step 3 is
            // handled inside that step, which still returns false; step 4 returns true and ends
            // the loop.
            now += 1;
            stopped = levels.step(i, 1000);
            ++steps;
        }
        levels.leave();
    });
    QEventLoop mainLoop;
    // A fallback that ends the loop with code 99, so a lost quit fails the test instead of hanging
    // it.
    QTimer::singleShot(10'000, &mainLoop, [&] { mainLoop.exit(99); });
    const int code = mainLoop.exec();

    EXPECT_TRUE(stopped);
    EXPECT_LT(steps, 10);
    EXPECT_EQ(code, 0) << "the quit reached the host's main loop";

    // Clear the application's quit state for the tests that follow.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

} // namespace

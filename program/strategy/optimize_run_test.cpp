/*
 * Drives ZOptimizeRun with a scheduler and a clock worked by hand: the run queues its steps, a
 * test releases them with RunNext or RunAll, and time passes when the test advances the clock.
 * RecordingView keeps what the run shows, DepositHost answers or refuses the deposit question, and
 * the totals file is read back to see what was stored. Ready makes a strategy with buy and sell
 * signals on fixed dates and a repeatable random source, and Run puts a run on it. The strategy
 * has to be made first, because the run works on it by reference.
 */
#include "optimize_run.h"

#include "clock.h"
#include "one_shot_scheduler.h"
#include "persistence_test_support.h"
#include "totals.h"

#include <gtest/gtest.h>

#include <random>

using namespace std::chrono_literals;

namespace {

class RecordingView : public ZOptimizeView {
public:
    void ShowRunning(bool r) override { running = r; }
    void ShowStock(const std::string& name) override { stock = name; }
    void ClearLines() override
    {
        // The first clear comes before a step has added a line, so runLines[0] is 0 and the first
        // round's count lands in runLines[1].
        runLines.push_back(lines);
        lines = 0;
    }
    void AddLine(const std::string&) override { ++lines; }
    void SelectLine(const std::string& line) override { selected = line; }
    void ShowProgress(long seconds, long steps) override
    {
        elapsed = seconds;
        shownSteps = steps;
    }
    void ShowAlreadyOptimised() override { ++alreadyOptimised; }
    void ShowFinished(int value, long) override { finished.push_back(value); }
    void ShowReady() override { ++ready; }

    bool running = false;
    std::string stock;
    std::vector<int> runLines;  // the lines of each run, kept when the list is emptied
    int lines = 0;
    std::string selected;
    long elapsed = 0;
    long shownSteps = 0;
    int alreadyOptimised = 0;
    std::vector<int> finished;
    int ready = 0;
};

class DepositHost : public PersistenceHost {
public:
    using PersistenceHost::PersistenceHost;
    std::optional<ZDepositAnswer> AskDeposit(int, double, int) override
    {
        ++asked;
        // A deposit of 0 stands for a refused question: the run gets no answer rather than an
        // answer of 0.
        return deposit ? std::optional<ZDepositAnswer>(ZDepositAnswer{deposit, 0}) : std::nullopt;
    }
    int deposit = 1000;
    int asked = 0;
};

class OptimizeRunTest : public PersistenceTest {
protected:
    void SetUp() override
    {
        PersistenceTest::SetUp();
        SetStrategyHost(&depositHost);
        // The price follows the day of the month: 1001 on 1 May and 1031 on 31 May, so the trade
        // that Ready scripts makes a profit.
        AddStock("KPN", MakeDate(2000, 6, 1), MakeDate(2001, 6, 29), [](ZDate d) { return 1000 + d.Day(); });
    }

    std::unique_ptr<ZSy> Ready(const std::string& script)
    {
        auto strategy = Scripted('A', script + ";" + Signal(MakeDate(2001, 5, 1), ZSIGNAL_BUY_STOCK) + Signal(MakeDate(2001, 5, 31), ZSIGNAL_SELL_STOCK));
        strategy->SetEvaluation(0, 500.0, 1000, 60, 1);
        strategy->SelectStock("KPN", MakeDate(2001, 6, 29));
        // The generator lives in the closure, hence mutable, and has a fixed seed, so a test draws
        // the same numbers each time, from 0 to 32767.
        strategy->SetRandomSource([random = std::minstd_rand(7)]() mutable { return int(random() % 32768); });
        return strategy;
    }

    std::unique_ptr<ZOptimizeRun> Run(ZStrategy& strategy)
    {
        ZOptimizeRun::Options options;
        // With a slice of 0 ms one RunNext does one step, which the tests that count steps depend
        // on.
        options.slice = 0ms;
        return std::make_unique<ZOptimizeRun>(strategy, view, scheduler, clock, std::move(options));
    }

    DepositHost depositHost{host.dir};
    RecordingView view;
    ZManualScheduler scheduler;
    ZManualClock clock{1'000'000'000};
};

TEST_F(OptimizeRunTest, RoundsRunToConvergenceThenAStartFindsThemComplete)
{
    auto strategy = Ready("p=50,10,60,5,0;p=30,10,50,-10,0");
    auto run = Run(*strategy);
    run->StartStop();
    EXPECT_EQ(depositHost.asked, 1);
    // The answer of 1000 arrives in the strategy as 100000, a hundred times the figure given.
    EXPECT_EQ(strategy->Deposit(), 100000);
    EXPECT_TRUE(view.running);
    EXPECT_EQ(view.stock, "KPN");
    scheduler.RunAll(100000);
    EXPECT_FALSE(scheduler.HasPending());
    ASSERT_EQ(view.finished.size(), 1u);
    EXPECT_GT(view.finished[0], 0);
    EXPECT_FALSE(view.running);
    EXPECT_GT(view.runLines.size(), 5u) << "one list per round";
    EXPECT_EQ(view.shownSteps, run->StepCount());

    ZTotals totals(strategy->TotalsPath(), strategy->MoneyParamCount(), strategy->StrategyParamCount(), &doc);
    ASSERT_EQ(totals.GetCount(), 1);
    EXPECT_EQ(totals.Row(0).result, view.finished[0]);

    // The stored row marks the stock as complete, so this start ends before the deposit question
    // and queues nothing.
    run->StartStop();
    EXPECT_EQ(view.alreadyOptimised, 1);
    EXPECT_FALSE(scheduler.HasPending());
    EXPECT_FALSE(run->IsRunning());
    EXPECT_EQ(depositHost.asked, 1) << "nothing to do: no deposit question";
}

TEST_F(OptimizeRunTest, AStockWhoseRoundsFindNothingIsFinished)
{
    auto strategy = Scripted('A', "p=50,10,60,5,0");  // never trades: every step is worth 0
    strategy->SetEvaluation(0, 500.0, 1000, 60, 1);
    strategy->SelectStock("KPN", MakeDate(2001, 6, 29));
    strategy->SetRandomSource([random = std::minstd_rand(7)]() mutable { return int(random() % 32768); });
    auto run = Run(*strategy);
    run->StartStop();
    scheduler.RunAll(10000);
    EXPECT_FALSE(scheduler.HasPending()) << "the rounds end";
    EXPECT_EQ(view.finished, std::vector<int>{0});
    EXPECT_FALSE(run->IsRunning());
    ZTotals totals(strategy->TotalsPath(), strategy->MoneyParamCount(), strategy->StrategyParamCount(), &doc);
    ASSERT_EQ(totals.GetCount(), 1) << "stored as finished";
    EXPECT_EQ(totals.Row(0).result, 0);
}

TEST_F(OptimizeRunTest, NoDepositStartsNothingAndStopEndsAfterThePendingStep)
{
    auto strategy = Ready("p=50,10,200,5,0");
    auto run = Run(*strategy);
    depositHost.deposit = 0;
    run->StartStop();
    // The refusal comes before the stock is shown or a step is queued, and the same run can be
    // started again afterwards.
    EXPECT_FALSE(scheduler.HasPending());
    EXPECT_EQ(view.stock, "");

    depositHost.deposit = 1000;
    run->StartStop();
    scheduler.RunNext();
    EXPECT_EQ(run->StepCount(), 1);
    // The same call starts an idle run and stops a running one. The queue is empty afterwards, so
    // no late step reaches the stopped run.
    run->StartStop();  // "Stop"
    EXPECT_FALSE(run->IsRunning());
    EXPECT_FALSE(view.running);
    EXPECT_FALSE(scheduler.HasPending());
}

TEST_F(OptimizeRunTest, RunEndsAfterHalfAnHourAndStepsCountOnAcrossRounds)
{
    auto strategy = Ready("p=50,10,20000,1,0;p=30,10,20000,1,0");
    auto run = Run(*strategy);
    run->StartStop();
    scheduler.RunNext();
    scheduler.RunNext();
    EXPECT_EQ(view.runLines.size(), 1u);
    // The limit must be exceeded, not just reached: at exactly 1800 s the round goes on, and one
    // second later its fourth step is the last.
    clock.Advance(1800s);
    scheduler.RunNext();
    EXPECT_EQ(view.runLines.size(), 1u) << "1800 s is not over the limit";
    clock.Advance(1s);
    scheduler.RunNext();
    ASSERT_EQ(view.runLines.size(), 2u) << "the next round began";
    EXPECT_EQ(view.runLines[1], 4);
    EXPECT_TRUE(run->IsRunning());
    scheduler.RunNext();
    // Four steps in the first round and one in the second: the count is not set back between
    // rounds.
    EXPECT_EQ(run->StepCount(), 5);
    EXPECT_EQ(view.elapsed, 1801) << "the stock's time, across its rounds";
}

TEST_F(OptimizeRunTest, ThousandthStoredRowEndsARun)
{
    auto strategy = Ready("p=50,10,200000,1,0;p=30,10,200000,1,0");
    auto run = Run(*strategy);
    run->StartStop();
    // RunAll would carry on into later rounds, so the loop stops at the second clear. It also ends
    // when the queue runs empty, and the assertion then reports the missing round.
    while (view.runLines.size() < 2 && scheduler.RunNext()) {}
    ASSERT_EQ(view.runLines.size(), 2u);
    EXPECT_EQ(view.runLines[1], 1000);
    EXPECT_EQ(run->StepCount(), 1000);
}

TEST_F(OptimizeRunTest, AutomaticModeWithoutTotalsEndsInTheReadyNotice)
{
    auto strategy = Ready("p=50,10,200,5,0");
    auto run = Run(*strategy);
    run->StartAutomatic();
    EXPECT_EQ(view.ready, 1);
    EXPECT_EQ(depositHost.totalsShown, 1) << "the totals overview opens instead";
    EXPECT_FALSE(run->IsRunning());
    EXPECT_FALSE(view.running);
    EXPECT_FALSE(scheduler.HasPending());
}

TEST_F(OptimizeRunTest, AutomaticModeRunsAStockWithANewerPriceThanItsTotalsRow)
{
    auto strategy = Ready("p=50,10,60,5,0");
    ZTotals stored(strategy->MoneyParamCount(), strategy->StrategyParamCount());
    ZTotalsRow& row = stored.Row(stored.AddRow());
    row.stockName = "KPN";
    // Older than the stock's last price of 29 June 2001, so the automatic mode picks it up.
    row.date = MakeDate(2001, 5, 31);
    row.result = 40;
    row.strategyValues = {45};
    ASSERT_EQ(stored.Write(strategy->TotalsPath()), ZTotals::kWritten);
    auto run = Run(*strategy);
    run->StartAutomatic();
    EXPECT_TRUE(run->IsRunning());
    EXPECT_EQ(strategy->Deposit(), 100000) << "AmountStart without a question";
    EXPECT_EQ(depositHost.asked, 0);
    scheduler.RunAll(100000);
    EXPECT_EQ(view.ready, 1) << "after KPN nothing newer is left";
    ZTotals totals(strategy->TotalsPath(), strategy->MoneyParamCount(), strategy->StrategyParamCount(), &doc);
    // Still one row: the new result took the place of the stored one.
    ASSERT_EQ(totals.GetCount(), 1);
    EXPECT_EQ(totals.Row(0).date, ZCalendar::Today());
}

TEST_F(OptimizeRunTest, AutoStateThatCannotBeWrittenStopsTheRunAndStoresNothing)
{
    auto strategy = Ready("p=50,10,60,5,0");
    auto run = Run(*strategy);
    run->StartStop();
    // Made after the start, so it is the later write of the state that fails and not the start.
    std::filesystem::create_directory(DataFile("strategy.aut"));  // a folder where the file belongs
    scheduler.RunAll(100000);
    EXPECT_FALSE(run->IsRunning());
    EXPECT_TRUE(view.finished.empty());
    EXPECT_FALSE(std::filesystem::exists(strategy->TotalsPath()));
}

TEST_F(OptimizeRunTest, HeaderCutsNamesToSevenColumns)
{
    auto strategy = Scripted('S', "p=50,10,60,5,0");
    strategy->MoneyParams()[0].name = "L Profit";
    auto run = Run(*strategy);
    const std::string header = run->Header();
    // A column is seven characters, right-aligned, and a space: the eight characters of the name
    // lose the last one, and P1 gets five spaces in front.
    EXPECT_EQ(header.substr(0, 16), " Waarde L Profi ");
    EXPECT_EQ(header.substr(header.size() - 8), "     P1 ");
}

} // namespace

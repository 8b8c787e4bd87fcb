// The optimiser on worker threads: the same seed gives the same rounds on
// one thread as on eight, and Stop answers at once. A binary of its own, so
// that it can run under ThreadSanitizer (QUORIN_TSAN).
#include "callbacks.h"
#include "clock.h"
#include "multi_optimize_run.h"
#include "one_shot_scheduler.h"
#include "optimize_run.h"
#include "optimize_workers.h"
#include "persistence_test_support.h"
#include "strat_records.h"
#include "strategy_schema.h"
#include "totals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>

using namespace std::chrono_literals;

namespace {

// Keeps what has to be equal for the same seed whatever the number of threads: the lines in their
// order, the number of rounds and the finished values.
class LineView : public ZOptimizeView {
public:
    void ShowRunning(bool) override {}
    void ShowStock(const std::string&) override {}
    void ClearLines() override { ++rounds; }
    void AddLine(const std::string& line) override { lines.push_back(line); }
    void SelectLine(const std::string&) override {}
    void ShowProgress(long, long) override {}
    void ShowAlreadyOptimised() override {}
    void ShowFinished(int value, long) override { finished.push_back(value); }
    void ShowReady() override {}

    int rounds = 0;
    std::vector<std::string> lines;
    std::vector<int> finished;
};

class SilentMultiView : public ZMultiOptimizeView {
public:
    void ShowJob(int, int) override {}
    void ShowJobNames(const std::string&, const std::string&, const std::string&) override {}
    void ShowRunStart(std::time_t) override {}
    void ShowJobStart(std::time_t) override {}
    void ShowRunStats(long, double, long) override {}
    void ShowJobStats(long, double, long) override {}
    void ShowRound(int round, int) override { rounds = std::max(rounds, round); }
    void NextFrame() override {}
    void ShowStopped() override {}
    void Finish() override {}

    int rounds = 0;
};

// One job: the moving averages on a stock, starting from their defaults.
class OneJob : public ZCBOptimize {
public:
    // The run gets its start values through m_info, and StoreResult takes the outcome from the
    // same object, so a copy of it is kept at that moment.
    OneJob(CQuorinDoc& doc, ZStock* stock) : m_doc(doc), m_stock(stock)
    {
        m_info.paramNames = {"Kort gemiddelde", "Lang gemiddelde"};
        m_info.paramValues = {10, 40};
    }
    CQuorinDoc* GetDocument() override { return &m_doc; }
    std::string GetStrategy() override { return SY_EXAMPLE_PLUGIN_DIR "/ma_crossover.sy|A|Aandelen"; }
    int GetCount() override { return 1; }
    ZStock* GetStock() override { return m_stock; }
    ZStratInfo* GetStratInfo() override { return &m_info; }
    ZStratSchema* GetSchema() override { return &m_schema; }
    void Next() override {}
    bool StoreResult() override
    {
        stored.push_back(m_info);
        return true;
    }

    std::vector<ZStratInfo> stored;

private:
    CQuorinDoc& m_doc;
    ZStock* m_stock;
    ZStratInfo m_info;
    ZStratSchema m_schema;
};

class DepositHost : public PersistenceHost {
public:
    using PersistenceHost::PersistenceHost;
    std::optional<ZDepositAnswer> AskDeposit(int, double, int) override { return ZDepositAnswer{1000, 0}; }
};

// The workers' news that a round is over, as the dialog's event loop would take it.
class RoundOverSignal {
public:
    // Called on a worker thread. The flag is set under the lock so that a waiter cannot check it
    // and fall asleep in between.
    void Notify()
    {
        {
            std::lock_guard lock(m_mutex);
            m_over = true;
        }
        m_changed.notify_one();
    }
    void Wait(std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(m_mutex);
        // A Notify that came before this call is remembered in m_over and ends the wait at once.
        // The timeout keeps the caller's loop turning when no round has ended.
        m_changed.wait_for(lock, timeout, [this] { return m_over; });
        // Cleared so that the next Wait waits for the next round's news.
        m_over = false;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_over = false;
};

class OptimizeThreadsTest : public PersistenceTest {
protected:
    void SetUp() override
    {
        PersistenceTest::SetUp();
        SetStrategyHost(&depositHost);
        // Fixed start values give the same price series in each test and for each number of
        // threads.
        std::uint32_t seed = 12345;
        int close = 5000;
        AddStock("KPN", MakeDate(1996, 1, 2), MakeDate(2001, 6, 29), [&](ZDate) {
            seed = seed * 1664525u + 1013904223u;
            // The top byte of the seed becomes a step of -50 to 50, and the price never falls
            // below 100: a top byte of 200 gives 200 % 101 - 50 = 49.
            close = std::max(100, close + static_cast<int>(seed >> 24) % 101 - 50);
            return close;
        });
    }

    std::unique_ptr<ZSy> MovingAverage()
    {
        auto strategy = std::make_unique<ZSy>(&doc, SY_EXAMPLE_PLUGIN_DIR "/ma_crossover.sy|A|Aandelen");
        // EXPECT and not ASSERT, which needs a function that returns void.
        EXPECT_TRUE(strategy->IsBound());
        strategy->SetEvaluation(0, 500.0, 1000, 1500, 1);
        strategy->SelectStock("KPN", MakeDate(2001, 6, 29));
        return strategy;
    }

    // The optimisation dialog's run on `threads` workers, its timers driven
    // as the dialog drives them: at once when a round is over.
    struct DialogRun {
        DialogRun(ZStrategy& strategy, int threads)
            : run(strategy, view, scheduler, clock, Options(threads, roundOver))
        {
        }
        void ToItsEnd()
        {
            run.StartStop();
            // Stands in for the dialog's event loop: wait for the news or 20 ms, run the next
            // timer, and end once the run has queued nothing more.
            while (scheduler.HasPending()) {
                roundOver.Wait(20ms);
                scheduler.RunNext();
            }
        }
        static ZOptimizeRun::Options Options(int threads, RoundOverSignal& roundOver)
        {
            ZOptimizeRun::Options options;
            options.threads = threads;
            // The callback refers to the signal inside the DialogRun, so a DialogRun has to stay
            // where it was made.
            options.roundOver = [&roundOver] { roundOver.Notify(); };
            return options;
        }

        LineView view;
        ZManualScheduler scheduler;
        ZManualClock clock{1'000'000'000};
        RoundOverSignal roundOver;
        // Declared last, so it is built after the members it refers to and destroyed before them,
        // while its workers may still call roundOver.
        ZOptimizeRun run;
    };

    // What two runs are compared on; the state and totals files are taken as their raw content.
    struct Outcome {
        std::vector<std::string> lines;
        std::vector<int> finished;
        int rounds = 0;
        long steps = 0;
        std::string autoState;  // strategy.aut as the run left it
        std::string totals;
    };

    // One run of the stock to its end, from a fresh strategy.aut and totals.
    Outcome RunWith(int threads)
    {
        // Left in place, the first run's totals would show the stock as complete and the second
        // run would have nothing to do.
        std::filesystem::remove_all(depositHost.dir);
        std::filesystem::create_directories(depositHost.dir);
        auto strategy = MovingAverage();
        DialogRun dialog(*strategy, threads);
        dialog.ToItsEnd();
        return {dialog.view.lines, dialog.view.finished, dialog.view.rounds, dialog.run.StepCount(),
                readBytes(depositHost.dir / "strategy.aut"), readBytes(strategy->TotalsPath())};
    }

    // A directory apart from the base fixture's own host, since RunWith deletes it with all it
    // holds.
    DepositHost depositHost{quorin::testing::makeTempDir("optimize-threads")};
};

// Two runs that both did nothing would also be equal, so the single-thread run is first checked
// for having finished, with more than five rounds and more than 100 lines.
TEST_F(OptimizeThreadsTest, OneThreadAndEightGiveTheSameRoundsForTheSameSeed)
{
    const Outcome one = RunWith(1);
    const Outcome eight = RunWith(8);
    ASSERT_EQ(one.finished.size(), 1u);
    EXPECT_GT(one.rounds, 5) << "past the rounds that keep rows, which round ends value again";
    EXPECT_GT(one.lines.size(), 100u);
    EXPECT_EQ(one.steps, std::ssize(one.lines)) << "no candidate is evaluated twice";
    EXPECT_EQ(eight.finished, one.finished);
    EXPECT_EQ(eight.rounds, one.rounds);
    EXPECT_EQ(eight.steps, one.steps);
    EXPECT_EQ(eight.lines, one.lines) << "candidates drawn and merged in the same order";
    EXPECT_FALSE(one.autoState.empty());
    EXPECT_EQ(eight.autoState, one.autoState);
    EXPECT_EQ(eight.totals, one.totals);
}

// The next round starts before strategy.aut is written: a file that cannot
// be written still stops the run, is told once and stores nothing.
TEST_F(OptimizeThreadsTest, AutoStateThatCannotBeWrittenStopsTheWorkersAndIsTold)
{
    std::filesystem::create_directories(depositHost.dir / "strategy.aut");  // a folder where the file belongs
    auto strategy = MovingAverage();
    DialogRun dialog(*strategy, 8);
    MessageCapture messages;
    // That this returns at all shows that the run queued no further timer after the failed write.
    dialog.ToItsEnd();
    EXPECT_FALSE(dialog.run.IsRunning());
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(dialog.view.finished.empty());
    EXPECT_FALSE(std::filesystem::exists(strategy->TotalsPath()));
}

// The multi-optimisation's rounds take no lines; their draws and merges
// follow the same order on one worker and on eight.
TEST_F(OptimizeThreadsTest, MultiOptimisationStoresTheSameResultOnOneThreadAndEight)
{
    struct Result {
        std::vector<ZStratInfo> stored;
        int rounds = 0;
        long evaluations = 0;
        std::string autoState;
    };
    // Each call begins with an empty directory and a fresh job, so the second run cannot build on
    // the state that the first one saved.
    const auto runWith = [this](int threads) {
        std::filesystem::remove_all(depositHost.dir);
        std::filesystem::create_directories(depositHost.dir);
        OneJob jobs(doc, doc.FindStock("KPN"));
        SilentMultiView view;
        ZManualScheduler scheduler;
        ZManualClock clock{1'000'000'000};
        RoundOverSignal roundOver;
        ZMultiOptimizeRun::Options options;
        options.threads = threads;
        options.roundOver = [&roundOver] { roundOver.Notify(); };
        // Made after the view, the timers and the signal it refers to, so it is destroyed before
        // them.
        ZMultiOptimizeRun run(jobs, view, scheduler, clock, std::move(options));
        run.Start();
        while (scheduler.HasPending()) {
            roundOver.Wait(20ms);
            scheduler.RunNext();
        }
        return Result{jobs.stored, view.rounds, run.RunEvaluations(), readBytes(depositHost.dir / "strategy.aut")};
    };
    const Result one = runWith(1);
    const Result eight = runWith(8);
    ASSERT_EQ(one.stored.size(), 1u);
    EXPECT_GT(one.rounds, 5) << "past the rounds that keep rows";
    // Asserted, because stored[0] below would be out of range if the job had stored nothing.
    ASSERT_EQ(eight.stored.size(), 1u);
    EXPECT_EQ(eight.rounds, one.rounds);
    EXPECT_EQ(eight.evaluations, one.evaluations) << "the same candidates, round by round";
    EXPECT_EQ(eight.stored[0].value, one.stored[0].value);
    EXPECT_EQ(eight.stored[0].paramValues, one.stored[0].paramValues);
    // Two empty strings would compare equal as well, so the file must have content for the next
    // check to mean something.
    EXPECT_FALSE(one.autoState.empty());
    EXPECT_EQ(eight.autoState, one.autoState);
}

TEST_F(OptimizeThreadsTest, RowsAreValuedOnTheEnginesAsTheStrategyValuesThem)
{
    auto strategy = MovingAverage();
    // Made before the deposit changes: engines that took the settings at this point would value
    // the rows with the old deposit.
    ZOptimizeWorkers workers(*strategy, 3);
    strategy->SetDeposit(250000);  // the engines take the strategy's settings as they are
    std::vector<std::vector<std::int32_t>> rows;
    // Five rows on three engines, so at least one engine has to value a second row after its
    // first.
    for (const auto& [shortDays, longDays] : {std::pair{5, 20}, {10, 40}, {15, 60}, {20, 100}, {30, 200}}) {
        // Element 0 is room for the value and the parameters start at 1, the layout that ValueRows
        // reads and fills.
        std::vector<std::int32_t> row(1 + static_cast<std::size_t>(strategy->ParamCount()));
        strategy->StrategyParams()[0].value = shortDays;
        strategy->StrategyParams()[1].value = longDays;
        strategy->GetParameterValues(std::span(row).subspan(1));
        rows.push_back(row);
    }
    ASSERT_TRUE(workers.ValueRows(rows));
    for (const std::vector<std::int32_t>& row : rows) {
        // The reference value: the strategy evaluates the same rows itself, one after the other.
        strategy->SetParameterValues(std::span(row).subspan(1));
        EXPECT_EQ(row[0], strategy->Evaluate()) << row[1] << " " << row[2];
    }
}

TEST_F(OptimizeThreadsTest, StopEndsARoundWithinATenthOfASecondAndHandsTheStrategyBack)
{
    auto strategy = MovingAverage();
    // A constant source is the mark by which the owner's random source is recognised at the end of
    // the test.
    strategy->SetRandomSource([] { return 7; });
    strategy->AttachResultTable();
    ZOptimizeWorkers workers(*strategy, 8);
    workers.SetSeed(1);
    ASSERT_TRUE(workers.StartRound(true));
    // Gives the workers time to be in the middle of the round when the stop comes.
    std::this_thread::sleep_for(30ms);
    const auto start = std::chrono::steady_clock::now();
    workers.StopRound();
    // The wait covers the evaluations in flight, at most one per thread, and not the rest of the
    // window's 64 candidates.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms);
    EXPECT_FALSE(workers.IsRoundRunning());

    const ZOptimizeWorkers::Report report = workers.Collect();
    EXPECT_TRUE(report.over);
    const int rows = strategy->ResultTable()->RowsInUse();
    EXPECT_EQ(static_cast<std::size_t>(rows), report.lines.size()) << "every merged step has its line";
    // Steps evaluated but not merged because of the stop make the difference: 12 evaluated and 9
    // merged would give 9 rows and 9 lines.
    EXPECT_GE(report.steps, rows);
    ZStratParam& first = strategy->StrategyParams()[0];
    strategy->RandomizeParameter(&first);
    const int drawn = first.value;
    // The constant source gives the same value twice; the workers' source, had it stayed in place,
    // would have moved on to another number.
    strategy->RandomizeParameter(&first);
    EXPECT_EQ(first.value, drawn) << "the owner's constant random source is back";
}

TEST_F(OptimizeThreadsTest, AParameterThatCannotBeDrawnStartsNoRound)
{
    auto strategy = MovingAverage();
    // A step of 0 fails CheckParameters, which StartRound asks before it makes engines or draws,
    // so the single message is all that comes of the call.
    strategy->StrategyParams()[0].step = 0;
    ZOptimizeWorkers workers(*strategy, 2);
    MessageCapture messages;
    EXPECT_FALSE(workers.StartRound(false));
    EXPECT_FALSE(workers.IsRoundRunning());
    EXPECT_EQ(messages.messages().size(), 1u);
}

}  // namespace

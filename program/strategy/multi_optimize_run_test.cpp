/*
 * Drives ZMultiOptimizeRun through whole runs on a hand-stepped scheduler and a manual clock.
 * FakeProvider serves the jobs from a vector of rows and copies each row's info when its result is
 * stored, while RecordingView keeps the jobs, stock names, rounds and end notices it is shown. The
 * tests start a run, let the scheduler fire its timers and then compare these records with each
 * other and with strategy.aut. That file outlives a run object, which is how one test lets a
 * second run pick up where the first was closed.
 */
#include "multi_optimize_run.h"

#include "callbacks.h"
#include "clock.h"
#include "one_shot_scheduler.h"
#include "persistence_test_support.h"
#include "strat_records.h"
#include "strategy_schema.h"

#include <gtest/gtest.h>

#include <random>

using namespace std::chrono_literals;

namespace {

class RecordingView : public ZMultiOptimizeView {
public:
    void ShowJob(int number, int count) override { jobs.push_back({number, count}); }
    void ShowJobNames(const std::string& stock, const std::string&, const std::string&) override
    {
        stocks.push_back(stock);
    }
    void ShowRunStart(std::time_t) override {}
    void ShowJobStart(std::time_t) override {}
    void ShowRunStats(long, double, long) override {}
    void ShowJobStats(long, double, long) override {}
    void ShowRound(int round, int total) override
    {
        // Recorded before the hook is called, so a hook finds its own round already at the back of
        // rounds.
        rounds.push_back({round, total});
        if (onRound)
            onRound(round);
    }
    void NextFrame() override {}
    void ShowStopped() override { ++stopped; }
    void Finish() override { ++finished; }

    std::vector<std::pair<int, int>> jobs;
    std::vector<std::string> stocks;
    std::vector<std::pair<int, int>> rounds;
    std::function<void(int)> onRound;
    int stopped = 0;
    int finished = 0;
};

// Jobs over rows of its own; a row may hand out a stock it made itself.
class FakeProvider : public ZCBOptimize {
public:
    // One job. An empty descriptor or a null stock makes a row that cannot start.
    struct Row {
        std::string descriptor;
        ZStock* stock = nullptr;
        ZStratInfo info;
    };

    FakeProvider(CQuorinDoc& doc, std::vector<Row> rows) : m_doc(doc), m_rows(std::move(rows)) {}

    CQuorinDoc* GetDocument() override { return &m_doc; }
    std::string GetStrategy() override { return m_rows[m_cursor].descriptor; }
    int GetCount() override { return static_cast<int>(m_rows.size()); }
    ZStock* GetStock() override { return m_rows[m_cursor].stock; }
    ZStratInfo* GetStratInfo() override { return &m_rows[m_cursor].info; }
    ZStratSchema* GetSchema() override { return &m_schema; }
    // The getters index m_rows without a range check, so they may be called only while the cursor
    // is below GetCount(); after the last row's Next() there is no row to read.
    void Next() override { ++m_cursor; }
    // Copies the row as it stands at this moment, together with the first parameter of the
    // strategy still bound to the run. A test can thus compare what was stored with what the
    // strategy held, although the run has released the strategy by the time it ends.
    bool StoreResult() override
    {
        stored.push_back(m_rows[m_cursor].info);
        if (run && run->Strategy())
            liveValues.push_back(run->Strategy()->StrategyParams()[0].value);
        return true;
    }

    std::vector<ZStratInfo> stored;
    std::vector<int> liveValues;
    // Set by the test after both objects exist, since the run's constructor needs the provider
    // first. While it is null, liveValues stays empty.
    ZMultiOptimizeRun* run = nullptr;

private:
    CQuorinDoc& m_doc;
    std::vector<Row> m_rows;
    std::size_t m_cursor = 0;
    ZStratSchema m_schema;
};

class MultiOptimizeRunTest : public PersistenceTest {
protected:
    void SetUp() override
    {
        PersistenceTest::SetUp();
        // The price is 1000 plus the day of the month, so it climbs within a month and falls back
        // at the start of the next: 1001 on 1 May 2001 and 1031 on 31 May.
        kpn = AddStock("KPN", MakeDate(2000, 6, 1), MakeDate(2001, 6, 29), [](ZDate d) { return 1000 + d.Day(); });
    }

    std::string Descriptor(const std::string& script) const
    {
        return testPlugin("sy_test_scripted").string() + "|A|" + script;
    }
    // Buys on 1 May and sells on 31 May 2001, near the low and the high of that month's prices, so
    // that evaluations can come out above zero.
    std::string Trading(const std::string& params) const
    {
        return Descriptor(params + ";" + Signal(MakeDate(2001, 5, 1), ZSIGNAL_BUY_STOCK) + Signal(MakeDate(2001, 5, 31), ZSIGNAL_SELL_STOCK));
    }

    static ZStratInfo Info(std::vector<std::string> names, std::vector<std::int32_t> values)
    {
        ZStratInfo info;
        info.paramNames = std::move(names);
        info.paramValues = std::move(values);
        return info;
    }

    ZMultiOptimizeRun::Options Options()
    {
        ZMultiOptimizeRun::Options options;
        // With a zero slice a tick makes one evaluation, so the tests do not depend on the speed
        // of the machine. The threads option stays 0 and the evaluations run on timer 2.
        options.slice = 0ms;
        options.bind = [](CQuorinDoc* document, const std::string& descriptor) -> std::unique_ptr<ZStrategy> {
            auto strategy = std::make_unique<ZSy>(document, descriptor);
            // The generator lives inside the lambda and starts at 11 for each strategy bound,
            // which makes the draws repeatable per job. The remainder keeps them within 0 to
            // 32767.
            strategy->SetRandomSource([random = std::minstd_rand(11)]() mutable { return int(random() % 32768); });
            return strategy;
        };
        return options;
    }

    ZStock* kpn = nullptr;
    RecordingView view;
    ZManualScheduler scheduler;
    ZManualClock clock{1'000'000'000};
};

TEST_F(MultiOptimizeRunTest, NoJobsOnlyFinish)
{
    // Without rows the getters would index an empty vector, so Start() has to finish on the count
    // alone.
    FakeProvider jobs(doc, {});
    ZMultiOptimizeRun run(jobs, view, scheduler, clock, Options());
    run.Start();
    EXPECT_EQ(view.finished, 1);
    EXPECT_FALSE(scheduler.HasPending());
    EXPECT_TRUE(view.stocks.empty());
}

TEST_F(MultiOptimizeRunTest, ARowThatCannotStartIsSaidAndTheRunGoesOn)
{
    // Row 1 has no descriptor and row 2 no stock; row 3 is sound and shows that the run gets past
    // both.
    FakeProvider jobs(doc, {{"", kpn, Info({"P1"}, {15})},
                            {Trading("p=40,10,60,5,0"), nullptr, Info({"P1"}, {15})},
                            {Trading("p=40,10,60,5,0"), kpn, Info({"P1"}, {15})}});
    MessageCapture messages;
    ZMultiOptimizeRun run(jobs, view, scheduler, clock, Options());
    run.Start();
    scheduler.RunAll(200000);

    EXPECT_EQ(view.finished, 1) << "the run does not wait for ever";
    // A single name: the view is told the names of a job that starts, not of a row passed over.
    EXPECT_EQ(view.stocks, std::vector<std::string>{"KPN"});
    EXPECT_EQ(jobs.stored.size(), 1u);
    ASSERT_EQ(messages.texts().size(), 2u);
    // Messages number the rows from 1 and put a dash where there is no stock to name.
    EXPECT_NE(messages.texts()[0].find("Regel 1 (KPN)"), std::string::npos) << messages.texts()[0];
    EXPECT_NE(messages.texts()[1].find("Regel 2 (-)"), std::string::npos) << messages.texts()[1];
}

TEST_F(MultiOptimizeRunTest, TwoJobsConvergeAndEachStoresItsValuesOnce)
{
    // The second job's stock is the provider's own: the document holds it only while the job runs.
    auto shadow = std::unique_ptr<ZStock>(NewStock("Shadow"));
    // The last price falls on 28 June, one day before KPN's, so the stored dates 20010628 and
    // 20010629 show which stock each result came from.
    for (ZDate d = MakeDate(2000, 6, 1); !(MakeDate(2001, 6, 28) < d); d.AddDay())
        if (d.IsTradingDay())
            shadow->SetPriceAt(d, 2000 + d.Day());
    // The row names P2 before P1 and adds an X the strategy does not have, so values stored by
    // position instead of by name would show up below. The release hands the shadow stock over to
    // the run, which frees it after its job.
    FakeProvider jobs(doc, {{Trading("p=50,10,60,5,0;p=30,10,50,-10,0"), kpn, Info({"P2", "P1", "X"}, {20, 55, 7})},
                            {Trading("p=40,10,60,5,0"), shadow.release(), Info({"P1"}, {15})}});
    ZMultiOptimizeRun run(jobs, view, scheduler, clock, Options());
    jobs.run = &run;
    std::vector<std::string> autAtRoundFour;
    view.onRound = [&](int round) {
        // The file is read while round 4 is being shown, because later rounds write it again.
        if (round == 4)
            autAtRoundFour.push_back(readBytes(DataFile("strategy.aut")));
    };
    run.Start();
    scheduler.RunAll(200000);

    EXPECT_EQ(view.finished, 1);
    EXPECT_FALSE(scheduler.HasPending());
    EXPECT_EQ(view.stocks, (std::vector<std::string>{"KPN", "Shadow"}));
    ASSERT_EQ(jobs.stored.size(), 2u);
    EXPECT_GT(jobs.stored[0].value, 0);
    EXPECT_GT(jobs.stored[1].value, 0);
    EXPECT_EQ(jobs.stored[0].date, 20010629);
    EXPECT_EQ(jobs.stored[1].date, 20010628);
    // P1 stands at index 1 in the row but is the strategy's first parameter, the one liveValues
    // records.
    EXPECT_EQ(jobs.stored[0].paramValues[1], jobs.liveValues[0]) << "P1 takes the converged value";
    EXPECT_EQ(jobs.stored[0].paramValues[2], 7) << "names the strategy lacks keep their values";
    EXPECT_EQ(jobs.stored[0].paramNames.size(), 3u);
    EXPECT_EQ(jobs.stored[1].paramValues[0], jobs.liveValues[1]);

    // Round 3 records the stored parameters (P1 55, P2 20) as a row of round 4.
    ASSERT_FALSE(autAtRoundFour.empty());
    // The row lists 20 and then 55 under P2 and P1; the file has them in the strategy's order, so
    // 55 comes first.
    const std::string stored = Bytes().i32(55).i32(20).str();
    EXPECT_NE(autAtRoundFour.front().find(stored), std::string::npos);

    EXPECT_EQ(doc.FindStock("Shadow"), nullptr) << "the temporary stock left the document";
    EXPECT_EQ(run.Strategy(), nullptr);
}

TEST_F(MultiOptimizeRunTest, KeptRowsThatAllEvaluateToZeroStoreMinusOne)
{
    // The script carries no signals, so nothing is traded and the evaluations give 0.
    FakeProvider jobs(doc, {{Descriptor("p=50,10,60,5,0"), kpn, Info({"P1"}, {15})}});
    ZMultiOptimizeRun run(jobs, view, scheduler, clock, Options());
    run.Start();
    scheduler.RunAll(200000);
    ASSERT_EQ(jobs.stored.size(), 1u);
    EXPECT_EQ(jobs.stored[0].value, -1);
    EXPECT_EQ(view.finished, 1);
}

TEST_F(MultiOptimizeRunTest, ClosingStoresNothingAndTheNextRunContinuesTheRound)
{
    const std::string descriptor = Trading("p=50,10,60,5,0;p=30,10,50,-10,0");
    {
        FakeProvider jobs(doc, {{descriptor, kpn, Info({"P1"}, {15})}});
        ZMultiOptimizeRun run(jobs, view, scheduler, clock, Options());
        run.Start();
        // Ticks until round 2 is shown. The empty check guards back(), and RunNext() returning
        // false ends the loop if no timer is left, so a broken run fails the test instead of
        // hanging it.
        while ((view.rounds.empty() || view.rounds.back().first < 2) && scheduler.RunNext()) {}
        ASSERT_FALSE(view.rounds.empty());
        EXPECT_EQ(view.rounds.back(), (std::pair<int, int>{2, 10}));
        run.Stop();
        EXPECT_FALSE(scheduler.HasPending());
        EXPECT_TRUE(jobs.stored.empty());
        EXPECT_EQ(view.finished, 0);
    }
    // The first run has been destroyed with its block; what links the two runs is strategy.aut,
    // which Stop() leaves in place.
    FakeProvider again(doc, {{descriptor, kpn, Info({"P1"}, {15})}});
    view.rounds.clear();
    ZMultiOptimizeRun run(again, view, scheduler, clock, Options());
    run.Start();
    // One tick is enough: the first timer after Start() reads strategy.aut and shows its round, 2
    // here and not a fresh start.
    scheduler.RunNext();
    ASSERT_FALSE(view.rounds.empty());
    EXPECT_EQ(view.rounds.front().first, 2);
}

TEST_F(MultiOptimizeRunTest, AutoStateThatCannotBeWrittenStopsAndStoresNothing)
{
    // A directory under the file's own name makes writing strategy.aut fail.
    std::filesystem::create_directory(DataFile("strategy.aut"));
    FakeProvider jobs(doc, {{Trading("p=50,10,60,5,0"), kpn, Info({"P1"}, {15})}});
    ZMultiOptimizeRun run(jobs, view, scheduler, clock, Options());
    run.Start();
    scheduler.RunAll(200000);
    EXPECT_EQ(view.stopped, 1);
    EXPECT_TRUE(jobs.stored.empty());
    // A stopped run does not also report that it finished, so the dialog can tell the two endings
    // apart.
    EXPECT_EQ(view.finished, 0);
}

} // namespace

#pragma once
// ZMultiOptimizeRun: the optimisation of many rows in one go, as the
// multi-optimisation dialog drives it, free of widgets. For each job that a
// ZCBOptimize provider hands out it binds the row's strategy on the row's
// stock with the row's schema, runs automatic rounds through strategy.aut
// until they converge, stores the result in the row through the provider
// and goes on with the next job. Three one-shot timers: 1 decides on the
// round, 2 evaluates (for one time slice per tick) or, with worker threads,
// watches them evaluate, 3 reports the rates.
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <span>
#include <string>

class CQuorinDoc;
class ZCBOptimize;
class ZClock;
class ZOneShotScheduler;
class ZOptimizeWorkers;
class ZStock;
class ZStrategy;

class ZMultiOptimizeView {
public:
    virtual ~ZMultiOptimizeView() = default;
    // Job number (1-based) of count; the overall progress.
    virtual void ShowJob(int number, int count) = 0;
    virtual void ShowJobNames(const std::string& stock, const std::string& strategy, const std::string& schema) = 0;
    virtual void ShowRunStart(std::time_t start) = 0;
    virtual void ShowJobStart(std::time_t start) = 0;
    // Evaluations, rate per second and the estimated remaining seconds (negative: unknown).
    virtual void ShowRunStats(long evaluations, double rate, long remaining) = 0;
    virtual void ShowJobStats(long evaluations, double rate, long remaining) = 0;
    // Round of total, the round progress.
    virtual void ShowRound(int round, int total) = 0;
    // The animation's next frame.
    virtual void NextFrame() = 0;
    // strategy.aut could not be written: the run stopped, nothing stored for this job.
    virtual void ShowStopped() = 0;
    // Every job is done (or there were none): the dialog ends with the ready notice.
    virtual void Finish() = 0;
};

class ZMultiOptimizeRun {
public:
    enum Timer { kRoundTimer = 1, kStepTimer = 2, kStatsTimer = 3 };
    using StrategyFactory = std::function<std::unique_ptr<ZStrategy>(CQuorinDoc*, const std::string& descriptor)>;

    struct Options {
        // How long one tick of timer 2 evaluates; zero evaluates once per tick.
        std::chrono::milliseconds slice{10};
        // Binds a strategy from its descriptor; null when it cannot. By default a plug-in strategy.
        StrategyFactory bind;
        // Worker threads for the evaluations, each with an engine of its own; 0 evaluates on timer 2.
        int threads = 0;
        // With threads: called on a worker when a round's evaluations have ended; it must get
        // StepTick called soon on the run's own thread.
        std::function<void()> roundOver;
    };

    ZMultiOptimizeRun(ZCBOptimize& jobs, ZMultiOptimizeView& view, ZOneShotScheduler& scheduler,
                      const ZClock& clock, Options options);
    ~ZMultiOptimizeRun();
    ZMultiOptimizeRun(const ZMultiOptimizeRun&) = delete;
    ZMultiOptimizeRun& operator=(const ZMultiOptimizeRun&) = delete;

    // Starts the first job, or finishes at once without jobs.
    void Start();
    // Closing: the timers stop; strategy.aut stays as it is, so the next run continues from it.
    void Stop();

    int JobCount() const { return m_jobCount; }
    int JobIndex() const { return m_jobIndex; }
    ZStrategy* Strategy() const { return m_strategy.get(); }
    long RunEvaluations() const { return m_runEvaluations; }
    // Every evaluation so far, the running round's included.
    long Evaluations() const { return m_runEvaluations + m_roundEvaluations; }
    // Timer 2's step: evaluates, or takes the workers' progress.
    void StepTick();

private:
    void StartJob();
    // A row that cannot start is said and passed over; the run goes on with the next.
    void SkipJob(const std::string& stockName);
    void NextJob();
    void RoundTick();
    // Acts on the state of strategy.aut just read: the round's count, the
    // stored parameters' pass, the job's end or the next round's evaluations.
    void TakeRound();
    // The state read asks for nothing but the next round's evaluations.
    bool IsPlainRound() const;
    void StartEvaluations();
    void EvaluateSlice();
    void RoundEvaluated();
    void StatsTick();
    void FinishJob();
    void ReleaseJob();
    void CountRound(int round, short rowsLeft);
    bool WriteAutoState();
    // False, the run stopped and the user told, when the file cannot be written.
    bool SaveAutoState(std::span<const std::uint8_t> contents);
    std::chrono::seconds Since(std::time_t start) const;

    ZCBOptimize& m_jobs;
    ZMultiOptimizeView& m_view;
    ZOneShotScheduler& m_scheduler;
    const ZClock& m_clock;
    Options m_options;

    int m_jobCount = 0;
    int m_jobIndex = 0;
    std::unique_ptr<ZStrategy> m_strategy;
    std::unique_ptr<ZOptimizeWorkers> m_workers;
    bool m_evaluating = false;  // a round's evaluations are under way
    CQuorinDoc* m_document = nullptr;
    // A stock the provider made: registered with the document while its job runs, then freed.
    std::unique_ptr<ZStock> m_temporaryStock;
    std::int32_t m_lastPriceDate = 0;  // yyyymmdd
    int m_result = 0;
    short m_round = 0;
    short m_rowsLeft = 0;
    int m_roundShown = -1;
    long m_roundEvaluations = 0;
    long m_jobEvaluations = 0;
    long m_runEvaluations = 0;
    int m_jobRounds = 0;
    int m_runRounds = 0;
    std::time_t m_jobStart = 0;
    std::time_t m_runStart = 0;
};

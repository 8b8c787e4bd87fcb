#pragma once
// ZOptimizeRun: the random-search optimisation of one strategy as the
// optimisation dialog drives it, free of widgets. A run takes optimiser
// steps until the optimiser has no candidate left, the result table is full
// or 30 minutes have passed: on worker threads (ZOptimizeWorkers) while a
// one-shot timer shows their progress, or, without threads, on the timer
// itself (several per tick, for one time slice, then the event loop has its
// turn). strategy.aut then decides on another round of the same stock, and
// the final value goes into the strategy's totals. The automatic mode walks through the stocks of the
// price document until none is left to optimise.
#include <chrono>
#include <ctime>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class ZClock;
class ZOneShotScheduler;
class ZOptimizeWorkers;
class ZStrategy;

// What the dialog shows of a run.
class ZOptimizeView {
public:
    virtual ~ZOptimizeView() = default;
    // The start button reads "Stop" while running.
    virtual void ShowRunning(bool running) = 0;
    // The stock being optimised; empty when none.
    virtual void ShowStock(const std::string& name) = 0;
    virtual void ClearLines() = 0;
    // One step's line: the value, then every money and strategy parameter.
    virtual void AddLine(const std::string& line) = 0;
    // Many steps' lines at once.
    virtual void AddLines(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            AddLine(line);
    }
    // Selects the first line equal to the best row's line.
    virtual void SelectLine(const std::string& line) = 0;
    // Time spent on the current stock, all its rounds, and the steps since the dialog opened.
    virtual void ShowProgress(long seconds, long steps) = 0;
    // The stock's rounds were complete before this start: nothing ran.
    virtual void ShowAlreadyOptimised() = 0;
    // The stock's optimisation ended with value; totalSeconds since the dialog opened.
    virtual void ShowFinished(int value, long totalSeconds) = 0;
    // The automatic mode found no stock left.
    virtual void ShowReady() = 0;
};

class ZOptimizeRun {
public:
    static constexpr int kTimer = 1;
    static constexpr std::chrono::milliseconds kTickDelay{20};
    // With worker threads the timer only shows their progress.
    static constexpr std::chrono::milliseconds kProgressDelay{100};
    static constexpr long kRunLimitSeconds = 1800;

    struct Options {
        // How long one tick takes steps; zero takes one step per tick.
        std::chrono::milliseconds slice{10};
        // Gives the strategy a random source seeded from the run's start time; none keeps its own.
        std::function<void(ZStrategy&, std::time_t)> seed;
        // Worker threads for the steps, each with an engine of its own; 0 steps on the timer.
        // Their candidates are drawn from the run's start time as the seed.
        int threads = 0;
        // With threads: called on a worker when a round has ended; it must get RunTick
        // called soon on the run's own thread, so that the next round need not wait for the timer.
        std::function<void()> roundOver;
    };

    ZOptimizeRun(ZStrategy& strategy, ZOptimizeView& view, ZOneShotScheduler& scheduler, const ZClock& clock,
                 Options options);
    ~ZOptimizeRun();
    ZOptimizeRun(const ZOptimizeRun&) = delete;
    ZOptimizeRun& operator=(const ZOptimizeRun&) = delete;

    bool IsRunning() const { return m_state == kRunning || m_state == kRunOver; }
    bool IsAutomatic() const { return m_automatic; }
    long StepCount() const { return m_stepCount; }
    // The header line: " Waarde " and each parameter name in 7 columns.
    std::string Header() const;

    // The start button: starts a run of the strategy's stock, or stops a running one.
    void StartStop();
    void Stop();
    // The automatic mode: the next stock with something to optimise.
    void StartAutomatic();
    // The timer's step (public for the tests' clock moves between ticks).
    void RunTick();

private:
    enum State { kRunning = 0, kRunOver = 1, kIdle = 99 };

    void BeginRun();
    void BeginRound();
    void TakeStep();
    void TakeSlice();
    void CollectWorkerSteps();
    void EndRun();
    // False, the run stopped and the user told, when the file cannot be written.
    bool SaveAutoState(std::span<const std::uint8_t> contents);
    // 0 a stock is ready to run, 1 nothing is left.
    int ChooseNextStock();
    long Elapsed() const;
    void Arm();

    ZStrategy& m_strategy;
    ZOptimizeView& m_view;
    ZOneShotScheduler& m_scheduler;
    const ZClock& m_clock;
    Options m_options;
    std::time_t m_runStart;    // of the round: its time limit
    std::time_t m_stockStart;  // of the stock's first round here: the time shown
    std::time_t m_dialogStart;
    long m_stepCount = 0;
    State m_state = kIdle;
    bool m_automatic = false;
    std::unique_ptr<ZOptimizeWorkers> m_workers;
};

#pragma once
// ZOptimizeMulti: the dialog in which modules and sector systems optimise
// many rows in one go. The jobs themselves run in ZMultiOptimizeRun; this
// dialog shows their progress, rates and estimated remaining times.
#include "dialog.h"
#include "multi_optimize_run.h"

#include <QPointer>

#include <memory>

class QLabel;
class QProgressBar;
class ZCBOptimize;
class ZClock;
class ZOneShotScheduler;
class ZOptReady;

class ZOptimizeMulti : public ZDialog, private ZMultiOptimizeView {
    Q_OBJECT
public:
    // The end code after the last job.
    static constexpr int kAllDone = 10;

    // scheduler and clock: the program's timers and time when null; bind: plug-in strategies when empty.
    ZOptimizeMulti(ZCBOptimize& jobs, QWidget* owner, ZOneShotScheduler* scheduler = nullptr,
                   const ZClock* clock = nullptr, ZMultiOptimizeRun::StrategyFactory bind = {});
    ~ZOptimizeMulti() override;

    // Runs the jobs; kAllDone after the last, else cancelled (strategy.aut keeps the round reached).
    int Execute();
    ZMultiOptimizeRun& Run() { return *m_run; }

    void reject() override;
    // Ends the run for a script line: stops it, or closes its ready notice
    // once the run has finished on its own.
    void EndForScript();

private:
    void ShowJob(int number, int count) override;
    void ShowJobNames(const std::string& stock, const std::string& strategy, const std::string& schema) override;
    void ShowRunStart(std::time_t start) override;
    void ShowJobStart(std::time_t start) override;
    void ShowRunStats(long evaluations, double rate, long remaining) override;
    void ShowJobStats(long evaluations, double rate, long remaining) override;
    void ShowRound(int round, int total) override;
    void NextFrame() override {}
    void ShowStopped() override;
    void Finish() override;

    std::unique_ptr<ZOneShotScheduler> m_ownScheduler;
    QLabel* m_job;
    QProgressBar* m_jobs;
    QLabel* m_runStart;
    QLabel* m_runEvaluations;
    QLabel* m_runRate;
    QLabel* m_runRemaining;
    QLabel* m_stock;
    QLabel* m_strategy;
    QLabel* m_schema;
    QLabel* m_jobStart;
    QLabel* m_jobEvaluations;
    QLabel* m_jobRate;
    QLabel* m_jobRemaining;
    QLabel* m_round;
    QProgressBar* m_rounds;
    std::unique_ptr<ZMultiOptimizeRun> m_run;
    bool m_finished = false;
    bool m_readyShown = false;
    QPointer<ZOptReady> m_readyNotice;
};

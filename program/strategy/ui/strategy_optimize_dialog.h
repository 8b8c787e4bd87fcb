#pragma once
// ZStrategyOptimize: the optimisation dialog of the strategy window. The run
// itself (steps, rounds, automatic mode) is ZOptimizeRun; this dialog shows it.
#include "dialog.h"
#include "optimize_run.h"

#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class ZClock;
class ZOneShotScheduler;

class ZStrategyOptimize : public ZDialog, private ZOptimizeView {
    Q_OBJECT
public:
    // scheduler and clock: the program's timers and time when null.
    ZStrategyOptimize(ZStrategy& strategy, QWidget* owner, ZOneShotScheduler* scheduler = nullptr,
                      const ZClock* clock = nullptr);
    ~ZStrategyOptimize() override;

    ZOptimizeRun& Run() { return *m_run; }

private:
    void ShowRunning(bool running) override;
    void ShowStock(const std::string& name) override;
    void ClearLines() override;
    void AddLine(const std::string& line) override;
    void AddLines(const std::vector<std::string>& lines) override;
    void SelectLine(const std::string& line) override;
    void ShowProgress(long seconds, long steps) override;
    void ShowAlreadyOptimised() override;
    void ShowFinished(int value, long totalSeconds) override;
    void ShowReady() override;

    std::unique_ptr<ZOneShotScheduler> m_ownScheduler;
    QPushButton* m_startStop;
    QLabel* m_stock;
    QLabel* m_status;
    QLabel* m_totalTime;
    QListWidget* m_list;
    std::unique_ptr<ZOptimizeRun> m_run;
};

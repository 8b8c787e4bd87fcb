#pragma once
// ZStrategyToday: the day's advice of the strategy for every stock of its
// totals file, one row per step so the window fills while the user watches:
// the back-test value with the stored parameters, the signal of the working
// date as an advice, the back-test's trades of the day, and which positions
// of the open portfolio documents to close. It computes on a strategy of its
// own, bound from the same plug-in, so the strategy window's stock and
// parameters stay as they are.
#include "dialog.h"
#include "document_ref.h"

#include <memory>
#include <string>
#include <vector>

class CPfDoc;
class CvsFlexGrid;
class ZOneShotScheduler;
class ZPortfolio;
class ZSy;

class ZStrategyToday : public ZDialog {
    Q_OBJECT
public:
    enum ControlId : unsigned { kGrid = 1123, kPrint = 1284, kStop = 1285 };
    enum Column : int { kStockCol, kValueCol, kClassCol, kAdviceCol, kTradesCol, kFirstPortfolioCol };
    enum Timer : int { kPlacementTimer = 1, kRowTimer = 2 };

    // scheduler runs the steps; null: the window's own Qt timers.
    ZStrategyToday(const ZSy& source, QWidget* owner, ZOneShotScheduler* scheduler = nullptr);
    ~ZStrategyToday() override;

    CvsFlexGrid* Grid() const { return m_grid; }
    bool IsFinished() const { return m_finished; }

    // One row of the computation; the last step finishes the window.
    void ComputeRow();
    // "&Stop berekening": the next step is the last.
    void Stop();
    void Print();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct PortfolioColumn {
        DocumentRef<CPfDoc> document;
    };

    void Load();
    void SetTexts();
    void Finish();
    void RemoveEmptyColumns();
    void MarkPositionsToClose(int row, int value, int signal);
    std::string TradesOfTheDay(const ZPortfolio& portfolio) const;
    void ScheduleNextRow(int delayMs);

    std::unique_ptr<ZSy> m_strategy;
    std::unique_ptr<ZOneShotScheduler> m_ownScheduler;
    ZOneShotScheduler* m_scheduler;
    CvsFlexGrid* m_grid = nullptr;
    std::vector<PortfolioColumn> m_portfolios;
    int m_nextRow = 1;
    bool m_finished = false;
};

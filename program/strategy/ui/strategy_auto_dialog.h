#pragma once
// ZStrategyAuto: the state of the automatic optimisation that strategy.aut
// keeps between rounds, for the strategy and stock of the strategy window:
// the round, every parameter's bounds and the kept result rows. The numbers
// can be edited, a result row cleared, filled from or stored as the stock's
// totals row, and the grid written back to the file.
#include "dialog.h"

#include <string>

class CvsFlexGrid;
class QMenu;
class ZStrategy;

class ZStrategyAuto : public ZDialog {
    Q_OBJECT
public:
    enum ControlId : unsigned { kGrid = 1138 };
    enum Command : unsigned { kSave = 1025, kFromTotals = 1026, kToTotals = 1027, kClear = 1028 };
    // Rows: the header, the lower and upper bounds, an unused row, then the result rows.
    static constexpr int kLowerRow = 1;
    static constexpr int kUpperRow = 2;
    static constexpr int kFirstResultRow = 4;
    static constexpr int kRowCount = 9;

    ZStrategyAuto(ZStrategy& strategy, QWidget* owner);
    ~ZStrategyAuto() override;

    CvsFlexGrid* Grid() const { return m_grid; }
    bool IsModified() const { return m_modified; }
    QMenu* ContextMenu() const { return m_menu; }
    // Enables the row commands when the current row is a result row.
    void UpdateMenu();

    bool ValidateCell(int row, int col, const std::string& text);
    // "&Bewaar": true when the file was written.
    bool Save();
    void ClearRow();
    void FromTotals();
    void ToTotals();

    void reject() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // Fills the grid from the file; false (told to the user) when it is refused.
    bool Load();
    void SetTexts();
    // Widens the window by what the grid needs and to its title, then centres it.
    void FitToGrid();
    int ResultRowCount() const;
    void RunCommand(unsigned command);

    ZStrategy& m_strategy;
    std::string m_path;
    CvsFlexGrid* m_grid = nullptr;
    QMenu* m_menu = nullptr;
    // As the file names them; written back unchanged.
    std::string m_strategyName;
    std::string m_stockName;
    std::int16_t m_round = 0;
    bool m_loaded = false;
    bool m_modified = false;
};

#pragma once
// ZMdlInfoView: the information pane of the module window. For a module
// node it lists each (stock, strategy, schema) below it with its result and
// signal; for portfolios, each portfolio node with its measures. Its context
// menu computes signals and measures, chooses what the graph pane draws,
// removes stock modules, opens portfolios and exports the grid.
#include "view.h"

#include <string>
#include <vector>

class CvsFlexGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class ZModule;
class ZModuleDoc;
class ZStockModule;

class ZMdlInfoView : public CView {
    Q_OBJECT
public:
    enum Mode { kNoMode = 0, kStockMode = 1, kPortfolioMode = 2 };
    enum Command : unsigned {
        kRemove = 32849, kGraphTrades = 32850, kGraphStrategy = 32851, kComputeSignal = 32855,
        kProperties = 32889, kShowPortfolio = 32907, kGraphValue = 32867, kGraphProfit = 32868,
        kGraphPerformance = 32869, kGraphReturnRisk = 32870, kGraphEvenness = 32909, kGraphMargin = 32910,
        kComputeValue = 32871, kComputePerformance = 32872, kComputeReturnRisk = 32873, kComputeEvenness = 32913,
        kComputeDayReturn = 32883, kComputeAll = 32874, kLoadPortfolio = 32875, kShowTransactions = 32882,
        kExport = 32892,
    };

    explicit ZMdlInfoView(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void OnUpdate(DocumentView* sender, long hint, void* hintObject) override;

    Mode GetMode() const { return m_mode; }
    CvsFlexGrid* Grid() const { return m_grid; }
    // The graph of the first selected row in kind k (stock mode 0-1, portfolio mode 0-5).
    void ShowGraph(int kind);
    void ComputeSignals();
    void ComputePortfolioMeasures(int kind);
    // Writes the grid into path with the user's export format; false after a message.
    bool ExportTo(std::string path);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ZModuleDoc* doc() const;
    void setMode(Mode mode);
    void setHeaders();
    void fill();
    void setSignalCells(int row, const ZStockModule& module);
    ZStockModule* moduleOfRow(int row) const;
    int firstSelectedRow() const;
    void onPressed();
    void removeRows();
    void showProperties();
    void showBacktestPortfolio();
    void loadPortfolio();
    void showTransactions();
    void exportGrid();
    void storeFollow();
    void showOpeningGraph();

    CvsFlexGrid* m_grid;
    QCheckBox* m_follow;
    QComboBox* m_graphKind;
    QLabel* m_dayLabel;
    QLineEdit* m_days;
    Mode m_mode = kNoMode;
    bool m_stockFollow = false;
    bool m_openingGraphTried = false;
};

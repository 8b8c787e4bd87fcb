#pragma once
// ZStrategyDlg: the strategy window, the user's road into testing a strategy
// on one stock. It lists the stocks of the strategy's price document, runs
// the back-test of the chosen one, draws the signal, plug-in and consistency
// charts and opens the strategy's dialogs. It works on the program's current
// strategy and goes just before it; closing it hides it and asks for the
// strategy's deletion shortly afterwards.
#include "current_strategy.h"
#include "dialog.h"
#include "document_ref.h"

#include <memory>
#include <string>

class CQuorinDoc;
class QComboBox;
class QLabel;
class QPushButton;
class ZGraphMain;
class ZStrategy;
class ZStrategyToday;

class ZStrategyDlg : public ZDialog, public ZStrategyCompanion {
    Q_OBJECT
public:
    enum ControlId : unsigned {
        kStockList = 1092,
        kParameters = 1093,
        kBacktest = 1094,
        kPortfolio = 1095,
        kSignalChart = 1096,
        kPluginChart = 1097,
        kFuture = 1098,
        kConsistency = 1099,
        kOptimize = 1100,
        kAuto = 1101,
        kTotals = 1102,
        kRecalculate = 1104,
        kNext = 1143,
        kPrevious = 1144,
        kCriterion = 1233,
        kToday = 1283,
        kChooser = 1600,
    };
    // The chart's context-menu command.
    static constexpr int kPrintCommand = 2049;
    // A client area narrower or lower than this snaps back to the snap size.
    static constexpr int kMinimumWidth = 485;
    static constexpr int kSnapWidth = 500;
    static constexpr int kMinimumHeight = 230;
    static constexpr int kSnapHeight = 240;

    // owner places the window; it is never its Qt parent.
    ZStrategyDlg(ZStrategy& strategy, QWidget* owner);
    ~ZStrategyDlg() override;

    ZStrategy& Strategy() const { return m_strategy; }
    // Null when the chart component could not be created.
    ZGraphMain* Chart() const { return m_chart.get(); }

    // What OnStockChanged found: LoadFromTotals' answer (0 the stock's
    // stored parameters taken, 1 none for it), or no stock at all.
    static constexpr int kNoTotalsFile = 2;
    static constexpr int kNoStock = -1;
    // The stock named by the list becomes the strategy's stock, with its
    // stored parameters.
    int OnStockChanged();
    // ">" and "<": on to the next stock that has a row in the strategy's
    // totals file, or to the end of the list.
    void StepStock(bool forward);
    // "&Bereken": the back-test after asking the start deposit, and its measure.
    void Backtest();
    void PrintChart();
    // "&Vandaag": a new today window in place of the one open.
    void ShowToday();
    // Null until "&Vandaag"; it goes with this window, just before the strategy.
    ZStrategyToday* TodayWindow() const { return m_today.get(); }
    // What the window tells of its stock's deletion; empty when nothing.
    QString Notice() const;

    // Esc and the close button hide the window; its strategy goes shortly after.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A language switch retranslates the window at once.
    void changeEvent(QEvent* event) override;

private:
    class ChartHost;

    QPushButton* AddButton(unsigned id);
    QPushButton* ButtonOf(unsigned id) const;
    QWidget* BuildControlColumn(QPushButton* chooser);
    // The texts of the controls and the chart in the current language.
    void SetTexts();
    void CreateChart();
    void SetStockButtonsEnabled(bool enabled);
    void ChooseStock();
    void DrawSignalChart();
    void DrawPluginChart();
    void DrawConsistencyChart();
    void Recalculate();
    void ShowPortfolio();
    // A stock deleted from the document leaves the list; when it was the
    // shown one, the window says so and waits for another choice.
    void OnStockRemoved(const std::string& name);

    ZStrategy& m_strategy;
    // Null once the document closes; the window closes with it.
    DocumentRef<CQuorinDoc> m_document;
    std::unique_ptr<ZGraphMain> m_chart;
    QComboBox* m_stocks = nullptr;
    QLabel* m_criterion = nullptr;
    QLabel* m_notice = nullptr;
    std::string m_removedStock;  // the shown stock when it was deleted, until another is chosen
    int m_stockListener = 0;
    std::unique_ptr<ZStrategyToday> m_today;
};

// Makes a strategy from descriptor on document and opens its window as the
// program's current strategy (the previous strategy and its window go).
// Null when the plug-in does not bind, which the binder has told the user.
ZStrategyDlg* OpenStrategyWindow(CQuorinDoc* document, const std::string& descriptor, QWidget* owner);

#pragma once
// ZCompView: the chart pane of the compare window. It holds the comparison
// (stocks and colours, dates, period), draws it, prints it from the chart's
// context menu and keeps it as "LastUsed" when the window closes. Every
// change ends in an update of the document, which redraws the chart and
// refreshes the form beside it.
#include "comparison.h"
#include "view.h"

#include <memory>
#include <string>

class CQuorinDoc;
class ZGraphMain;
struct IChartservChart;

// Draws the comparison's lines and its 100% line.
void PlotComparison(IChartservChart* chart, const ZCompareChart& series);

class ZCompView : public CView {
    Q_OBJECT
public:
    static constexpr unsigned kPrintCommand = 2049;
    static constexpr long kHintSettings = 2;
    static constexpr long kHintDateOrLanguage = 101;

    explicit ZCompView(QWidget* parent = nullptr);
    ~ZCompView() override;

    void OnInitialUpdate() override;
    void OnUpdate(DocumentView* sender, long hint, void* hintObject) override;
    // Keeps the state as "LastUsed" while the stocks still exist.
    void OnDocumentClosed() override;

    const ZComparison& Comparison() const { return m_comparison; }
    void SetDates(ZDate date100, ZDate begin, ZDate end);
    void SetPeriod(int count, int unit);
    void SetColour(const ZStock* stock, ZColour colour);
    // A compared stock is removed when the user agrees; another one is added
    // in the first free slot (false and a message when all are taken).
    bool AddOrRemoveStock(const ZStock* stock, ZColour colour);
    void RemoveAll();
    void SelectBest5(ZDate begin, ZDate end);
    // Reads the stored configuration of name; a missing or damaged one leaves
    // no stock and the dates and period as they were.
    void LoadConfiguration(const std::string& name);
    std::string ConfigurationString() const;
    // Empties the slots of stocks the document no longer holds; every reader
    // of the comparison after a change of the document calls it first.
    void ForgetRemovedStocks();

    ZGraphMain* Chart() const { return m_chart.get(); }
    // The print header: the names of the first five slots, "..." for more.
    std::string PrintHeader() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CQuorinDoc* priceDocument() const;
    void saveLastUsed();
    void buildChart();
    void changed();

    ZComparison m_comparison;
    std::unique_ptr<ZGraphMain> m_chart;
};

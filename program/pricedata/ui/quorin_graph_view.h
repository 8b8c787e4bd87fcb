#pragma once
// ZQuorinGraphView: the right pane of the price window, the chart of the
// document's current stock over the chosen period: prices as a line or
// candles with moving averages and transaction strokes, or the day-to-day
// percentage changes.
#include "price_chart_plan.h"
#include "view.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ZGraphMain;

// The transactions of every open portfolio, for the strokes; installed by
// the portfolio side of the program. Without one no strokes are drawn.
using ChartTransactionSource = std::function<std::vector<ChartTransaction>()>;
void SetChartTransactionSource(ChartTransactionSource source);

class ZQuorinGraphView : public CView {
    Q_OBJECT
public:
    static constexpr unsigned kPrintCommand = 2049;
    static constexpr long kHintSettings = 2;
    static constexpr long kHintDateOrLanguage = 101;
    static constexpr unsigned kSelectStockCommand = 32773;
    static constexpr unsigned kManualEntryCommand = 32777;

    explicit ZQuorinGraphView(QWidget* parent = nullptr);
    ~ZQuorinGraphView() override;

    // Builds the chart once and fills it.
    void OnInitialUpdate() override;
    void OnUpdate(DocumentView* sender, long hint, void* hintObject) override;

    // Null when the chart component could not be created.
    ZGraphMain* Chart() const { return m_chart.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildChart();
    // Axis titles and menu texts in the current language.
    void retranslate();
    void refreshMenuItem(unsigned command, unsigned textId);
    void draw();
    void show(const PriceChartPlan& plan, const std::string& stockName);
    // Prints the chart through the print component.
    void print();

    std::unique_ptr<ZGraphMain> m_chart;
};

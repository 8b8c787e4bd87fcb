#pragma once
// ZQuorinGraphView: the right pane of the price window, the chart of the
// document's current stock over the chosen period: prices as a line or
// candles with moving averages and transaction strokes, or the day-to-day
// percentage changes.
#include "chart_look.h"
#include "price_chart_plan.h"
#include "view.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ZGraphMain;
class ZStock;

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
    // A settings hint refills the chart only when something it shows changed,
    // so that the user's zoom survives one that changes nothing here.
    void OnUpdate(DocumentView* sender, long hint, void* hintObject) override;

    // Null when the chart component could not be created.
    ZGraphMain* Chart() const { return m_chart.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Everything a fill takes from the document, the settings and the clock.
    struct Content {
        const ZStock* stock = nullptr;  // null: the chart stays empty
        unsigned long priceRevision = 0;
        int chartMode = 0;
        unsigned firstDay = 0;
        unsigned lastDay = 0;
        PriceChartSettings settings;
        std::vector<ChartTransaction> transactions;
        std::string horizontalTitle;
        std::string verticalTitle;
        bool operator==(const Content&) const = default;
    };

    void buildChart();
    // Axis titles and menu texts in the current language.
    void retranslate();
    void refreshMenuItem(unsigned command, unsigned textId);
    Content currentContent() const;
    void draw(const Content& content);
    void show(const PriceChartPlan& plan, const Content& content);
    // Prints the chart through the print component.
    void print();

    std::unique_ptr<ZGraphMain> m_chart;
    ChartLook m_look;             // as last given to the chart
    std::optional<Content> m_content;  // of the last fill
};

#pragma once
// ZDlgOptions: the option series of the current stock, filtered by expiry
// month and year: whether the call or put of a series exists, the dates of
// its first and last price and a chart of its prices. Deleting a series
// removes its call and its put at once.
#include "dialog.h"
#include "option_labels.h"

#include <memory>
#include <string>
#include <vector>

class CQuorinDoc;
class IChartservChart;
class QLabel;
class QListWidget;
class QRadioButton;
class QSize;
class ZDaySeries;
class ZGraphMain;
class ZStock;

// Adds the prices of days firstDay..lastDay to the chart's base line (x the
// day number, y the price in money units); days without a price are skipped.
void PlotOptionPrices(IChartservChart* chart, const ZDaySeries& prices, unsigned firstDay, unsigned lastDay);

class ZDlgOptions : public ZDialog {
    Q_OBJECT
public:
    // Below this client size the dialog snaps back to kSnapWidth x kSnapHeight.
    static constexpr int kMinWidth = 450, kMinHeight = 365, kSnapWidth = 470, kSnapHeight = 400;

    ZDlgOptions(CQuorinDoc* document, ZStock* stock, QWidget* owner);
    ~ZDlgOptions() override;

    void FillSeriesList();
    void ShowSeries();
    void OnDeleteSeries();

    const std::vector<std::string>& Labels() const { return m_labels; }
    ZGraphMain* Chart() const { return m_chart.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void collectLabels();
    void createChart();
    void clearSeriesInfo();
    // A square beside the controls, as large as the client area allows.
    void placeChart(const QSize& client);
    bool isSelected(const QListWidget* list, const QString& text) const;

    CQuorinDoc* m_document;
    ZStock* m_stock;
    std::vector<std::string> m_labels;
    std::unique_ptr<ZGraphMain> m_chart;

    QWidget* m_column;
    QListWidget* m_series;
    QListWidget* m_months;
    QListWidget* m_years;
    QRadioButton* m_call;
    QLabel* m_presence;
    QLabel* m_firstPrice;
    QLabel* m_lastPrice;
};

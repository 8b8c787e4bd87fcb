#pragma once
// ZBlackScholes: values one option of a stock of the price document with the
// Black & Scholes formula, shows the stock's implied volatility of the date,
// and on request charts that volatility over the stock's whole history with
// its smoothed line.
#include "dialog.h"
#include "option_study.h"

#include <memory>
#include <vector>

class CQuorinDoc;
struct IChartservChart;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;
class ZStudyChart;

// Draws the volatility points and their smoothed line ("expAve", yellow).
void PlotVolatility(IChartservChart* chart, const std::vector<ZVolatilityPoint>& points, const std::string& xTitle);

class ZBlackScholes : public ZDialog {
    Q_OBJECT
public:
    ZBlackScholes(CQuorinDoc* doc, QWidget* owner = nullptr);
    ~ZBlackScholes() override;

    // "&Bereken": values the option from the fields, or says what is wrong.
    void Compute();
    // A new stock chosen: its close at or before the date and, when shown, its chart.
    void StockChanged();
    void ChooseStock();
    void ShowChart(bool on);
    void PrintChart();

    ZStudyChart* Chart() const { return m_chart.get(); }

private:
    void buildControls();
    void fillChart();
    ZOptionStudyInput input() const;

    CQuorinDoc* m_doc;
    QComboBox* m_stock = nullptr;
    QLineEdit* m_underlying = nullptr;
    QRadioButton* m_call = nullptr;
    QRadioButton* m_put = nullptr;
    QComboBox* m_month = nullptr;
    QComboBox* m_year = nullptr;
    QLineEdit* m_strike = nullptr;
    QLineEdit* m_date = nullptr;
    QLabel* m_value = nullptr;
    QLabel* m_volatility = nullptr;
    QCheckBox* m_chartOn = nullptr;
    QVBoxLayout* m_chartPlace = nullptr;
    std::unique_ptr<ZStudyChart> m_chart;
};

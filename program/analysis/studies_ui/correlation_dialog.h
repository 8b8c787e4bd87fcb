#pragma once
// ZCorrelation: the correlation of two stocks' closes, the second optionally
// shifted in time, for one pair on request or for every pair of recently
// quoted stocks, listed in a grid; the chart below shows the selected row's
// two series, the second scaled onto the first.
#include "correlation.h"
#include "dialog.h"
#include "win_types.h"

#include <memory>

class CQuorinDoc;
class CvsFlexGrid;
struct IChartservChart;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;
class ZStudyChart;

// Draws the aligned pair: "S1" the first's closes, "S2" the second's scaled by k.
void PlotCorrelationPair(IChartservChart* chart, const ZAlignedSeries& aligned, double k, COLORREF colour1,
                         COLORREF colour2, const std::string& xTitle);

class ZCorrelation : public ZDialog {
    Q_OBJECT
public:
    ZCorrelation(CQuorinDoc* doc, QWidget* owner = nullptr);
    ~ZCorrelation() override;

    void OnCompute();
    void OnComputeAll();
    void OnClear();
    void OnChooseStock(int which);
    void OnColour(int which);
    void OnChart(bool on);
    // The chart of the grid's current row; the row's stocks become the lists' choice.
    void DrawChart();
    void OnPrint();

    CvsFlexGrid* Grid() const { return m_grid; }
    ZStudyChart* Chart() const { return m_chart.get(); }

private:
    void buildControls();
    void appendRow(const ZCorrelationRow& row);
    // The shift field as a whole number of days; false (told) when it is none.
    bool readShift(int* shift) const;
    void selectName(QComboBox* list, const std::string& name);
    void showColours();

    CQuorinDoc* m_doc;
    CvsFlexGrid* m_grid = nullptr;
    QComboBox* m_lists[2] = {};
    QLabel* m_swatches[2] = {};
    QToolButton* m_colourButtons[2] = {};
    QLineEdit* m_shift = nullptr;
    QCheckBox* m_chartOn = nullptr;
    QVBoxLayout* m_chartPlace = nullptr;
    std::unique_ptr<ZStudyChart> m_chart;
    COLORREF m_colours[2] = {0x0000FF, 0xFF0000};  // red, blue
    ZAlignedSeries m_aligned;
};

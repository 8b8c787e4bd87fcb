#pragma once
// ZDlgAsrAuto: the automatic sector classification. The user sets the
// largest number of stocks per sector, calculates, and picks the step to
// apply with the help of a chart of four measures per step and the list of
// the stocks of each group of that step.
#include "dialog.h"
#include "sector_classifier.h"

#include <memory>

struct IChartservChart;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class ZGraphCount;
class ZSectorDoc;

class ZDlgAsrAuto : public ZDialog {
    Q_OBJECT
public:
    // Which of the four measures the chart shows.
    struct ChartChoice {
        bool chi = true;
        bool sectors = false;
        bool unclassified = false;
        bool largest = false;
    };

    ZDlgAsrAuto(ZSectorDoc& doc, QWidget* owner);
    ~ZDlgAsrAuto() override;

    // The document needs at least 3 stocks; false (and a message) when it has fewer.
    bool Prepare();

    void OnCalculate();
    void OnStepChange();
    void OnChartChoice();
    void ShowSector();

    // A test draws into its own chart instead of the chart component's.
    void UseChart(IChartservChart* chart) { m_chart = chart; }
    const ZAsrClassifier* Classifier() const { return m_classifier.get(); }

    static void SetUpPanes(IChartservChart& chart, const ChartChoice& choice, const QStringList& titles);
    static void DrawSteps(IChartservChart& chart, const ChartChoice& choice,
                          const std::vector<ZAsrClassifier::Step>& steps);

    void accept() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    ChartChoice Choice();
    QStringList PaneTitles() const;
    void DrawChart();
    void ShowStep(int step);

    ZSectorDoc& m_doc;
    std::vector<std::string> m_names;
    std::unique_ptr<ZAsrClassifier> m_classifier;
    std::unique_ptr<ZGraphCount> m_graph;
    IChartservChart* m_chart = nullptr;

    QSpinBox* m_maxStocks;
    QSpinBox* m_step;
    QSpinBox* m_sectorNumber;
    QCheckBox* m_showChi;
    QCheckBox* m_showSectors;
    QCheckBox* m_showUnclassified;
    QCheckBox* m_showLargest;
    QLabel* m_chi;
    QLabel* m_sectors;
    QLabel* m_unclassified;
    QLabel* m_largest;
    QListWidget* m_stocks;
    QPushButton* m_ok = nullptr;
};

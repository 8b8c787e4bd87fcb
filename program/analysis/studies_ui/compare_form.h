#pragma once
// ZCompareView: the control form on the left of the compare window: the
// stock list, the three dates, the percent switch and period, the named
// configurations and one coloured label per compared stock. Moving over a
// label selects its stock and slants it; a click asks to remove the stock.
#include "comparison.h"
#include "view.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class ZCompView;

class ZCompareView : public CView {
    Q_OBJECT
public:
    // The label of the j-th compared stock is named "ctl_<kFirstLabelId + j>".
    static constexpr unsigned kFirstLabelId = 4800;
    static constexpr unsigned kTemplateId = 309;

    explicit ZCompareView(QWidget* parent = nullptr);
    ~ZCompareView() override;

    // The chart pane whose comparison this form shows and changes.
    void SetChartView(ZCompView* chart) { m_chart = chart; }

    void OnInitialUpdate() override;
    void OnUpdate(DocumentView* sender, long hint, void* hintObject) override;

    // A stock chosen in the list: added with a colour no label uses, unless
    // it is compared already.
    void OnSelectStock(const QString& name);
    void OnChooseStock();
    void OnColour();
    enum class DateKind { kBegin, kHundred, kEnd };
    void OnDate(DateKind kind);
    void OnPercent();
    void OnPeriodChange();
    void OnBest5();
    void OnClearAll();
    void OnSaveConfiguration();
    void OnLoadConfiguration();
    void OnDeleteConfiguration();
    // A press on the label of the stock named name.
    void OnLabelPressed(const QString& name);
    void OnLabelHovered(QLabel* label, bool inside);

    // A colour that no label uses: a pure colour while one is free.
    ZColour PickColour() const;
    // The labels of the compared stocks, top to bottom.
    std::vector<QLabel*> Labels() const { return m_labels; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void retranslate();
    void refresh();
    void rebuildLabels();
    void showSelectedColour();
    void selectName(const QString& name);
    ZDate dateOf(DateKind kind) const;
    QString formText(unsigned label) const;

    ZCompView* m_chart = nullptr;
    QComboBox* m_stocks = nullptr;
    QToolButton* m_chooser = nullptr;
    QToolButton* m_colour = nullptr;
    QToolButton* m_load = nullptr;
    QToolButton* m_save = nullptr;
    QToolButton* m_delete = nullptr;
    QPushButton* m_dates[3] = {};
    QCheckBox* m_percent = nullptr;
    QLineEdit* m_period = nullptr;
    QComboBox* m_unit = nullptr;
    QPushButton* m_best5 = nullptr;
    QPushButton* m_clearAll = nullptr;
    QLabel* m_addLabel = nullptr;
    QLabel* m_labelsHint = nullptr;
    QVBoxLayout* m_labelPlace = nullptr;
    std::vector<QLabel*> m_labels;
    bool m_refreshing = false;
};

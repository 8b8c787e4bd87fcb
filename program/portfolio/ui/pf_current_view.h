#pragma once
// ZPfCurrent: the upper pane of the portfolio window: the open positions on
// the working date with their values and results, four summary lines and
// the result since the start of a chosen period ("Winst sinds").
#include "pf_current_model.h"
#include "pf_grid_view.h"

#include <array>

class QLabel;
class QPushButton;

class ZPfCurrent : public ZPfGridView {
    Q_OBJECT
public:
    static constexpr unsigned kContextMenu = 261;
    static constexpr unsigned kPrintCommand = 32894;

    explicit ZPfCurrent(QWidget* parent = nullptr);

    // The rows follow once the window has shown.
    void OnUpdate(DocumentView* sender, long hint, void* hintObject) override;

    // The totals and texts of the last update, for the export and print.
    const ZPfCurrentTotals& Totals() const { return m_totals; }
    QPushButton* PeriodButton() const { return m_periodButton; }
    QLabel* SummaryLabel(int line) const { return m_labels[static_cast<std::size_t>(line)]; }
    // The period result as one printed line: "Winst sinds <start>: <result>".
    std::string ProfitSinceLine() const;

private:
    void onPeriod();
    void showLanguageTexts();

    std::array<QLabel*, 5> m_labels;  // four summary lines and the period result
    QLabel* m_since;
    QPushButton* m_periodButton;
    ZPfCurrentTotals m_totals;
};

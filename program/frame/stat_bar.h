#pragma once
// ZStatBar: the statistics bar of the current stock, ten panes with a tool
// tip each. General\StatBar places it: -1 at the bottom, 1 at the top, 0
// hidden at the bottom, anything else hidden.
#include "stat_figures.h"

#include <QToolBar>

#include <array>

class QLabel;
class QMainWindow;

class ZStatBar : public QToolBar {
    Q_OBJECT
public:
    static constexpr unsigned kBarId = 32838;

    // Adds itself to frame where General\StatBar says.
    explicit ZStatBar(QMainWindow& frame);

    void SetTexts(const StatTexts& texts);
    QString PaneText(int pane) const;
    // Title, tool tips, labels and pane widths from the current resources.
    void Retranslate();
    const StatLabels& Labels() const { return m_labels; }

private:
    std::array<QLabel*, 10> m_panes{};
    StatLabels m_labels = DutchStatLabels();
};

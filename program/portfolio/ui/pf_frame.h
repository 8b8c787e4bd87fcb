#pragma once
// ZTTGFrame: the portfolio window, an MDI child with three panes: the current
// positions, the history and the chart, stacked or with the two grids side by
// side above the chart. It opens where the LocSize P_ settings say and never
// stores its placement or pane sizes.
#include "frame_placement.h"
#include "mdi_child.h"

class QSplitter;

class ZTTGFrame : public CMDIChildWnd {
    Q_OBJECT
public:
    ZTTGFrame();

    bool OnCreateClient(CCreateContext& context) override;
    void InitialUpdateFrame(CDocument* doc, bool makeVisible) override;

    // The splitter of the three panes (stacked) or of the grids' row and the chart.
    QSplitter* OuterSplitter() const { return m_outer; }
    // The splitter of the two grids side by side; null when stacked.
    QSplitter* InnerSplitter() const { return m_inner; }

private:
    QSplitter* m_outer = nullptr;
    QSplitter* m_inner = nullptr;
    ZFramePlacement m_placement;
};

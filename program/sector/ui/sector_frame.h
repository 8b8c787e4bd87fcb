#pragma once
// ZSectorFrame: the sector window, an MDI child split into the property grid
// on the left and, on the right, the information pane above the graph pane.
// It opens where the LocSize A_ settings say and never stores its placement.
#include "frame_placement.h"
#include "mdi_child.h"

class QSplitter;

class ZSectorFrame : public CMDIChildWnd {
    Q_OBJECT
public:
    ZSectorFrame();

    bool OnCreateClient(CCreateContext& context) override;
    void InitialUpdateFrame(CDocument* doc, bool makeVisible) override;

    QSplitter* OuterSplitter() const { return m_outer; }
    QSplitter* InnerSplitter() const { return m_inner; }

private:
    QSplitter* m_outer = nullptr;
    QSplitter* m_inner = nullptr;
    ZFramePlacement m_placement;
};

#pragma once
// ZTGFrame: the price window, an MDI child split into the price list on the
// left and the chart on the right. Its caption stays the template's ("Koers");
// the document's title shows in the main frame. It opens where the LocSize
// K_ settings say and never stores its placement.
#include "frame_placement.h"
#include "mdi_child.h"

class QSplitter;

class ZTGFrame : public CMDIChildWnd {
    Q_OBJECT
public:
    ZTGFrame();

    bool OnCreateClient(CCreateContext& context) override;
    void InitialUpdateFrame(CDocument* doc, bool makeVisible) override;

    QSplitter* Splitter() const { return m_splitter; }

protected:
    QSize DefaultSize(const QMdiArea& area) const override;

private:
    QSplitter* m_splitter = nullptr;
    ZFramePlacement m_placement;
};

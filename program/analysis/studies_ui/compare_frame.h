#pragma once
// ZCCFrame: the compare window, an MDI child split into the control form on
// the left and the chart on the right, titled "Vergelijk" whatever the
// document's title. OpenCompareWindow opens one on a price document.
#include "mdi_child.h"

class CDocTemplate;
class CQuorinDoc;
class QSplitter;
class ZCompView;
class ZCompareView;

class ZCCFrame : public CMDIChildWnd {
    Q_OBJECT
public:
    ZCCFrame();

    bool OnCreateClient(CCreateContext& context) override;

    ZCompareView* Form() const { return m_form; }
    ZCompView* ChartView() const { return m_chart; }

private:
    QSplitter* m_splitter = nullptr;
    ZCompareView* m_form = nullptr;
    ZCompView* m_chart = nullptr;
};

// The parts of the compare template.
CMDIChildWnd* NewCompareFrame();
CView* NewCompareView();

// A new compare window on doc through the compare template, showing the
// comparison of the window closed last; null (and a message) when no window
// can be made.
ZCCFrame* OpenCompareWindow(CQuorinDoc& doc, CDocTemplate* compareTemplate);

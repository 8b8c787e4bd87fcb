/*
 * Builds the portfolio window's client area from views created one after the other and laid out in
 * one or two splitters, with starting sizes read from the profile. The constructor applies a
 * stored geometry, if there is one; OnCreateClient then makes the panes and picks the active view;
 * InitialUpdateFrame shows the window at its stored place after the base class has done its part.
 */
#include "pf_frame.h"

#include "pf_current_view.h"
#include "pf_graph_view.h"
#include "pf_history_view.h"
#include "profile.h"

#include <QSplitter>

namespace {

constexpr const char* kSection = "LocSize";
constexpr int kChartHeightBesideGrids = 250;
constexpr int kMinimumRowHeight = 50;

}  // namespace

ZTTGFrame::ZTTGFrame() : m_placement("P_")
{
    if (m_placement.Geometry())
        SetInitialGeometry(*m_placement.Geometry());
}

bool ZTTGFrame::OnCreateClient(CCreateContext& context)
{
    const int currentSize = GetProfileInt(kSection, "P_huidigvak", 150);
    const int historySize = GetProfileInt(kSection, "P_histvak", 150);
    const bool besideEachOther = GetProfileInt(kSection, "P_naast", 0) != 0;

    // The document's views come in this order: the commands rely on it.
    CView* current = CreateView(context, [] { return new ZPfCurrent; });
    CView* history = current ? CreateView(context, [] { return new ZPfHistory; }) : nullptr;
    CView* chart = history ? CreateView(context, [] { return new ZPfGraphView; }) : nullptr;
    // Each view is created only if the one before it succeeded, so a null chart stands for a
    // failure at any step. No splitter owns the views yet, so they are deleted here; deleting a
    // null pointer does nothing.
    if (!chart) {
        delete history;
        delete current;
        return false;
    }
    m_outer = new QSplitter(Qt::Vertical);
    m_outer->setObjectName("ctl_59648");  // the framework's first pane
    m_outer->setChildrenCollapsible(false);
    if (besideEachOther) {
        m_inner = new QSplitter(Qt::Horizontal);
        m_inner->addWidget(current);
        m_inner->addWidget(history);
        m_inner->setStretchFactor(1, 1);
        m_inner->setSizes({currentSize, 1});
        m_inner->setMinimumHeight(kMinimumRowHeight);
        chart->setMinimumHeight(kMinimumRowHeight);
        m_outer->addWidget(m_inner);
        m_outer->addWidget(chart);
        m_outer->setSizes({historySize, kChartHeightBesideGrids});
        SetActiveView(chart);
    } else {
        m_outer->addWidget(current);
        m_outer->addWidget(history);
        m_outer->addWidget(chart);
        m_outer->setSizes({currentSize, historySize, 1});
        SetActiveView(history);
    }
    // The last index is 2 when stacked and 1 side by side, the chart both times: it takes spare
    // height.
    m_outer->setStretchFactor(m_outer->count() - 1, 1);
    setWidget(m_outer);
    return true;
}

void ZTTGFrame::InitialUpdateFrame(CDocument* doc, bool makeVisible)
{
    CMDIChildWnd::InitialUpdateFrame(doc, makeVisible);
    m_placement.ShowPlaced(this);
}

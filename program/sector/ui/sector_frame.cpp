/*
 * Builds the sector window's client area. OnCreateClient makes three views one after another, then
 * places them in two nested splitters whose starting sizes come from the profile. The constructor
 * applies a stored geometry when there is one, and InitialUpdateFrame leaves showing the frame to
 * the placement once the base class has done its update.
 */
#include "sector_frame.h"

#include "asr_graph_view.h"
#include "asr_info_view.h"
#include "asr_prop_view.h"
#include "profile.h"

#include <QSplitter>

namespace {

constexpr const char* kSection = "LocSize";
constexpr int kMinimumPane = 50;
constexpr int kRightColumnWidth = 200;

}  // namespace

ZSectorFrame::ZSectorFrame() : m_placement("A_")
{
    if (m_placement.Geometry())
        SetInitialGeometry(*m_placement.Geometry());
}

bool ZSectorFrame::OnCreateClient(CCreateContext& context)
{
    const int leftWidth = GetProfileInt(kSection, "A_leftWidth", 250);
    const int infoHeight = GetProfileInt(kSection, "A_rightHeight", 250);

    CView* properties = CreateView(context, [] { return new ZAsrPropView; });
    // A view is made only when the one before it succeeded, so a null graph stands for a failure
    // anywhere in the chain.
    CView* info = properties ? CreateView(context, [] { return new ZAsrInfoView; }) : nullptr;
    CView* graph = info ? CreateView(context, [] { return new ZAsrGraphView; }) : nullptr;
    if (!graph) {
        delete info;
        delete properties;
        return false;
    }
    m_outer = new QSplitter(Qt::Horizontal);
    m_outer->setObjectName("ctl_59648");  // the framework's first pane
    m_outer->setChildrenCollapsible(false);
    m_inner = new QSplitter(Qt::Vertical);
    m_inner->setChildrenCollapsible(false);
    properties->setMinimumWidth(kMinimumPane);
    m_inner->setMinimumWidth(kMinimumPane);
    info->setMinimumHeight(1);
    m_inner->addWidget(info);
    m_inner->addWidget(graph);
    // With stretch on index 1, extra height goes to the graph and the information pane keeps its
    // own.
    m_inner->setStretchFactor(1, 1);
    m_inner->setSizes({infoHeight, 1});
    m_outer->addWidget(properties);
    m_outer->addWidget(m_inner);
    m_outer->setStretchFactor(1, 1);
    m_outer->setSizes({leftWidth, kRightColumnWidth});
    setWidget(m_outer);
    SetActiveView(properties);
    return true;
}

void ZSectorFrame::InitialUpdateFrame(CDocument* doc, bool makeVisible)
{
    CMDIChildWnd::InitialUpdateFrame(doc, makeVisible);
    m_placement.ShowPlaced(this);
}

/*
 * Builds the contents of one price window in steps. The constructor takes over a stored geometry
 * if the placement has one, OnCreateClient makes both views and puts them in the splitter, and
 * InitialUpdateFrame shows the frame after the base class has done its part.
 */
#include "price_frame.h"

#include "profile.h"
#include "quorin_graph_view.h"
#include "quorin_view.h"

#include <QMdiArea>
#include <QSplitter>

#include <algorithm>

namespace {

constexpr const char* kSection = "LocSize";

}  // namespace

ZTGFrame::ZTGFrame() : m_placement("K_")
{
    if (m_placement.Geometry())
        SetInitialGeometry(*m_placement.Geometry());
}

bool ZTGFrame::OnCreateClient(CCreateContext& context)
{
    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setObjectName("ctl_59648");  // the framework's first pane

    CCreateContext textContext = context;
    textContext.m_newView = [] { return new CQuorinView; };
    CView* text = CreateView(textContext);
    CCreateContext chartContext = context;
    chartContext.m_newView = [] { return new ZQuorinGraphView; };
    // The chart is not tried once the list has failed, and deleting a null view below does
    // nothing, so the splitter gets both views or neither.
    CView* chart = text ? CreateView(chartContext) : nullptr;
    if (!text || !chart) {
        delete text;
        delete m_splitter;
        m_splitter = nullptr;
        return false;
    }
    m_splitter->addWidget(text);
    m_splitter->addWidget(chart);
    // Extra width on a resize goes to the chart.
    m_splitter->setStretchFactor(1, 1);
    // The stored width, widened to a whole price line in this font.
    const int textWidth = std::max(GetProfileInt(kSection, "K_tekstvak", 125),
                                   static_cast<CQuorinView*>(text)->LineWidth());
    m_splitter->setSizes({textWidth, 1});
    setWidget(m_splitter);
    SetActiveView(chart);
    return true;
}

void ZTGFrame::InitialUpdateFrame(CDocument* doc, bool makeVisible)
{
    CMDIChildWnd::InitialUpdateFrame(doc, makeVisible);
    m_placement.ShowPlaced(this);
}

QSize ZTGFrame::DefaultSize(const QMdiArea& area) const
{
    // Most of the workspace, so that the list and the chart are readable at once.
    const QSize room = area.viewport()->size();
    // An empty viewport gives no usable size, so the base class decides then; 1000 by 700 gives
    // 900 by 630.
    if (room.width() > 0 && room.height() > 0)
        return room * 9 / 10;
    return CMDIChildWnd::DefaultSize(area);
}

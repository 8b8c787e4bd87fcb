#include "price_frame.h"

#include "profile.h"
#include "quorin_graph_view.h"
#include "quorin_view.h"

#include <QSplitter>
#include <QTimer>

#include <algorithm>

namespace {

constexpr const char* kSection = "LocSize";
enum PlacementType { kStored = 0, kMinimised = 1, kMaximised = 2, kDefault = 3 };

}  // namespace

ZTGFrame::ZTGFrame() : m_placementType(GetProfileInt(kSection, "K_type", kDefault))
{
    if (m_placementType == kStored)
        SetInitialGeometry(QRect(GetProfileInt(kSection, "K_left", 10), GetProfileInt(kSection, "K_top", 10),
                                 GetProfileInt(kSection, "K_width", 500), GetProfileInt(kSection, "K_height", 400)));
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
    CView* chart = text ? CreateView(chartContext) : nullptr;
    if (!text || !chart) {
        delete text;
        delete m_splitter;
        m_splitter = nullptr;
        return false;
    }
    m_splitter->addWidget(text);
    m_splitter->addWidget(chart);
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
    if (m_placementType != kMinimised && m_placementType != kMaximised)
        return;
    // Once the window exists and has been placed inside the main frame.
    QTimer::singleShot(10, this, [this] {
        if (m_placementType == kMinimised)
            showMinimized();
        else
            showMaximized();
    });
}

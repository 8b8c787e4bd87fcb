/*
 * Builds the form and chart panes of the compare window, places them in a splitter, and opens such
 * a window on a price document. The form is tied to its chart while the frame is being made, so
 * its handlers have a comparison to work on. Opening runs in order: create the frame, do the
 * initial update, then load the last used configuration into the chart.
 */
#include "compare_frame.h"

#include "compare_form.h"
#include "compare_store.h"
#include "compare_view.h"
#include "message_box.h"
#include "multi_doc_template.h"
#include "quorin_doc.h"
#include "resource_module.h"
#include "strings_analysis_studies.h"

#include <QSplitter>

namespace {

constexpr int kFormWidth = 170;
constexpr int kNoFrameMessage = 35;

}  // namespace

ZCCFrame::ZCCFrame()
{
    // The window keeps the template's name instead of the document's title.
    SetAddToTitle(false);
}

bool ZCCFrame::OnCreateClient(CCreateContext& context)
{
    auto* form = static_cast<ZCompareView*>(CreateView(context, [] { return new ZCompareView; }));
    auto* chart = form ? static_cast<ZCompView*>(CreateView(context, [] { return new ZCompView; })) : nullptr;
    // A null chart covers both failures, because the chart is not tried without a form; deleting a
    // null form does nothing.
    if (!chart) {
        delete form;
        return false;
    }
    m_form = form;
    m_chart = chart;
    m_form->SetChartView(m_chart);
    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setObjectName("ctl_59648");  // the framework's first pane
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_form);
    m_splitter->addWidget(m_chart);
    // Extra width goes to the chart; the form stays near kFormWidth.
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({kFormWidth, 1});
    setWidget(m_splitter);
    SetActiveView(m_chart);
    return true;
}

CMDIChildWnd* NewCompareFrame()
{
    return new ZCCFrame;
}

CView* NewCompareView()
{
    return new ZCompView;
}

ZCCFrame* OpenCompareWindow(CQuorinDoc& doc, CDocTemplate* compareTemplate)
{
    auto* multi = dynamic_cast<CMultiDocTemplate*>(compareTemplate);
    auto* frame = multi ? dynamic_cast<ZCCFrame*>(multi->CreateNewFrame(&doc)) : nullptr;
    if (!frame) {
        Alert("%s", LoadResString(DialogLabelId(res_ids::IDD_COMPAREFORM, kNoFrameMessage)).c_str());
        return nullptr;
    }
    frame->InitialUpdateFrame(&doc, true);
    frame->ChartView()->LoadConfiguration(kLastUsedConfiguration);
    return frame;
}

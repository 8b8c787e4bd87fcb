/*
 * Draws the document's current graph in an embedded chart and prints that chart. The chart is made
 * on the first initial update and stays null when it cannot be created, so drawing, printing and
 * resizing test for it first. An update empties the chart and draws again from the document's
 * Graph(), whose kind decides between a strategy and a portfolio; the view itself keeps no graph
 * data.
 */
#include "mdl_graph_view.h"

#include "chart_print.h"
#include "chartserv_interfaces.h"
#include "graph_wnd.h"
#include "module_doc.h"
#include "module_window_text.h"
#include "portfolio.h"
#include "strategy.h"

#include <QResizeEvent>

namespace {

constexpr int kHorizontalAxis = 0;
constexpr int kVerticalAxis = 1;
// Kinds from here up are portfolio graphs. The information pane adds the same 100 to its list
// index, so both numbers must change together.
constexpr int kFirstPortfolioKind = 100;
constexpr const char* kPrintLayout = "MdlGraphView";

}  // namespace

ZMdlGraphView::ZMdlGraphView(QWidget* parent) : CView(parent)
{
    MapCommand(kPrintCommand, [this] { Print(); });
}

ZMdlGraphView::~ZMdlGraphView() = default;

int ZMdlGraphView::PortfolioGraphKind(int kind)
{
    static constexpr int kKinds[] = {kGraphValue, kGraphProfit, kGraphPerformance, kGraphReturnRisk,
                                     kGraphEvenness, kGraphMargin};
    // Kind 103 gives index 3 and so kGraphReturnRisk; 99 or 106 falls outside the table and gives
    // -1, which OnUpdate() leaves undrawn.
    const int index = kind - kFirstPortfolioKind;
    return index >= 0 && index < 6 ? kKinds[index] : -1;
}

void ZMdlGraphView::OnInitialUpdate()
{
    if (!m_chart)
        buildChart();
    CView::OnInitialUpdate();
}

void ZMdlGraphView::buildChart()
{
    m_chart = CreateViewChart(this);
    if (!m_chart)
        return;
    IChartservChart* chart = m_chart->Chart();
    chart->SetAxisTitle(kHorizontalAxis, ModuleWindowText(res_ids::IDS_MDW_AXIS_DATE).c_str(), 0);
    chart->SetAxisTitle(kVerticalAxis, ModuleWindowText(res_ids::IDS_MDW_AXIS_PRICE).c_str(), 0);
    chart->InsertMenuItem(MF_STRING, kPrintCommand, ModuleWindowText(res_ids::IDS_MDW_PRINT).c_str());
}

void ZMdlGraphView::OnUpdate(DocumentView* sender, long hint, void* hintObject)
{
    if (!m_chart)
        return;
    IChartservChart* chart = m_chart->Chart();
    // Clearing comes before the choice of graph, so a document without a strategy or portfolio
    // leaves an empty pane instead of the previous drawing.
    chart->Clear();
    if (hint == kHintSettings)
        ApplyChartSettings(chart);
    auto* document = dynamic_cast<ZModuleDoc*>(GetDocument());
    const ZModuleGraph* graph = document ? &document->Graph() : nullptr;
    chart->SetAxisTitle(kHorizontalAxis, ModuleWindowText(res_ids::IDS_MDW_AXIS_DATE).c_str(), 0);
    if (graph && graph->kind >= kFirstPortfolioKind) {
        chart->SetAxisTitle(kVerticalAxis, ModuleWindowText(res_ids::IDS_MDW_AXIS_VALUE).c_str(), 0);
        const int kind = PortfolioGraphKind(graph->kind);
        if (graph->portfolio && kind >= 0)
            graph->portfolio->DrawGraph(chart, kind, ZDate().Set(ZDate::kFirstYear, 3, 1, false));
    } else {
        chart->SetAxisTitle(kVerticalAxis, ModuleWindowText(res_ids::IDS_MDW_AXIS_PRICE).c_str(), 0);
        if (graph && graph->strategy) {
            if (graph->kind == 0)
                graph->strategy->DrawSignalChart(chart);
            else if (graph->kind == 1)
                graph->strategy->DrawChart(chart);
        }
    }
    CView::OnUpdate(sender, hint, hintObject);
}

void ZMdlGraphView::Print()
{
    if (m_chart)
        PrintChart(window(), m_chart->Chart(), kPrintLayout, ModuleWindowText(res_ids::IDS_MDW_PRINT_HEADER));
}

void ZMdlGraphView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    if (m_chart && m_chart->ChartWindow())
        m_chart->ChartWindow()->resize(event->size());
}

/*
 * Draws the picture the sector document asks for and draws it anew on its updates. OnInitialUpdate
 * creates the chart, OnUpdate clears it and hands the document to Draw, and Draw takes the first
 * graph that is set, with the ticked sectors and stocks as the last resort. The choice itself is
 * kept in the document, not here. m_chart stays null when the chart couldn't be created, and the
 * handlers then leave the drawing out.
 */
#include "asr_graph_view.h"

// Before any Qt header: the strategy records have a member named "signals".
#include "sector_doc.h"

#include "chart_print.h"
#include "graph_wnd.h"
#include "language_texts.h"
#include "portfolio.h"
#include "profile.h"
#include "quorin_doc.h"
#include "sector_text.h"
#include "sy_binding.h"

#include <QResizeEvent>

namespace {

constexpr int kHorizontalAxis = 0;
constexpr int kVerticalAxis = 1;
constexpr int kSignalChart = 0;
constexpr int kStrategyChart = 1;

ZDate ChartStart()
{
    ZDate start;
    return start.Set(1996, 3, 1, false);
}

// Stored values are hundredths, so 12345 is drawn as 123.45. A negative value marks a day without
// one and gets no point; a null or empty series draws nothing.
void DrawSeries(IChartservChart* chart, const std::string& name, const ZDaySeries* series, COLORREF colour)
{
    if (!series || series->IsEmpty())
        return;
    for (unsigned day = series->GetFirstDay(); day <= series->GetLastDay(); ++day) {
        const std::int32_t value = series->GetValue(day);
        if (value >= 0)
            chart->AddPoint(name.c_str(), day, value / 100.0, 0);
    }
    chart->SetSeriesColor(name.c_str(), colour, 0);
}

}  // namespace

ZAsrGraphView::ZAsrGraphView(QWidget* parent) : CView(parent)
{
    setMinimumSize(1, 1);
    MapCommand(kPrintCommand, [this] { OnPrint(); });
}

ZAsrGraphView::~ZAsrGraphView() = default;

// Translates by position: 1 gives kGraphProfit, while -1 or 6 falls outside the table and gives
// -1, for which Draw leaves the chart empty.
int ZAsrGraphView::PortfolioGraphKind(int systemGraphKind)
{
    static constexpr int kKinds[] = {kGraphValue,     kGraphProfit,   kGraphPerformance,
                                     kGraphReturnRisk, kGraphEvenness, kGraphMargin};
    return systemGraphKind >= 0 && systemGraphKind < 6 ? kKinds[systemGraphKind] : -1;
}

void ZAsrGraphView::OnInitialUpdate()
{
    // The test keeps the existing chart when the initial update comes more than once.
    if (!m_chart) {
        m_chart = CreateViewChart(this);
        if (m_chart)
            SetChartTexts();
    }
    CView::OnInitialUpdate();
}

// Needs m_chart, so both callers test it first. It runs again on a language change to replace the
// texts.
void ZAsrGraphView::SetChartTexts()
{
    IChartservChart* chart = m_chart->Chart();
    chart->SetAxisTitle(kHorizontalAxis, LanguageText("Datum").c_str(), 0);
    chart->SetAxisTitle(kVerticalAxis, LanguageText("Koers").c_str(), 0);
    // Inserting a command the menu holds renames it in its place.
    chart->InsertMenuItem(MF_STRING, kPrintCommand, LanguageText("Afdrukken").c_str());
}

void ZAsrGraphView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_chart)
        SetChartTexts();
    CView::changeEvent(event);
}

void ZAsrGraphView::OnUpdate(DocumentView* sender, long hint, void* hintObject)
{
    auto* doc = dynamic_cast<ZSectorDoc*>(GetDocument());
    // A change of selection alone doesn't alter the picture, so the chart is neither cleared nor
    // redrawn for it.
    if (hint == kHintSelection || !m_chart || !doc)
        return;
    m_chart->Chart()->Clear();
    if (hint == kHintSettings)
        ApplyChartSettings(m_chart->Chart());
    Draw(*doc);
    CView::OnUpdate(sender, hint, hintObject);
}

// The order of the tests is the order of precedence. Each graph that is set returns, even when its
// kind draws nothing, so the sector series never get mixed into it.
void ZAsrGraphView::Draw(ZSectorDoc& doc)
{
    IChartservChart* chart = m_chart->Chart();
    if (doc.graphStrategy) {
        if (doc.graphKind == kSignalChart)
            doc.graphStrategy->DrawSignalChart(chart);
        else if (doc.graphKind == kStrategyChart)
            doc.graphStrategy->DrawChart(chart);
        return;
    }
    if (doc.systemGraph) {
        const int kind = PortfolioGraphKind(doc.graphKind);
        if (kind >= 0)
            doc.systemGraph->DrawGraph(chart, kind, ChartStart());
        return;
    }
    if (doc.portfolioGraph) {
        // This graph takes its kind from the user's profile, unlike the two above, which follow
        // doc.graphKind.
        doc.portfolioGraph->DrawGraph(chart, GetProfileInt("Depot", "Viewtype", 0), ChartStart());
        return;
    }
    // The ticks of a sector and of its members are independent: a ticked stock is drawn even when
    // its sector isn't ticked.
    for (const auto& sector : doc.sectors) {
        if (sector->selected)
            DrawSeries(chart, sector->name, sector->index.get(), sector->colour);
        for (const auto& member : sector->members)
            if (member->selected)
                DrawSeries(chart, member->name, member->relative.get(), member->colour);
    }
}

void ZAsrGraphView::OnPrint()
{
    if (!m_chart)
        return;
    auto* doc = dynamic_cast<ZSectorDoc*>(GetDocument());
    const std::string title = doc ? doc->GetTitle() : std::string();
    // The title goes between bars: "Tech" is passed as "|Tech|", and a view without a document
    // passes "||".
    PrintChart(window(), m_chart->Chart(), "MdCView", "|" + title + "|");
}

void ZAsrGraphView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    // The view has no layout for the chart window, so its size has to be set here.
    if (m_chart && m_chart->ChartWindow())
        m_chart->ChartWindow()->resize(event->size());
}

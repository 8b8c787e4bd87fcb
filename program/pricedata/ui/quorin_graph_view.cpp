#include "quorin_graph_view.h"

#include "chart_print.h"
#include "graph_wnd.h"
#include "language_texts.h"
#include "mdi_child.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "resource_module.h"
#include "strings_new_user.h"

#include <QResizeEvent>

namespace {

constexpr int kHorizontalAxis = 0;
constexpr int kVerticalAxis = 1;

ChartTransactionSource& TransactionSource()
{
    static ChartTransactionSource source;
    return source;
}

}  // namespace

void SetChartTransactionSource(ChartTransactionSource source)
{
    TransactionSource() = std::move(source);
}

ZQuorinGraphView::ZQuorinGraphView(QWidget* parent) : CView(parent)
{
    MapUpdateUI(kPrintCommand, [this](CCmdUI* ui) { ui->Enable(m_chart != nullptr); });
    MapCommand(kPrintCommand, [this] { print(); });
}

ZQuorinGraphView::~ZQuorinGraphView() = default;

void ZQuorinGraphView::OnInitialUpdate()
{
    if (m_chart)
        return;
    buildChart();
    // Filled at once, so that a new window does not wait for the next change.
    OnUpdate(nullptr, 0, nullptr);
}

void ZQuorinGraphView::buildChart()
{
    m_chart = CreateViewChart(this);
    if (!m_chart)
        return;
    IChartservChart* chart = m_chart->Chart();
    chart->InsertMenuItem(MF_STRING, kPrintCommand, LanguageText("Afdrukken").c_str());
    chart->InsertMenuItem(MF_SEPARATOR, 0, nullptr);
    chart->InsertMenuItem(MF_STRING, kManualEntryCommand, "");
    chart->InsertMenuItem(MF_STRING, kSelectStockCommand, "");
    retranslate();
}

void ZQuorinGraphView::retranslate()
{
    IChartservChart* chart = m_chart->Chart();
    m_chart->FollowLanguage();
    chart->SetAxisTitle(kHorizontalAxis, LanguageText("Datum").c_str(), 0);
    // Inserting a command the menu holds renames it in its place.
    chart->InsertMenuItem(MF_STRING, kPrintCommand, LanguageText("Afdrukken").c_str());
    refreshMenuItem(kManualEntryCommand, res_ids::IDS_CHART_ENTRY);
    refreshMenuItem(kSelectStockCommand, res_ids::IDS_CHART_SELECT);
}

void ZQuorinGraphView::refreshMenuItem(unsigned command, unsigned textId)
{
    // A command without its feature yet stays greyed rather than leading nowhere.
    const UINT state = QueryCommandUI(command).IsEnabled() ? MF_STRING : MF_GRAYED;
    m_chart->Chart()->InsertMenuItem(state, command, LoadResString(textId).c_str());
}

void ZQuorinGraphView::OnUpdate(DocumentView* sender, long hint, void* hintObject)
{
    if (!m_chart)
        return;
    m_chart->Chart()->Clear();
    if (hint == kHintDateOrLanguage) {
        // The chart keeps its settings (its scale among them); only its words change.
        retranslate();
        if (CMDIChildWnd* frame = GetParentFrame())
            frame->OnUpdateFrameTitle();
    } else if (hint == kHintSettings) {
        ApplyChartSettings(m_chart->Chart());
    }
    refreshMenuItem(kManualEntryCommand, res_ids::IDS_CHART_ENTRY);
    draw();
    CView::OnUpdate(sender, hint, hintObject);
}

void ZQuorinGraphView::draw()
{
    const auto* doc = dynamic_cast<const CQuorinDoc*>(GetDocument());
    if (!doc || doc->GetStockCount() == 0 || !doc->currentStock || !doc->currentStock->prices)
        return;
    const ZStock& stock = *doc->currentStock;
    const PriceChartSettings settings = PriceChartSettings::Read();
    const unsigned first = PeriodStartDay(std::time(nullptr), settings.count, settings.period);
    if (doc->chartMode == 0) {
        std::vector<ChartTransaction> transactions;
        if (settings.showTransactions && TransactionSource())
            transactions = TransactionSource()();
        show(PlanPrices(stock.name, *stock.prices, first, ZCalendar::Today().GetDayNumber(), settings, transactions),
             stock.name);
    } else if (doc->chartMode == 1) {
        show(PlanPercentChanges(stock.name, *stock.prices, first), stock.name);
    }
}

void ZQuorinGraphView::show(const PriceChartPlan& plan, const std::string& stockName)
{
    IChartservChart* chart = m_chart->Chart();
    for (const ChartPoint& p : plan.basePoints)
        chart->AddBasePoint(p.x, p.y);
    for (const ChartLine& line : plan.lines) {
        for (const ChartPoint& p : line.points)
            chart->AddPoint(line.name.c_str(), p.x, p.y, 0);
        chart->SetSeriesColor(line.name.c_str(), line.colour, 0);
    }
    // The plan's title in the current language: "Datum    <stock>".
    const std::string title = LanguageText("Datum") + "    " + stockName;
    chart->SetAxisTitle(kHorizontalAxis, title.c_str(), 0);
    // Prices or the day-to-day changes: the vertical axis says which.
    const auto* doc = dynamic_cast<const CQuorinDoc*>(GetDocument());
    const std::string values =
        doc && doc->chartMode == 1 ? LoadResString(res_ids::IDS_CHART_PERCENT) : LanguageText("Koers");
    chart->SetAxisTitle(kVerticalAxis, values.c_str(), 0);
}

void ZQuorinGraphView::print()
{
    if (!m_chart)
        return;
    const auto* doc = dynamic_cast<const CQuorinDoc*>(GetDocument());
    const std::string name = doc && doc->currentStock ? doc->currentStock->name : std::string();
    PrintChart(window(), m_chart->Chart(), "QuorinGraphView", name.empty() ? std::string() : "|" + name + "|");
}

void ZQuorinGraphView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    if (m_chart && m_chart->ChartWindow())
        m_chart->ChartWindow()->resize(event->size());
}

/*
 * Shows the current stock of a price document as a chart and keeps it in step with document,
 * settings, date and language. The initial update creates the chart with its menu and then goes
 * through OnUpdate for the first fill. Each update gathers its input into one Content value, which
 * draw remembers, turns into a plan and passes to show. A settings hint compares that value with
 * the remembered one, so whatever affects the picture has to be part of Content.
 */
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

// Made on first use, so a source can be installed even during static initialisation elsewhere. It
// starts as an empty std::function.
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
    m_look = ChartLook::Read();
    m_chart = CreateViewChart(this);
    if (!m_chart)
        return;
    IChartservChart* chart = m_chart->Chart();
    // Fixes the menu order. The last two commands go in without text because retranslate supplies
    // their text and state straight after.
    chart->InsertMenuItem(MF_STRING, kPrintCommand, LanguageText("Afdrukken").c_str());
    chart->InsertMenuItem(MF_SEPARATOR, 0, nullptr);
    chart->InsertMenuItem(MF_STRING, kManualEntryCommand, "");
    chart->InsertMenuItem(MF_STRING, kSelectStockCommand, "");
    retranslate();
}

// Uses m_chart without a test, so callers must have checked it. The bare date title set here gives
// way to the one with the stock's name once show runs.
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
    const Content content = currentContent();
    if (hint == kHintSettings) {
        // A settings change that leaves the look and the content as they are
        // leaves the chart, and the user's zoom, alone.
        const ChartLook look = ChartLook::Read();
        // m_content has no value until the first fill, so a settings hint before that cannot be
        // taken as unchanged.
        const bool unchanged = m_content && look == m_look && content == *m_content;
        m_look = look;
        if (unchanged) {
            refreshMenuItem(kManualEntryCommand, res_ids::IDS_CHART_ENTRY);
            CView::OnUpdate(sender, hint, hintObject);
            return;
        }
    }
    // show only adds points, so those of the previous fill have to go first.
    m_chart->Chart()->Clear();
    if (hint == kHintDateOrLanguage) {
        // The chart keeps its settings (its scale among them); only its words change.
        retranslate();
        if (CMDIChildWnd* frame = GetParentFrame())
            frame->OnUpdateFrameTitle();
    } else if (hint == kHintSettings) {
        ApplyChartLook(m_chart->Chart(), m_look);
    }
    refreshMenuItem(kManualEntryCommand, res_ids::IDS_CHART_ENTRY);
    // Must follow retranslate, which would otherwise put the bare date title over the one that
    // names the stock.
    draw(content);
    CView::OnUpdate(sender, hint, hintObject);
}

// Without a document, a current stock or its prices the result keeps a null stock and empty
// titles. Two such results are equal, so an empty chart also counts as unchanged.
ZQuorinGraphView::Content ZQuorinGraphView::currentContent() const
{
    Content content;
    const auto* doc = dynamic_cast<const CQuorinDoc*>(GetDocument());
    if (!doc || doc->GetStockCount() == 0 || !doc->currentStock || !doc->currentStock->prices)
        return content;
    const ZStock& stock = *doc->currentStock;
    content.stock = &stock;
    // Compared along with the pointer, which by itself cannot tell that the prices behind it
    // changed.
    content.priceRevision = doc->PriceRevision();
    content.chartMode = doc->chartMode;
    content.settings = PriceChartSettings::Read();
    // Both days follow the clock, so a settings hint on a later day refills the chart even if no
    // setting changed.
    content.firstDay = PeriodStartDay(std::time(nullptr), content.settings.count, content.settings.period);
    content.lastDay = ZCalendar::Today().GetDayNumber();
    // In mode 1 the list stays empty, so a new transaction does not count as a change there. The
    // last test matters because calling an empty std::function throws.
    if (doc->chartMode == 0 && content.settings.showTransactions && TransactionSource()) {
        // Only the stock's own transactions make strokes: another's change nothing here.
        content.transactions = TransactionSource()();
        std::erase_if(content.transactions, [&](const ChartTransaction& t) { return t.stock != stock.name; });
    }
    // The plan's title in the current language: "Datum    <stock>".
    content.horizontalTitle = LanguageText("Datum") + "    " + stock.name;
    // Prices or the day-to-day changes: the vertical axis says which.
    content.verticalTitle =
        doc->chartMode == 1 ? LoadResString(res_ids::IDS_CHART_PERCENT) : LanguageText("Koers");
    return content;
}

void ZQuorinGraphView::draw(const Content& content)
{
    // Stored before the stock is tested, so that an empty fill is remembered too.
    m_content = content;
    if (!content.stock)
        return;
    const ZStock& stock = *content.stock;
    // Only the price plan is given a last day. A mode other than 0 or 1 adds no points and leaves
    // the axis titles as they were.
    if (content.chartMode == 0)
        show(PlanPrices(stock.name, *stock.prices, content.firstDay, content.lastDay, content.settings,
                        content.transactions),
             content);
    else if (content.chartMode == 1)
        show(PlanPercentChanges(stock.name, *stock.prices, content.firstDay), content);
}

void ZQuorinGraphView::show(const PriceChartPlan& plan, const Content& content)
{
    IChartservChart* chart = m_chart->Chart();
    for (const ChartPoint& p : plan.basePoints)
        chart->AddBasePoint(p.x, p.y);
    for (const ChartLine& line : plan.lines) {
        for (const ChartPoint& p : line.points)
            chart->AddPoint(line.name.c_str(), p.x, p.y, 0);
        chart->SetSeriesColor(line.name.c_str(), line.colour, 0);
    }
    chart->SetAxisTitle(kHorizontalAxis, content.horizontalTitle.c_str(), 0);
    chart->SetAxisTitle(kVerticalAxis, content.verticalTitle.c_str(), 0);
}

void ZQuorinGraphView::print()
{
    if (!m_chart)
        return;
    const auto* doc = dynamic_cast<const CQuorinDoc*>(GetDocument());
    const std::string name = doc && doc->currentStock ? doc->currentStock->name : std::string();
    // The stock's name goes out between bars, as in "|Abn|"; without a name the text is empty.
    PrintChart(window(), m_chart->Chart(), "QuorinGraphView", name.empty() ? std::string() : "|" + name + "|");
}

void ZQuorinGraphView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    if (m_chart && m_chart->ChartWindow())
        m_chart->ChartWindow()->resize(event->size());
}

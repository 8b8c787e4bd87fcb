/*
 * Keeps a comparison of stocks and draws it in a chart embedded in the view. Setters alter the
 * comparison and then ask the document to update its views; the redraw happens in OnUpdate, not in
 * the setters. Slots hold plain pointers to stocks owned by the document, so stale ones are
 * emptied before the comparison is drawn. The state is saved as text when the view or its document
 * goes, and is read back by name.
 */
#include "compare_view.h"

#include "chart_print.h"
#include "compare_store.h"
#include "graph_wnd.h"
#include "message_box.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "resource_module.h"
#include "strings_analysis_studies.h"

#include <QResizeEvent>

#include <algorithm>

namespace {

enum Label : unsigned {
    kAskRemove = 30,
    kFull,
    kDateTitle = 36,
    kPriceTitle,
    kPrintText,
};

std::string FormText(unsigned label)
{
    return LoadResString(DialogLabelId(res_ids::IDD_COMPAREFORM, label));
}

}  // namespace

void PlotComparison(IChartservChart* chart, const ZCompareChart& series)
{
    // Points are only added below, so without this the previous drawing would stay under the new
    // one.
    chart->Clear();
    for (const auto& [x, y] : series.base)
        chart->AddBasePoint(x, y);
    for (const ZCompareLine& line : series.lines) {
        for (const auto& [x, y] : line.points)
            chart->AddPoint(line.name.c_str(), x, y, 0);
        chart->SetSeriesColor(line.name.c_str(), line.colour, 0);
    }
}

ZCompView::ZCompView(QWidget* parent) : CView(parent)
{
    MapCommand(kPrintCommand, [this] {
        // The chart is looked up when the command runs, since OnUpdate may have replaced it after
        // the command was mapped.
        if (m_chart && m_chart->Chart())
            PrintChart(window(), m_chart->Chart(), "CompView", PrintHeader());
    });
}

ZCompView::~ZCompView()
{
    if (priceDocument())
        saveLastUsed();
}

void ZCompView::saveLastUsed()
{
    // The window's last state comes back when the next compare window opens.
    WriteConfigurationValue(kLastUsedConfiguration, ConfigurationString());
}

void ZCompView::OnDocumentClosed()
{
    // Must come before RemoveAll, because the saved text is built from the filled slots.
    saveLastUsed();
    // The stocks go with the document.
    m_comparison.RemoveAll();
    CView::OnDocumentClosed();
}

void ZCompView::ForgetRemovedStocks()
{
    CQuorinDoc* doc = priceDocument();
    std::vector<const ZStock*> live;
    if (doc && doc->stocks) {
        ZListIter<ZStock> it(doc->stocks.get());
        for (const ZStock* stock = it.First(); stock; stock = it.Next())
            live.push_back(stock);
    }
    // Slots are compared by address only: a removed stock may be deleted already, so it must not
    // be dereferenced. Slots are emptied in place and the others keep their index. Without a
    // document the live list is empty and each slot is cleared.
    std::sort(live.begin(), live.end());
    for (ZCompareSlot& slot : m_comparison.entries)
        if (slot.stock && !std::binary_search(live.begin(), live.end(), slot.stock))
            slot.stock = nullptr;
}

CQuorinDoc* ZCompView::priceDocument() const
{
    return dynamic_cast<CQuorinDoc*>(GetDocument());
}

void ZCompView::OnInitialUpdate()
{
    // The chart is made before the base class call, so that an update coming from there has
    // something to draw on.
    if (!m_chart)
        buildChart();
    CView::OnInitialUpdate();
}

void ZCompView::buildChart()
{
    m_chart = CreateViewChart(this);
    if (!m_chart)
        return;
    IChartservChart* chart = m_chart->Chart();
    chart->SetAxisTitle(0, FormText(kDateTitle).c_str(), 0);
    chart->SetAxisTitle(1, FormText(kPriceTitle).c_str(), 0);
    chart->InsertMenuItem(MF_BYPOSITION, kPrintCommand, FormText(kPrintText).c_str());
}

void ZCompView::OnUpdate(DocumentView* sender, long hint, void* hintObject)
{
    // Done before the chart check, so stale pointers go even when there is no chart, and before
    // Series() reads the stocks.
    ForgetRemovedStocks();
    if (!m_chart)
        return;
    // Axis titles and the menu text are set only in buildChart, so a new language needs a new
    // chart.
    if (hint == kHintDateOrLanguage) {
        m_chart.reset();
        buildChart();
        if (!m_chart)
            return;
    } else if (hint == kHintSettings) {
        ApplyChartSettings(m_chart->Chart());
    }
    PlotComparison(m_chart->Chart(), m_comparison.Series());
    m_chart->ChartWindow()->update();
    CView::OnUpdate(sender, hint, hintObject);
}

void ZCompView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    if (m_chart && m_chart->ChartWindow())
        m_chart->ChartWindow()->resize(event->size());
}

void ZCompView::changed()
{
    // No sender is named, so this view is updated too; hint 0 means a plain redraw, without
    // rebuilding the chart or applying settings.
    if (CDocument* doc = GetDocument())
        doc->UpdateAllViews(nullptr, 0, nullptr);
}

void ZCompView::SetDates(ZDate date100, ZDate begin, ZDate end)
{
    m_comparison.date100 = date100;
    m_comparison.begin = begin;
    m_comparison.end = end;
    changed();
}

void ZCompView::SetPeriod(int count, int unit)
{
    m_comparison.periodCount = count;
    m_comparison.periodUnit = unit;
    changed();
}

void ZCompView::SetColour(const ZStock* stock, ZColour colour)
{
    // Free slots hold null, so a null stock is turned away before it is looked up.
    const int slot = stock ? m_comparison.SlotOf(stock) : -1;
    if (slot < 0)
        return;
    m_comparison.entries[slot].colour = colour;
    changed();
}

bool ZCompView::AddOrRemoveStock(const ZStock* stock, ZColour colour)
{
    if (!stock)
        return false;
    // The colour matters only for a stock that is added. Answering No still ends in an update and
    // true; false means a null stock or no free slot.
    const int slot = m_comparison.SlotOf(stock);
    if (slot >= 0) {
        const std::string question = FormText(kAskRemove);
        const std::string text = QString::fromStdString(question).arg(QString::fromStdString(stock->name)).toStdString();
        // The text goes through "%s", so a percent sign in a stock's name is not taken as a
        // format.
        if (AskYesNo("%s", text.c_str()))
            m_comparison.entries[slot].stock = nullptr;
    } else if (!m_comparison.Add(stock, colour)) {
        Alert("%s", FormText(kFull).c_str());
        return false;
    }
    changed();
    return true;
}

void ZCompView::RemoveAll()
{
    m_comparison.RemoveAll();
    changed();
}

void ZCompView::SelectBest5(ZDate begin, ZDate end)
{
    std::vector<const ZStock*> stocks;
    if (CQuorinDoc* doc = priceDocument(); doc && doc->stocks) {
        ZListIter<ZStock> it(doc->stocks.get());
        for (const ZStock* stock = it.First(); stock; stock = it.Next())
            stocks.push_back(stock);
    }
    m_comparison.SelectBest5(stocks, begin, end);
    changed();
}

void ZCompView::LoadConfiguration(const std::string& name)
{
    // Runs before parsing, so a configuration that can't be read leaves an empty comparison with
    // its old dates and period; the update below follows either way.
    m_comparison.RemoveAll();
    ZCompareConfiguration config;
    CQuorinDoc* doc = priceDocument();
    if (doc && ParseConfiguration(ConfigurationValue(name), GetQuorinDocHost().GetWorkingDate(), &config)) {
        m_comparison.begin = config.begin;
        m_comparison.end = config.end;
        m_comparison.date100 = config.date100;
        m_comparison.periodCount = config.periodCount;
        m_comparison.periodUnit = config.periodUnit;
        // The i-th stored stock goes to slot i, so this relies on ParseConfiguration giving no
        // more stocks than there are slots.
        for (std::size_t i = 0; i < config.stocks.size(); ++i)
            m_comparison.entries[i] = {doc->FindStock(config.stocks[i].first), config.stocks[i].second};
    }
    changed();
}

std::string ZCompView::ConfigurationString() const
{
    return ConfigurationText(m_comparison, GetQuorinDocHost().GetWorkingDate());
}

std::string ZCompView::PrintHeader() const
{
    std::string names;
    // Free slots are skipped. Alfa in slot 0 and Gamma in slot 2 give "|Alfa  Gamma  |"; a stock
    // in slot 5 adds "..." before the closing bar.
    for (int i = 0; i < 5; ++i)
        if (const ZStock* stock = m_comparison.entries[i].stock)
            names += stock->name + "  ";
    if (m_comparison.entries[5].stock)
        names += "...";
    return "|" + names + "|";
}

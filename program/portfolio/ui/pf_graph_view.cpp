/*
 * Shows a portfolio as a chart inside a view and offers the document's commands in the chart's
 * menu. The chart is built after the window's first paint, and until then updates and resizes pass
 * it by. An update clears the chart, rebuilds or restyles it when the hint asks for that, ticks
 * the current kind in the menu and lets the engine draw. Menu choices carry document command
 * numbers, so the document keeps the kind and the view reads it back on each draw.
 */
#include "pf_graph_view.h"

#include "first_paint.h"
#include "graph_wnd.h"
#include "language_texts.h"
#include "message_text.h"
#include "pf_doc.h"
#include "pf_grid_view.h"
#include "portfolio.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QResizeEvent>

namespace {

constexpr int kHorizontalAxis = 0;
constexpr int kVerticalAxis = 1;

// The menu text of a kind; kind 1 is the language's word for profit.
std::string KindMenuText(int kind)
{
    using namespace res_ids;
    // Indexed by kind without a range check, so callers must pass a listed kind. The 0 at index 1
    // only fills the place of profit, which is looked up as a language text.
    static constexpr unsigned kTexts[] = {IDS_PFW_KIND_VALUE,       0,
                                          IDS_PFW_KIND_RATIO,       IDS_PFW_KIND_PERFORMANCE,
                                          IDS_PFW_KIND_EQUITY,      IDS_PFW_KIND_RETURN_RISK,
                                          IDS_PFW_KIND_EVENNESS,    IDS_PFW_KIND_MARGIN};
    return kind == kGraphProfit ? LanguageText("Winst") : MessageText(kTexts[kind]);
}

std::string WithoutMnemonic(std::string text)
{
    // The ampersand marks a menu shortcut and would show as a plain character in an axis title.
    std::erase(text, '&');
    return text;
}

// Greys a chart menu item whose command has no handler yet.
UINT EnabledFlag(CDocument* doc, unsigned command)
{
    CCmdUI ui(command);
    if (doc)
        RouteUpdateUI(*doc, ui);
    return doc && ui.IsEnabled() ? MF_STRING : MF_STRING | MF_GRAYED;
}

}  // namespace

std::string ZPfGraphView::VerticalTitle(int kind)
{
    const std::string price = LanguageText("Koers") + " (";
    // Kinds 0 to 6 reuse their menu text, so 2 gives "Koers (Ratio)". Margin, kind 7, takes a
    // language text of its own instead.
    if (kind >= 0 && kind < 7)
        return price + WithoutMnemonic(KindMenuText(kind)) + ")";
    if (kind == kGraphMargin)
        return price + LanguageText("Margin") + ")";
    return price;
}

ZPfGraphView::ZPfGraphView(QWidget* parent) : CView(parent)
{
    MapCommand(kPrintCommand, [this] {
        if (CDocument* doc = GetDocument())
            RouteCommand(*doc, CPfDoc::kPrint);
    });
}

ZPfGraphView::~ZPfGraphView() = default;

void ZPfGraphView::OnInitialUpdate()
{
    // The chart costs more to build and paint than the rest of the window;
    // it follows the window's first frame.
    CallAfterFirstPaint(*this, [this] {
        // The chart has to exist before the base class starts the first update, because OnUpdate
        // returns at once without one.
        buildChart();
        CView::OnInitialUpdate();
    });
}

void ZPfGraphView::buildChart()
{
    m_chart = CreateViewChart(this);
    if (!m_chart)
        return;
    IChartservChart* chart = m_chart->Chart();
    chart->SetAxisTitle(kHorizontalAxis, LanguageText("Datum").c_str(), 0);
    chart->SetAxisTitle(kVerticalAxis, LanguageText("Koers").c_str(), 0);

    using namespace res_ids;
    const std::string graph = MessageText(IDS_PFW_MENU_GRAPH);
    auto* kinds = new QMenu(QString::fromStdString(graph));
    // Actions are added in order of kind, so an action's index is its kind; OnUpdate relies on
    // this to tick the right one.
    for (int kind = 0; kind < CPfDoc::kGraphKindCount; ++kind) {
        QAction* action = kinds->addAction(QString::fromStdString(KindMenuText(kind)));
        action->setData(CPfDoc::kGraphKindCommands[kind]);
        action->setCheckable(true);
    }
    // The QPointer becomes null when the menu is deleted along with its chart, which is why
    // OnUpdate checks it.
    m_graphMenu = kinds;
    CDocument* doc = GetDocument();
    // The grey state is settled here, when the menu is built; a command handler installed later
    // shows in it only after a rebuild.
    chart->InsertMenuItem(EnabledFlag(doc, CPfDoc::kPrint), kPrintCommand, MessageText(IDS_PFW_MENU_PRINT).c_str());
    chart->InsertMenuItem(MF_SEPARATOR, 0, nullptr);
    chart->InsertMenuItem(MF_POPUP, reinterpret_cast<std::uintptr_t>(kinds), graph.c_str());
    chart->InsertMenuItem(EnabledFlag(doc, CPfDoc::kMissingValues), CPfDoc::kMissingValues,
                          MessageText(IDS_PFW_MENU_MISSING).c_str());
    chart->InsertMenuItem(MF_SEPARATOR, 0, nullptr);
    chart->InsertMenuItem(EnabledFlag(doc, CPfDoc::kDelete), CPfDoc::kDelete, MessageText(IDS_PFW_MENU_DELETE).c_str());
    chart->InsertMenuItem(EnabledFlag(doc, CPfDoc::kAdd), CPfDoc::kAdd, MessageText(IDS_PFW_MENU_ADD).c_str());
}

void ZPfGraphView::OnUpdate(DocumentView* sender, long hint, void* hintObject)
{
    if (!m_chart)
        return;
    m_chart->Chart()->Clear();
    if (hint == kHintDateOrLanguage) {
        // Menu texts and titles belong to the language: a new chart.
        m_chart.reset();
        buildChart();
        if (!m_chart)
            return;
    } else if (hint == kHintSettings) {
        ApplyChartSettings(m_chart->Chart());
    }
    auto* doc = dynamic_cast<CPfDoc*>(GetDocument());
    ZPortfolio* engine = doc ? doc->GetPortfolioAt(GetQuorinDocHost().GetWorkingDate()) : nullptr;
    if (!engine)
        return;
    const int kind = doc->GraphKind();
    if (m_graphMenu) {
        const QList<QAction*> actions = m_graphMenu->actions();
        for (int i = 0; i < actions.size(); ++i)
            actions[i]->setChecked(i == kind);
    }
    if (engine->document)
        engine->document->ResetStockCaches();
    const bool measured = kind == kGraphPerformance || kind == kGraphEvenness;
    // Setting and restoring test the same flag, so each override has its restore; Qt stacks these
    // cursors, and an unmatched one would leave the wait cursor on.
    if (!measured)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    engine->DrawGraph(m_chart->Chart(), kind, doc->GetPeriodStart());
    if (!measured)
        QApplication::restoreOverrideCursor();
    m_chart->Chart()->SetAxisTitle(kHorizontalAxis, LanguageText("Datum").c_str(), 0);
    m_chart->Chart()->SetAxisTitle(kVerticalAxis, VerticalTitle(kind).c_str(), 0);
    CView::OnUpdate(sender, hint, hintObject);
}

// The chart window is sized by hand to fill the view. Before the chart is built there is nothing
// to resize.
void ZPfGraphView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    if (m_chart && m_chart->ChartWindow())
        m_chart->ChartWindow()->resize(event->size());
}

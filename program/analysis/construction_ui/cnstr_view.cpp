/*
 * Owns the construction and its chart, and is the centre through which the panes read and change
 * them. Setters pass a value on to the construction and redraw, which computes the curves afresh
 * into m_curves before drawing them. Changes to the positions come through BuildConstruction or
 * afterPositionsChanged and finish with UpdatePanes, so that the siblings follow. Attach has to
 * supply the document before positions can be added or deleted. While the stock is being reduced,
 * m_rebuilding holds back updates that would show an unfinished construction.
 */
#include "cnstr_view.h"

#include "chart_print.h"
#include "construction_builder.h"
#include "construction_text.h"
#include "create_component.h"
#include "file_dialogs.h"
#include "graph_wnd.h"
#include "language_texts.h"
#include "pf_add_dialog.h"
#include "pf_delete_dialog.h"
#include "portfolio.h"
#include "quorin_doc.h"
#include "stock.h"
#include "strings_construction.h"
#include "win_app.h"

#include <QResizeEvent>

namespace {

constexpr int kHorizontalAxis = 0;
constexpr int kVerticalAxis = 1;
constexpr int kDaysBeforeTodayOfAnAddedDeposit = 7;

// One choice shared by the construction views, made on first use. While it is empty,
// reduceToOneStock falls back on ChooseWithSharedList.
ZCnstrView::StockChoice& InstalledStockChoice()
{
    static ZCnstrView::StockChoice choice;
    return choice;
}

std::optional<std::string> ChooseWithSharedList(const std::vector<std::string>& names)
{
    const auto chosen =
        SelectStrings(&names, ConstructionText(res_ids::IDS_CN_SELECT_ONE_STOCK), 2, std::string(), 0);
    // No result and an empty selection are both passed on as no choice.
    if (!chosen || chosen->empty())
        return std::nullopt;
    return chosen->front();
}

// Restores a flag on every way out.
class ZFlagScope {
public:
    explicit ZFlagScope(bool& flag) : m_flag(flag), m_previous(flag) { flag = true; }
    // Puts back the earlier value instead of false, so a nested scope does not clear the flag
    // while an outer one still runs.
    ~ZFlagScope() { m_flag = m_previous; }
    ZFlagScope(const ZFlagScope&) = delete;
    ZFlagScope& operator=(const ZFlagScope&) = delete;

private:
    bool& m_flag;
    bool m_previous;
};

}  // namespace

void ZCnstrView::SetStockChoice(StockChoice choice)
{
    InstalledStockChoice() = std::move(choice);
}

// A construction exists from the start, though without a document, so the forwarding methods below
// need no null check.
ZCnstrView::ZCnstrView(QWidget* parent) : CView(parent), m_construction(std::make_unique<ZConstruction>(nullptr))
{
    setMinimumSize(100, 100);
    MapCommand(kPrintCommand, [this] { PrintChart(); });
}

ZCnstrView::~ZCnstrView() = default;

void ZCnstrView::SetPanes(ZControlPane* control, ZChoicePane* choice, CView* positions)
{
    m_control = control;
    m_choice = choice;
    m_positions = positions;
}

void ZCnstrView::Attach(CQuorinDoc* document)
{
    m_document = document;
    m_construction = std::make_unique<ZConstruction>(document);
    m_construction->CheckStock();
}

void ZCnstrView::OnInitialUpdate()
{
    // The chart is made before the base class runs, so an update arriving from there finds
    // something to draw on.
    if (!m_chart)
        buildChart();
    CView::OnInitialUpdate();
}

void ZCnstrView::buildChart()
{
    m_chart = CreateViewChart(this);
    // The view goes on without a chart: redraw then just computes the curves, and printing does
    // nothing.
    if (!m_chart)
        return;
    m_chart->dateAxis = m_construction->AxisMode() == ZConstruction::kDateAxis;
    IChartservChart* chart = m_chart->Chart();
    const std::string price = LanguageText("Koers");
    chart->SetAxisTitle(kHorizontalAxis,
                        (m_chart->dateAxis ? LanguageText("Datum") : price).c_str(), 0);
    chart->SetAxisTitle(kVerticalAxis, price.c_str(), 0);
    // The & put in front makes the first letter the access key, so "Afdrukken" becomes
    // "&Afdrukken".
    chart->InsertMenuItem(MF_STRING, kPrintCommand, LanguageText("Afdrukken").insert(0, "&").c_str());
}

void ZCnstrView::OnUpdate(DocumentView* sender, long hint, void* hintObject)
{
    // In these two cases there is nothing sound to draw yet, so the update goes to the base class
    // alone; afterPositionsChanged redraws when a reduction has ended.
    if (m_rebuilding || !m_chart) {
        CView::OnUpdate(sender, hint, hintObject);
        return;
    }
    if (hint == kHintDateOrLanguage) {
        // Titles and the menu belong to the language: a new chart.
        m_chart.reset();
        buildChart();
        // The 1 keeps the user's scenarios, as a change of date or language does not replace the
        // stock.
        if (m_control)
            m_control->ShowStock(1);
    } else if (hint == kHintSettings) {
        ApplyChartSettings(m_chart->Chart());
    }
    redraw();
    CView::OnUpdate(sender, hint, hintObject);
}

void ZCnstrView::redraw()
{
    if (m_chart)
        DrawInto(m_chart->Chart());
    else
        ComputeCurves(*m_construction, m_curves);
}

void ZCnstrView::DrawInto(IChartservChart* chart)
{
    ComputeCurves(*m_construction, m_curves);
    // Without this a scenario that has since been hidden or emptied would leave its old line on
    // the chart.
    chart->Clear();
    for (int i = 0; i < ZConstruction::kScenarioCount; ++i) {
        const auto& line = m_curves.lines[static_cast<std::size_t>(i)];
        if (line.empty())
            continue;
        // The name comes from the scenario and not from a count of drawn lines. If scenario 1 is
        // empty, scenario 2 is still "L2" with colour 2.
        const std::string series = "L" + std::to_string(i);
        for (const ZCurvePoint& point : line)
            chart->AddPoint(series.c_str(), point.x, point.y, 0);
        chart->SetSeriesColor(series.c_str(), kLineColours[i], 0);
    }
    if (m_curves.hasPoints) {
        // A white zero line across the curves keeps 0 inside the vertical range.
        chart->AddPoint("Null", m_curves.xmin, 0, 0);
        chart->AddPoint("Null", m_curves.xmax, 0, 0);
        chart->SetSeriesColor("Null", 0xFFFFFF, 0);
    }
}

void ZCnstrView::UpdatePanes()
{
    // The pane interfaces are no views themselves, so dynamic_cast crosses over to the CView side
    // of the same object. It gives null for a missing pane, which the loop skips. This view is
    // named as the sender, and it redraws itself last.
    for (CView* pane : {dynamic_cast<CView*>(m_control), m_positions, dynamic_cast<CView*>(m_choice)})
        if (pane)
            pane->OnUpdate(this, 0, nullptr);
    OnUpdate(nullptr, 0, nullptr);
}

void ZCnstrView::SetAxisMode(int mode)
{
    // When the construction returns false, the titles and curves stay as they were.
    if (!m_construction->SetAxisMode(mode))
        return;
    if (m_chart) {
        m_chart->dateAxis = mode == ZConstruction::kDateAxis;
        m_chart->Chart()->SetAxisTitle(kHorizontalAxis, LanguageText(m_chart->dateAxis ? "Datum" : "Koers").c_str(),
                                       0);
    }
    redraw();
}

void ZCnstrView::SetValuationDate(int scenario, ZDate date)
{
    // Valuation dates are taken on the price axis only; on the date axis the call is dropped and
    // the date is not kept for later.
    if (m_construction->AxisMode() != ZConstruction::kPriceAxis)
        return;
    m_construction->SetValuationDate(scenario, date);
    redraw();
}

void ZCnstrView::SetCurrentPrice(int cents)
{
    m_construction->SetCurrentPrice(cents);
    redraw();
}

ZDate ZCnstrView::GetEndDate() const
{
    return m_construction->GetEndDate();
}

ZStock* ZCnstrView::CheckStock()
{
    return m_construction->CheckStock();
}

void ZCnstrView::SetScenario(int scenario, int price, ZDate* priceDate, double volatility, ZDate* volatilityDate)
{
    m_construction->SetScenario(scenario, price, priceDate, volatility, volatilityDate);
    redraw();
}

ZScenario ZCnstrView::GetScenario(int scenario) const
{
    return m_construction->GetScenario(scenario);
}

ZPriceRange ZCnstrView::GetPriceRange() const
{
    return m_construction->GetPriceRange();
}

void ZCnstrView::ShowScenario(int scenario, bool shown)
{
    m_construction->ShowScenario(scenario, shown);
    redraw();
}

void ZCnstrView::ResetChoice()
{
    if (m_choice)
        m_choice->Reset();
}

bool ZCnstrView::BuildConstruction(const std::string& name)
{
    // The :: names the free function, since a plain call would find this method. ByHand goes on to
    // the add dialog, which does its own updating, and Refused leaves the panes alone. Other
    // outcomes refresh the panes, yet only Built returns true.
    const ZBuildOutcome outcome = ::BuildConstruction(*m_construction, name);
    if (outcome == ZBuildOutcome::ByHand) {
        AddPosition();
        return false;
    }
    if (outcome != ZBuildOutcome::Refused)
        UpdatePanes();
    return outcome == ZBuildOutcome::Built;
}

void ZCnstrView::AddPosition()
{
    if (!m_document)
        return;
    // The dialog needs a portfolio to add to, so the first position starts one, with its deposit
    // dated seven PrevDay steps before today.
    if (!m_construction->Portfolio()) {
        ZDate depositDate = ZCalendar::Today();
        for (int i = 0; i < kDaysBeforeTodayOfAnAddedDeposit; ++i)
            depositDate.PrevDay();
        m_construction->StartNew(depositDate);
    }
    ZPfAdd dialog(m_document, m_construction->Portfolio(), window());
    dialog.DoModal();
    // The result of the dialog is not consulted: cost, choice pane and grid are renewed even when
    // nothing was added.
    afterPositionsChanged(true);
}

void ZCnstrView::DeletePosition()
{
    if (!m_document || !m_construction->Portfolio())
        return;
    ZPfDelete dialog(m_document, m_construction->Portfolio(), window());
    dialog.DoModal();
    // Adding or loading can bring in a second stock and therefore passes true; a deletion passes
    // false and skips the reduction.
    afterPositionsChanged(false);
}

void ZCnstrView::LoadPortfolio()
{
    const std::vector<std::string> filters{ConstructionText(res_ids::IDS_CN_PORTFOLIO_FILTER), "*.pfd"};
    // Without an application object the file dialog gets an empty start folder.
    const CWinApp* app = AfxGetApp();
    std::string path = ChooseFile(ConstructionText(res_ids::IDS_CN_CHOOSE_PORTFOLIO), &filters,
                                  app ? app->GetDocumentFolder() : std::string(), true);
    if (path.empty())
        return;
    LoadPortfolioFrom(path);
}

void ZCnstrView::LoadPortfolioFrom(const std::string& path)
{
    // A file that cannot be loaded ends the command here, before the cost and the panes are
    // touched.
    if (!m_construction->LoadPortfolioFile(path))
        return;
    afterPositionsChanged(true);
}

void ZCnstrView::afterPositionsChanged(bool reduce)
{
    // The reduction comes first because it can change which positions count in the cost, and
    // UpdatePanes comes last so that the panes show the final state. m_control is tested after the
    // call, so the reduction also runs without a control pane. ShowStock gets 0 because scenarios
    // set for the earlier stock do not suit the new one.
    if (reduce && reduceToOneStock() && m_control)
        m_control->ShowStock(0);
    m_construction->UpdateCost();
    if (m_choice)
        m_choice->ShowPortfolio();
    UpdatePanes();
}

bool ZCnstrView::reduceToOneStock()
{
    // The rule makes the chosen stock current, and the document's broadcast
    // would reach the panes with the construction half made.
    const ZFlagScope rebuilding(m_rebuilding);
    const StockChoice& installed = InstalledStockChoice();
    // The scope above lasts until the return, so the flag also covers the time in which the user
    // is choosing a stock.
    return m_construction->ReduceToOneStock(installed ? installed : StockChoice(ChooseWithSharedList));
}

void ZCnstrView::PrintChart()
{
    if (!m_chart)
        return;
    // Without a current stock the header is filled in with an empty name.
    const ZStock* stock = m_construction->Stock();
    ::PrintChart(window(), m_chart->Chart(), "CnstrView",
                 ConstructionText(res_ids::IDS_CN_PRINT_HEADER, {stock ? stock->name : std::string()}));
}

void ZCnstrView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    // No layout manages the chart window, so it is given the view's new size by hand.
    if (m_chart && m_chart->ChartWindow())
        m_chart->ChartWindow()->resize(event->size());
}

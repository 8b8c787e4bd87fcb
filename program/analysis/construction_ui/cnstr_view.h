#pragma once
// ZCnstrView: the graph pane of the construction window and its hub. It owns
// the construction (ZConstruction) and draws one curve per shown scenario;
// the control, choice and positions panes read and change the construction
// only through its operations, and it refreshes all four after every change.
#include "cnstr_panes.h"
#include "construction.h"
#include "construction_curves.h"
#include "view.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CQuorinDoc;
class ZGraphMain;
struct IChartservChart;

class ZCnstrView : public CView {
    Q_OBJECT
public:
    static constexpr unsigned kPrintCommand = 2049;
    static constexpr unsigned kAddCommand = 32903;
    static constexpr unsigned kDeleteCommand = 32904;
    static constexpr unsigned kPortfolioCommand = 32906;
    static constexpr long kHintSettings = 2;
    static constexpr long kHintDateOrLanguage = 101;
    // The line colours of the five scenarios (COLORREF: 0x00BBGGRR).
    static constexpr unsigned kLineColours[ZConstruction::kScenarioCount] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000,
                                                                            0x00FFFF};

    explicit ZCnstrView(QWidget* parent = nullptr);
    ~ZCnstrView() override;

    // The frame hands over the sibling panes once they exist.
    void SetPanes(ZControlPane* control, ZChoicePane* choice, CView* positions);
    // Binds the view to the document and its current stock.
    void Attach(CQuorinDoc* document);
    CQuorinDoc* PriceDocument() const { return m_document; }
    const ZConstruction* Construction() const { return m_construction.get(); }

    void OnInitialUpdate() override;
    void OnUpdate(DocumentView* sender, long hint, void* hintObject) override;
    // OnUpdate of the three panes, then of this view.
    void UpdatePanes();
    // True while the single-stock rule runs: the document's broadcast then
    // reaches panes whose construction is half made, and they wait for the
    // refresh that follows.
    bool IsRebuilding() const { return m_rebuilding; }

    // ---- operations of the panes; each that changes what is drawn redraws
    void SetAxisMode(int mode);
    void SetValuationDate(int scenario, ZDate date);
    void SetCurrentPrice(int cents);
    ZDate GetEndDate() const;
    ZStock* CheckStock();
    void SetScenario(int scenario, int price, ZDate* priceDate, double volatility, ZDate* volatilityDate);
    ZScenario GetScenario(int scenario) const;
    ZPriceRange GetPriceRange() const;
    void ShowScenario(int scenario, bool shown);
    void ResetChoice();
    // Builds the named construction; false when nothing was built.
    bool BuildConstruction(const std::string& name);
    void AddPosition();
    void DeletePosition();
    // Asks for a portfolio file and loads it.
    void LoadPortfolio();
    void LoadPortfolioFrom(const std::string& path);

    // The curves as drawn last, and drawing them into any chart.
    const ZConstructionCurves& Curves() const { return m_curves; }
    void DrawInto(IChartservChart* chart);
    // Null when the chart component could not be created.
    ZGraphMain* Chart() const { return m_chart.get(); }
    void PrintChart();

    // How the user chooses one stock of several; unset: the shared dialogs component's list.
    using StockChoice = ZConstruction::StockChoice;
    static void SetStockChoice(StockChoice choice);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildChart();
    void redraw();
    // The steps after every position command.
    void afterPositionsChanged(bool reduce);
    bool reduceToOneStock();

    CQuorinDoc* m_document = nullptr;
    std::unique_ptr<ZConstruction> m_construction;
    std::unique_ptr<ZGraphMain> m_chart;
    ZControlPane* m_control = nullptr;
    ZChoicePane* m_choice = nullptr;
    CView* m_positions = nullptr;
    ZConstructionCurves m_curves;
    bool m_rebuilding = false;
};

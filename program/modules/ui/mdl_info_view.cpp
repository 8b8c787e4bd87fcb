/*
 * Shows the selected module node as a grid of stock modules or portfolios and runs the commands on
 * its rows. OnUpdate() calls fill(), which picks the mode from the node's type and rebuilds the
 * rows. Commands read a row's texts back from the grid and look the node up in the document, so
 * the grid holds no pointers into the tree. Graphs travel through the document: ShowGraph() fills
 * its Graph() and tells the other views with hint 1, which this view ignores. The follow box and
 * graph kind are stored in the profile under separate keys per mode.
 */
#include "mdl_info_view.h"

#include "advice_lines.h"
#include "busy_work.h"
#include "export_format.h"
#include "file_dialogs.h"
#include "file_utils.h"
#include "flex_grid.h"
#include "log_file.h"
#include "mdl_info_rows.h"
#include "message_box.h"
#include "module_doc.h"
#include "module_menus.h"
#include "module_text.h"
#include "module_window_text.h"
#include "pf_export.h"
#include "portfolio.h"
#include "portfolio_storage.h"
#include "profile.h"
#include "quorin_doc.h"
#include "resource_module.h"
#include "safe_save.h"
#include "scoped_message_handler.h"
#include "show_trans_dialog.h"
#include "strategy.h"
#include "strategy_host.h"
#include "strategy_window_host.h"
#include "strings_strategy_window.h"
#include "win_app.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace props = module_props;

namespace {

constexpr const char* kSection = "Module";
// Stock rows hold strategy, schema, date, value, stock, signal, advice word and transaction, in
// that order; portfolio rows hold name, type and the seven measures. Commands find their module
// through these positions, so moving a column means changing fill(), moduleOfRow(), removeRows()
// and the other readers together.
constexpr int kStockColumns = 8;
constexpr int kPortfolioColumns = 9;
constexpr int kTransactionColumn = 7;
constexpr int kPortfolioGraphBase = 100;

// A portfolio engine of the node's file on the module's prices; null after a message.
std::unique_ptr<ZPortfolio> LoadPortfolio(ZModuleDoc& doc, const ZModule& node)
{
    // The file may be inherited from a node above. A failed load is logged with its reason and
    // reported to the user by path, so callers treat null as already reported and just stop or go
    // on to the next row.
    const std::string path = doc.GetEffectiveProperty(&node, props::kFile);
    auto portfolio = std::make_unique<ZPortfolio>(doc.PriceDocument());
    try {
        ZPortfolioFile(*portfolio).Load(path, true);
    } catch (const std::exception& error) {
        Log("Module: portfolio %s unreadable: %s", path.c_str(), error.what());
        Alert("%s", ModuleText(res_ids::IDS_MDL_CANNOT_OPEN_PORTFOLIO, {path}).c_str());
        return nullptr;
    }
    return portfolio;
}

}  // namespace

// Creates the controls first, then maps the commands, and ends with setMode(), which needs the
// grid, the boxes and the day field to exist.
ZMdlInfoView::ZMdlInfoView(QWidget* parent)
    : CView(parent), m_grid(new CvsFlexGrid(this)), m_follow(new QCheckBox(this)), m_graphKind(new QComboBox(this)),
      m_dayLabel(new QLabel(this)), m_days(new QLineEdit(this)),
      m_stockFollow(GetProfileInt(kSection, "stockFollow", 0) != 0)
{
    m_grid->setObjectName("ctl_1342");
    m_follow->setObjectName("ctl_1351");
    m_graphKind->setObjectName("ctl_1352");
    m_dayLabel->setObjectName("ctl_1436");
    m_days->setObjectName("ctl_1437");
    m_days->setValidator(new QIntValidator(0, 9999, m_days));
    m_days->setMaximumWidth(60);
    m_dayLabel->setBuddy(m_days);
    auto* controls = new QHBoxLayout;
    controls->addWidget(m_follow);
    controls->addWidget(m_graphKind);
    controls->addWidget(m_dayLabel);
    controls->addWidget(m_days);
    controls->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->addLayout(controls);
    layout->addWidget(m_grid, 1);
    m_grid->SetFixedRows(1);
    m_grid->SetRows(1);
    m_grid->SetSelectionMode(CvsFlexGrid::flexSelectionListBox);
    setFocusProxy(m_grid);

    connect(m_follow, &QCheckBox::toggled, this, [this] { storeFollow(); });
    // The activated signal comes only from a choice by the user, so setMode() can refill the list
    // without storing anything. The toggled signal above also comes from setChecked(), which is
    // why setMode() blocks it.
    connect(m_graphKind, &QComboBox::activated, this, [this] { storeFollow(); });
    connect(m_grid, &QTableWidget::cellPressed, this, [this] { onPressed(); });
    connect(m_grid, &CvsFlexGrid::CellDoubleClicked, this, [this] {
        if (m_mode == kPortfolioMode)
            loadPortfolio();
    });

    // Makes an update handler that compares the mode at the moment the menu asks, not when the
    // command is mapped.
    const auto inMode = [this](Mode mode) { return [this, mode](CCmdUI* ui) { ui->Enable(m_mode == mode); }; };
    MapCommand(kRemove, [this] { removeRows(); });
    MapCommand(kGraphTrades, [this] { ShowGraph(0); });
    MapCommand(kGraphStrategy, [this] { ShowGraph(1); });
    MapCommand(kComputeSignal, [this] { ComputeSignals(); });
    MapCommand(kProperties, [this] { showProperties(); });
    for (unsigned command : {kRemove, kGraphTrades, kGraphStrategy, kComputeSignal, kProperties})
        MapUpdateUI(command, inMode(kStockMode));
    MapCommand(kShowPortfolio, [this] { showBacktestPortfolio(); });
    MapUpdateUI(kShowPortfolio, [this](CCmdUI* ui) {
        ui->Enable(m_mode == kStockMode && GetStrategyWindowHost().CanShowPortfolio());
    });
    // The index in this array, not the command number, is the graph kind, so the order must match
    // the graph list in the box and the table in the graph view.
    const unsigned graphs[] = {kGraphValue, kGraphProfit, kGraphPerformance, kGraphReturnRisk, kGraphEvenness,
                               kGraphMargin};
    for (int kind = 0; kind < 6; ++kind) {
        MapCommand(graphs[kind], [this, kind] { ShowGraph(kind); });
        MapUpdateUI(graphs[kind], inMode(kPortfolioMode));
    }
    const std::pair<unsigned, int> measures[] = {{kComputeValue, kMeasureValue},
                                                 {kComputePerformance, kMeasurePerformance},
                                                 {kComputeReturnRisk, kMeasureReturnRisk},
                                                 {kComputeEvenness, kMeasureEvenness},
                                                 {kComputeDayReturn, kMeasureDayReturn},
                                                 {kComputeAll, kMeasureAll}};
    for (const auto& [command, kind] : measures) {
        // Each handler holds its own copy of the kind, since it outlives the local array.
        MapCommand(command, [this, kind = kind] { ComputePortfolioMeasures(kind); });
        MapUpdateUI(command, inMode(kPortfolioMode));
    }
    MapCommand(kLoadPortfolio, [this] { loadPortfolio(); });
    MapCommand(kShowTransactions, [this] { showTransactions(); });
    MapCommand(kExport, [this] { exportGrid(); });
    for (unsigned command : {kLoadPortfolio, kShowTransactions, kExport})
        MapUpdateUI(command, inMode(kPortfolioMode));
    setMode(kStockMode);
}

ZModuleDoc* ZMdlInfoView::doc() const
{
    return dynamic_cast<ZModuleDoc*>(GetDocument());
}

void ZMdlInfoView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
}

void ZMdlInfoView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        const Mode mode = m_mode;
        // setMode() returns at once when the mode is unchanged, so the mode is cleared first to
        // make it load headers, labels and the graph list in the new language. fill() then renews
        // the words inside the rows.
        m_mode = kNoMode;
        setMode(mode);
        fill();
    }
    CView::changeEvent(event);
}

// Switches columns, headers, labels and stored settings to the given mode. A call with the current
// mode does nothing, which keeps fill() from resetting the controls on each update.
void ZMdlInfoView::setMode(Mode mode)
{
    if (mode == m_mode || mode == kNoMode)
        return;
    m_mode = mode;
    const bool stocks = mode == kStockMode;
    m_grid->SetCols(stocks ? kStockColumns : kPortfolioColumns);
    setHeaders();
    m_follow->setText(QString::fromStdString(ModuleWindowText(res_ids::IDS_MDW_FOLLOW)));
    m_dayLabel->setText(QString::fromStdString(ModuleWindowText(res_ids::IDS_MDW_DAY_RETURN)));
    m_graphKind->clear();
    for (const std::string& kind :
         ModuleWindowTexts(stocks ? res_ids::IDS_MDW_STOCK_GRAPHS : res_ids::IDS_MDW_PORTFOLIO_GRAPHS))
        m_graphKind->addItem(QString::fromStdString(kind));
    m_dayLabel->setVisible(!stocks);
    m_days->setVisible(!stocks);
    // Without the block, setChecked() could run storeFollow(), which writes the graph kind as
    // well. The freshly filled list stands at its first entry, so a stored kind of 3 would be
    // overwritten with 0 before the next lines read it.
    const QSignalBlocker blockFollow(m_follow);
    m_follow->setChecked(GetProfileInt(kSection, stocks ? "sgFollow" : "pgFollow", 0) != 0);
    m_graphKind->setCurrentIndex(GetProfileInt(kSection, stocks ? "sgGraphtype" : "pgGraphtype", 0));
    // A day count already in the field survives a switch of mode; only an empty or zero field
    // takes the stored count, 5 by default.
    if (!stocks && m_days->text().toInt() == 0)
        m_days->setText(QString::number(GetProfileInt(kSection, "dayProfit", 5)));
}

void ZMdlInfoView::setHeaders()
{
    const std::vector<std::string> headers =
        ModuleWindowTexts(m_mode == kStockMode ? res_ids::IDS_MDW_STOCK_HEADERS : res_ids::IDS_MDW_PORTFOLIO_HEADERS);
    // The smaller of the two counts is the limit, so a text list longer or shorter than the grid
    // is wide does no harm.
    for (int col = 0; col < static_cast<int>(headers.size()) && col < m_grid->GetCols(); ++col)
        m_grid->SetTextMatrix(0, col, headers[static_cast<std::size_t>(col)]);
}

void ZMdlInfoView::storeFollow()
{
    const bool stocks = m_mode == kStockMode;
    WriteProfileInt(kSection, stocks ? "sgFollow" : "pgFollow", m_follow->isChecked() ? 1 : 0);
    // currentIndex() is -1 when nothing is chosen; that is stored as 0, the first kind.
    WriteProfileInt(kSection, stocks ? "sgGraphtype" : "pgGraphtype", std::max(0, m_graphKind->currentIndex()));
}

void ZMdlInfoView::OnUpdate(DocumentView* sender, long hint, void*)
{
    ZModuleDoc* document = doc();
    // Hint 1 announces a new graph, and an update sent by this view is meant for the others.
    // Refilling on either would rebuild the rows while the user is working with a selection in
    // them.
    if (sender == this || hint == 1 || !document || !document->GetSelectedModule())
        return;
    fill();
    showOpeningGraph();
}

void ZMdlInfoView::showOpeningGraph()
{
    // A window that opens shows the first row's graph in the stored kind, so
    // the graph pane is not empty until the user picks a row.
    ZModuleDoc* document = doc();
    if (m_openingGraphTried || m_grid->GetRows() < 2 || !document)
        return;
    // The attempt waits until there is a row. The flag is set before drawing, so a row that fails
    // is not tried again on each update.
    m_openingGraphTried = true;
    const ZModuleGraph& graph = document->Graph();
    if (graph.strategy || graph.portfolio)
        return;
    m_grid->Select(1, 0);
    // Nobody asked for this graph: a row that cannot draw one leaves the pane
    // empty and says why in the log only.
    const ScopedMessageBoxHandler logged([](MessageBoxKind, const std::string&, const std::string& text) {
        Log("Module graph on opening: %s", text.c_str());
        return 0;
    });
    ShowGraph(std::max(0, m_graphKind->currentIndex()));
}

void ZMdlInfoView::fill()
{
    ZModuleDoc* document = doc();
    const ZModule* node = document ? document->GetSelectedModule() : nullptr;
    // The return comes before SetRedraw(false), so the grid cannot be left with its drawing
    // switched off.
    if (!node || !document->Root())
        return;
    document->Root()->SetDate(document->WorkingDate());
    m_grid->SetRedraw(false);
    // The old rows go before setMode() changes the number of columns; only the header row stays.
    m_grid->SetRows(1);
    const bool portfolios = node->Type() == kPfContainerModule || node->Type() == kPfModule;
    setMode(portfolios ? kPortfolioMode : kStockMode);
    if (portfolios) {
        const std::vector<ZPfModule*> nodes = CollectPortfolioNodes(node);
        m_grid->SetRows(static_cast<int>(nodes.size()) + 1);
        for (int r = 1; r <= static_cast<int>(nodes.size()); ++r) {
            const ZPfModule& pf = *nodes[static_cast<std::size_t>(r - 1)];
            m_grid->SetTextMatrix(r, 0, document->GetEffectiveProperty(&pf, props::kName));
            m_grid->SetTextMatrix(r, 1, document->GetEffectiveProperty(&pf, props::kType));
            // Measure i goes to column i + 2, behind name and type: the day return, measure 6,
            // lands in column 8, the last of the nine.
            const auto cells = MeasureCells(pf);
            for (std::size_t i = 0; i < cells.size(); ++i)
                m_grid->SetTextMatrix(r, static_cast<int>(i) + 2, cells[i]);
        }
    } else {
        const std::vector<ZInfoStockRow> rows = CollectStockRows(*document, node);
        m_grid->SetRows(static_cast<int>(rows.size()) + 1);
        for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
            const ZInfoStockRow& row = rows[static_cast<std::size_t>(r - 1)];
            m_grid->SetTextMatrix(r, 4, row.stock);
            m_grid->SetTextMatrix(r, 0, row.strategy);
            m_grid->SetTextMatrix(r, 2, row.date);
            m_grid->SetTextMatrix(r, 3, row.value);
            m_grid->SetTextMatrix(r, 1, row.schema);
            setSignalCells(r, *row.module);
        }
    }
    m_grid->AutoSize(0, m_grid->GetCols() - 1);
    m_grid->SetRedraw(true);
}

// ComputeSignals() calls this for rows already shown, so the background is set in all cases: a row
// whose advice goes from 3 to 1 must lose its green.
void ZMdlInfoView::setSignalCells(int row, const ZStockModule& module)
{
    const ZSignalCells cells = SignalCellsOf(module, ModuleWindowTexts(res_ids::IDS_MDW_ADVICE_WORDS));
    m_grid->SetTextMatrix(row, 5, cells.signal);
    m_grid->SetTextMatrix(row, 6, cells.word);
    m_grid->SetTextMatrix(row, kTransactionColumn, cells.transaction);
    // Green to go long, red to go short; other rows keep the grid's own background.
    m_grid->SetCellBackColor(row, kTransactionColumn,
                             cells.highlight == 3    ? QColor(0, 255, 0)
                             : cells.highlight == -3 ? QColor(255, 0, 0)
                                                     : m_grid->palette().color(QPalette::Base));
}

// Finds the row's module by its three texts. Several modules in the document can hold the same
// triple, and ChooseLatestModule() picks one of them. The header row and a view without a document
// give null.
ZStockModule* ZMdlInfoView::moduleOfRow(int row) const
{
    const ZModuleDoc* document = doc();
    if (!document || row < 1)
        return nullptr;
    return ChooseLatestModule(document->FindStockModules(m_grid->GetTextMatrix(row, 4), m_grid->GetTextMatrix(row, 0),
                                                         m_grid->GetTextMatrix(row, 1)));
}

// Row 0 is the header and -1 means that nothing is selected, so a row with data is 1 or higher.
int ZMdlInfoView::firstSelectedRow() const
{
    const std::vector<int> rows = m_grid->GetSelectedRows();
    return rows.empty() ? -1 : rows.front();
}

void ZMdlInfoView::onPressed()
{
    ZModuleDoc* document = doc();
    const int row = firstSelectedRow();
    if (!document || row < 1)
        return;
    // With stock following on, the price document moves to the row's stock first and the
    // properties follow. showProperties() sends its update in the name of this view, which
    // OnUpdate() ignores, so the grid is not refilled by it before the graph is drawn below.
    if (m_mode == kStockMode && m_stockFollow) {
        if (CQuorinDoc* prices = document->PriceDocument())
            prices->SelectStock(m_grid->GetTextMatrix(row, 4));
        showProperties();
    }
    if (m_follow->isChecked())
        ShowGraph(std::max(0, m_graphKind->currentIndex()));
}

// Builds the strategy or portfolio of the first selected row and leaves it in the document, where
// the graph view picks it up. The kind is an index into the graph list of the current mode: for
// stocks, 0 draws the buys and sells and 1 the strategy's own chart.
void ZMdlInfoView::ShowGraph(int kind)
{
    ZModuleDoc* document = doc();
    const int row = firstSelectedRow();
    if (!document)
        return;
    if (row < 0) {
        Alert("%s", ModuleWindowText(res_ids::IDS_MDW_SELECT_STOCK).c_str());
        return;
    }
    CQuorinDoc* prices = document->PriceDocument();
    if (!prices)
        return;
    prices->ResetStockCaches();
    ZModuleGraph& graph = document->Graph();
    if (m_mode == kStockMode) {
        graph.strategy.reset();
        ZStockModule* module = moduleOfRow(row);
        if (!module) {
            Alert("%s", ModuleText(res_ids::IDS_MDL_MODULE_NOT_FOUND).c_str());
            return;
        }
        graph.strategy = document->CreateStrategy(*module);
        if (!graph.strategy)
            return;
        graph.kind = kind;
    } else {
        graph.portfolio.reset();
        const ZPfModule* node = document->FindPortfolioNode(m_grid->GetTextMatrix(row, 0));
        if (!node)
            return;
        graph.portfolio = LoadPortfolio(*document, *node);
        if (!graph.portfolio)
            return;
        // Kind 3 is stored as 103, which the graph view turns back into entry 3 of its own table.
        // The offset is also how that view knows to draw the portfolio and not a strategy still
        // held from stock mode.
        graph.kind = kPortfolioGraphBase + kind;
    }
    // The sender and hint 1 each keep OnUpdate() from refilling this grid; the graph view draws on
    // whatever hint it gets.
    document->UpdateAllViews(this, 1);
}

// Recomputes the advice of the selected rows and rewrites their cells one by one. Rows done before
// an interruption keep their new advice, and a row whose module cannot be found gets a message
// while the rest go on.
void ZMdlInfoView::ComputeSignals()
{
    ZModuleDoc* document = doc();
    const std::vector<int> rows = m_grid->GetSelectedRows();
    if (!document || !document->Root())
        return;
    if (rows.empty()) {
        Alert("%s", ModuleWindowText(res_ids::IDS_MDW_SELECT_COMPUTE).c_str());
        return;
    }
    document->Root()->SetDate(document->WorkingDate());
    const BusyWork busy;
    ZStrategyHost& host = GetStrategyHost();
    host.BeginProgress(ModuleWindowText(res_ids::IDS_MDW_COMPUTING_SIGNALS));
    m_grid->SetRedraw(false);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A true result asks to stop. Leaving with break and not return lets EndProgress() and
        // SetRedraw(true) below still run.
        if (host.StepProgress(i, rows.size())) {
            Alert("%s", ModuleText(res_ids::IDS_MDL_INTERRUPTED).c_str());
            break;
        }
        ZStockModule* module = moduleOfRow(rows[i]);
        if (!module) {
            Alert("%s", ModuleText(res_ids::IDS_MDL_MODULE_NOT_FOUND).c_str());
            continue;
        }
        document->ComputeAdvice(*module);
        setSignalCells(rows[i], *module);
    }
    host.EndProgress();
    m_grid->AutoSize(0, m_grid->GetCols() - 1);
    m_grid->SetRedraw(true);
}

// Loads each selected portfolio into an engine of its own, which is dropped after its turn. The
// results are kept in the tree node, so a later fill() can show them again without computing.
void ZMdlInfoView::ComputePortfolioMeasures(int kind)
{
    ZModuleDoc* document = doc();
    const std::vector<int> rows = m_grid->GetSelectedRows();
    if (!document || !document->PriceDocument())
        return;
    if (rows.empty()) {
        Alert("%s", ModuleWindowText(res_ids::IDS_MDW_SELECT_COMPUTE).c_str());
        return;
    }
    document->PriceDocument()->ResetStockCaches();
    int days = m_days->text().toInt();
    // Only these two kinds use the day count. An empty or zero field falls back to the stored
    // count, or to 5 when none is stored; another entry is used and becomes the stored count.
    if (kind == kMeasureDayReturn || kind == kMeasureAll) {
        if (days != 0)
            WriteProfileInt(kSection, "dayProfit", days);
        else
            days = GetProfileInt(kSection, "dayProfit", 5);
    }
    const ZDate w = document->WorkingDate();
    const BusyWork busy;
    ZStrategyHost& host = GetStrategyHost();
    host.BeginProgress(ModuleWindowText(res_ids::IDS_MDW_COMPUTING_MEASURES));
    m_grid->SetRedraw(false);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (host.StepProgress(i, rows.size())) {
            Alert("%s", ModuleText(res_ids::IDS_MDL_INTERRUPTED).c_str());
            break;
        }
        ZPfModule* node = document->FindPortfolioNode(m_grid->GetTextMatrix(rows[i], 0));
        if (!node)
            continue;
        const std::unique_ptr<ZPortfolio> portfolio = LoadPortfolio(*document, *node);
        if (!portfolio)
            continue;
        // The portfolio is calculated up to w before ComputeMeasures() asks for its values on that
        // day. All seven cells are rewritten afterwards, and measures of the kinds not asked for
        // show what the node already held.
        portfolio->CalculateUntil(w);
        ComputeMeasures(*node, *portfolio, w, kind, days);
        const auto cells = MeasureCells(*node);
        for (std::size_t c = 0; c < cells.size(); ++c)
            m_grid->SetTextMatrix(rows[i], static_cast<int>(c) + 2, cells[c]);
    }
    host.EndProgress();
    m_grid->AutoSize(0, m_grid->GetCols() - 1);
    m_grid->SetRedraw(true);
}

// Deletes by triple and not by single module: the grid shows a triple once, so each module below
// the selected node with that stock, strategy and schema goes, including those that never had a
// row of their own.
void ZMdlInfoView::removeRows()
{
    ZModuleDoc* document = doc();
    const std::vector<int> rows = m_grid->GetSelectedRows();
    ZModule* from = document ? document->GetSelectedModule() : nullptr;
    if (!document || !from)
        return;
    if (rows.empty()) {
        Alert("%s", ModuleWindowText(res_ids::IDS_MDW_SELECT_DELETE).c_str());
        return;
    }
    const std::string question =
        rows.size() == 1 ? ModuleWindowText(res_ids::IDS_MDW_ASK_DELETE_ONE)
                         : ModuleWindowText(res_ids::IDS_MDW_ASK_DELETE_MANY, {std::to_string(rows.size())});
    if (!AskYesNo("%s", question.c_str()))
        return;
    struct Triple {
        std::string stock, strategy, schema;
    };
    // The texts are copied before the first module goes, so the deletion no longer depends on the
    // grid or its selection.
    std::vector<Triple> triples;
    for (int row : rows)
        triples.push_back({m_grid->GetTextMatrix(row, 4), m_grid->GetTextMatrix(row, 0), m_grid->GetTextMatrix(row, 1)});
    const BusyWork busy;
    ZStrategyHost& host = GetStrategyHost();
    host.BeginProgress(ModuleWindowText(res_ids::IDS_MDW_DELETING));
    for (std::size_t i = 0; i < triples.size(); ++i) {
        // An interruption does not bring back what is already deleted; the document is marked as
        // changed either way.
        if (host.StepProgress(i, triples.size()))
            break;
        // The search covers the document, and Contains() limits the deletion to the selected node,
        // so the same triple elsewhere in the tree stays.
        for (ZStockModule* module : document->FindStockModules(triples[i].stock, triples[i].strategy, triples[i].schema))
            if (Contains(*from, module))
                if (ZModule* parent = document->FindParent(module))
                    parent->DetachChild(module);
    }
    host.EndProgress();
    document->SetModifiedFlag(true);
    // The grid is not touched here; its rows are rebuilt when an update reaches fill().
    document->SelectModule(document->Root());
}

// Runs the row's strategy as a fresh backtest. It is a separate strategy from the one ShowGraph()
// leaves in the document, so the graph pane keeps what it shows.
void ZMdlInfoView::showBacktestPortfolio()
{
    ZModuleDoc* document = doc();
    const int row = firstSelectedRow();
    if (!document || m_mode != kStockMode)
        return;
    if (row < 1) {
        Alert("%s", ModuleWindowText(res_ids::IDS_MDW_SELECT_PAIR).c_str());
        return;
    }
    ZStockModule* module = moduleOfRow(row);
    if (!module) {
        Alert("%s", ModuleText(res_ids::IDS_MDL_MODULE_NOT_FOUND).c_str());
        return;
    }
    const std::unique_ptr<ZStrategy> strategy = document->CreateStrategy(*module);
    if (!strategy)
        return;
    {
        // The inner block ends the busy state before a message or the portfolio window can appear.
        const BusyWork busy;
        strategy->RunBacktest(0);
    }
    const ZPortfolio* portfolio = strategy->Portfolio();
    if (!portfolio) {
        Alert("%s", ModuleWindowText(res_ids::IDS_MDW_EMPTY_PORTFOLIO).c_str());
        return;
    }
    // The window owns a copy: the strategy goes when this command ends.
    const std::string title = FormatResourceMessage(LoadResString(DialogLabelId(res_ids::IDD_STRATEGY, 11)),
                                                    {m_grid->GetTextMatrix(row, 4)});
    GetStrategyWindowHost().ShowPortfolio(document->PriceDocument(), *portfolio, title);
}

void ZMdlInfoView::showProperties()
{
    ZModuleDoc* document = doc();
    const int row = firstSelectedRow();
    if (!document)
        return;
    // Without a selection the user gets a message; the header row and portfolio mode are passed
    // over in silence below.
    if (row < 0) {
        Alert("%s", ModuleWindowText(res_ids::IDS_MDW_SELECT_STOCK).c_str());
        return;
    }
    if (row < 1 || m_mode != kStockMode)
        return;
    ZStockModule* module = moduleOfRow(row);
    if (!module) {
        Alert("%s", ModuleText(res_ids::IDS_MDL_MODULE_NOT_FOUND).c_str());
        return;
    }
    document->SetCurrentModule(module);
    document->UpdateAllViews(this, 0);
}

// Reached from the menu and by a double click. The header row, and a name for which the document
// finds no node, are ignored without a message.
void ZMdlInfoView::loadPortfolio()
{
    ZModuleDoc* document = doc();
    const int row = firstSelectedRow();
    if (!document || row < 1 || m_mode != kPortfolioMode)
        return;
    const ZPfModule* node = document->FindPortfolioNode(m_grid->GetTextMatrix(row, 0));
    if (node && AfxGetApp())
        AfxGetApp()->OpenDocumentFile(document->GetEffectiveProperty(node, props::kFile));
}

// Gathers the transactions dated exactly on the working date from the selected portfolios into one
// dialog. A portfolio that cannot be read is left out, and after an interruption the dialog still
// shows what was found so far.
void ZMdlInfoView::showTransactions()
{
    ZModuleDoc* document = doc();
    const std::vector<int> rows = m_grid->GetSelectedRows();
    if (!document || !document->PriceDocument())
        return;
    if (rows.empty()) {
        Alert("%s", ModuleWindowText(res_ids::IDS_MDW_SELECT_PORTFOLIOS).c_str());
        return;
    }
    document->PriceDocument()->ResetStockCaches();
    ZShowTrans dialog(DocumentWindow(*document));
    const ZDate w = document->WorkingDate();
    {
        // The block ends the busy state and the progress display before the modal dialog opens.
        const BusyWork busy;
        ZStrategyHost& host = GetStrategyHost();
        host.BeginProgress(ModuleWindowText(res_ids::IDS_MDW_CHECKING_PORTFOLIOS));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (host.StepProgress(i, rows.size())) {
                Alert("%s", ModuleText(res_ids::IDS_MDL_INTERRUPTED).c_str());
                break;
            }
            const ZPfModule* node = document->FindPortfolioNode(m_grid->GetTextMatrix(rows[i], 0));
            if (!node)
                continue;
            const std::unique_ptr<ZPortfolio> portfolio = LoadPortfolio(*document, *node);
            if (!portfolio)
                continue;
            const std::string name = document->GetEffectiveProperty(node, props::kName);
            ZListIter<ZTransaction> it(portfolio->transactions.get());
            // The portfolio and its transactions are destroyed at the end of each turn, before the
            // dialog is shown, so the dialog must not hold on to a pointer to t.
            for (const ZTransaction* t = it.First(); t; t = it.Next())
                if (t->date == w)
                    dialog.AddTransaction(name, *t);
        }
        host.EndProgress();
    }
    dialog.DoModal();
}

void ZMdlInfoView::exportGrid()
{
    const ZExportFormat format;
    const std::string extension = format.GetExtension();
    // The list holds a description followed by its pattern, such as "*." and the format's
    // extension.
    const std::vector<std::string> filters{ModuleWindowText(res_ids::IDS_MDW_EXPORT_FILTER, {extension}),
                                           "*." + extension};
    const std::string folder = GetProfileString("Data", "Directory", "c:");
    const std::string path = ChooseFile(ModuleWindowText(res_ids::IDS_MDW_EXPORT_TITLE), &filters, folder, false);
    if (path.empty())
        return;
    ExportTo(path);
}

// Writes the grid to path and tells the user the outcome; the result is false when the save fails.
// The extension is replaced by that of the export format, so the file written can have another
// name than the one chosen, and the messages show the final name.
bool ZMdlInfoView::ExportTo(std::string path)
{
    const ZExportFormat format;
    ReplaceExtension(&path, format.GetExtension());
    std::vector<std::vector<std::string>> rows;
    // Counting starts at row 0, so the headers form the first line of the export.
    for (int r = 0; r < m_grid->GetRows(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < m_grid->GetCols(); ++c)
            cells.push_back(m_grid->GetTextMatrix(r, c));
        rows.push_back(std::move(cells));
    }
    // The span passed below only points into these bytes, so they must exist until the save
    // returns.
    const std::string bytes = PfExportFileBytes(InfoExportText(rows, format));
    const SafeSaveResult saved =
        SaveFileSafely(path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!saved) {
        Log("Module information export to %s failed: %s", path.c_str(), saved.error.c_str());
        Alert("%s", ModuleWindowText(res_ids::IDS_MDW_CANNOT_WRITE, {path}).c_str());
        return false;
    }
    Alert("%s", ModuleWindowText(res_ids::IDS_MDW_EXPORTED, {path}).c_str());
    return true;
}

void ZMdlInfoView::contextMenuEvent(QContextMenuEvent* event)
{
    ZModuleDoc* document = doc();
    if (!document || !document->GetSelectedModule() || m_grid->GetRows() <= 1 || !GetResourceModule())
        return;
    // A selection of several rows is kept for the menu's commands. Otherwise the row under the
    // pointer is selected first, so that the command works on the row that was clicked.
    if (m_grid->GetSelectedRows().size() <= 1) {
        // indexAt() expects viewport coordinates, hence the conversion from the global position. A
        // click outside the cells gives an invalid index and leaves the selection as it was.
        const QModelIndex index = m_grid->indexAt(m_grid->viewport()->mapFromGlobal(event->globalPos()));
        if (index.isValid())
            m_grid->selectRow(index.row());
    }
    const unsigned menuId = m_mode == kStockMode ? res_ids::IDR_MDL_INFO_STOCKS : res_ids::IDR_MDL_INFO_PORTFOLIOS;
    // The popup is the first child of the loaded menu. The loaded tree belongs to the if statement
    // and so lasts through the TrackPopupMenu() call.
    if (const std::optional<MenuNode> menu = GetResourceModule()->LoadMenu(menuId); menu && !menu->children.empty())
        TrackPopupMenu(menu->children.front(), event->globalPos());
}

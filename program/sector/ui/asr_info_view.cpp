/*
 * Fills one grid with either the strategy entries or the systems of the sector document, and runs
 * the commands on the selected rows. The document's selectionKind decides which: Refresh sets the
 * mode and then fills the rows. The rows hold text and no pointers, so the commands find their
 * entry or system again from the cells, which ties them to the column order of the fill methods.
 * Portfolios of systems come from the property view of the same document. Building a strategy may
 * drop the graph the document is showing, and the methods that do so tell the other views.
 */
#include "asr_info_view.h"

// Before any Qt header: the strategy records have a member named "signals".
#include "sector_doc.h"

#include "asr_key_figures.h"
#include "asr_prop_view.h"
#include "portfolio.h"
#include "progress_level.h"
#include "stock.h"
#include "show_trans_dialog.h"
#include "strategy_window_host.h"
#include "sy_binding.h"
#include "win_app.h"
#include "export_format.h"
#include "file_dialogs.h"
#include "flex_grid.h"
#include "mdi_child.h"
#include "message_box.h"
#include "profile.h"
#include "quorin_doc_host.h"
#include "resource_module.h"
#include "safe_save.h"
#include "sector_text.h"
#include "text_format.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <filesystem>

using namespace res_ids;

namespace {

constexpr const char* kSection = "Sector";
// Codes 0 to 7 index the signal table in SetSignalCells; 8 stands for no signal and blanks the
// cells.
constexpr int kNoSignal = 8;

// The order of the parts counts: column titles, chart kinds and advice texts are all used by their
// position.
std::vector<std::string> Split(unsigned id)
{
    std::vector<std::string> parts;
    SplitString(SectorWindowText(id), &parts, '|');
    return parts;
}

// Gives an empty cell text when the document doesn't know the schema.
std::string SchemaName(const ZSectorDoc& doc, const GUID& id)
{
    const ZStratSchema* schema = doc.FindSchema(id);
    return schema ? schema->name : std::string();
}

// The prop view of the same window, which knows the systems' portfolios.
ZAsrPropView* PropertyView(CDocument& doc)
{
    // The first matching view is taken. Without one the result is null, and the callers then do
    // nothing.
    for (DocumentView* view : doc.GetViews())
        if (auto* properties = dynamic_cast<ZAsrPropView*>(view))
            return properties;
    return nullptr;
}

}  // namespace

ZAsrInfoView::ZAsrInfoView(QWidget* parent)
    : CView(parent), m_grid(new CvsFlexGrid), m_follow(new QCheckBox), m_chartKind(new QComboBox),
      m_daysLabel(new QLabel), m_days(new QLineEdit), m_onlyPortfolios(new QCheckBox)
{
    setObjectName(QStringLiteral("dlg_%1").arg(IDD_ASR_INFO));
    m_follow->setObjectName("ctl_1823");
    m_chartKind->setObjectName("ctl_1824");
    m_daysLabel->setObjectName("ctl_1825");
    m_days->setObjectName("ctl_1826");
    m_grid->setObjectName("ctl_1827");
    m_onlyPortfolios->setObjectName("ctl_1828");
    SetControlTexts();
    m_daysLabel->setBuddy(m_days);
    m_days->setValidator(new QIntValidator(0, 9999, m_days));
    m_days->setMaximumWidth(60);
    m_grid->SetSelectionMode(CvsFlexGrid::flexSelectionListBox);
    // With this policy Qt leaves the context menu event to the parent, so it arrives in
    // contextMenuEvent of this view.
    m_grid->setContextMenuPolicy(Qt::NoContextMenu);

    auto* controls = new QHBoxLayout;
    controls->addWidget(m_follow);
    controls->addWidget(m_chartKind);
    controls->addWidget(m_daysLabel);
    controls->addWidget(m_days);
    controls->addWidget(m_onlyPortfolios);
    controls->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(controls);
    layout->addWidget(m_grid, 1);
    setMinimumSize(1, 1);

    // One check box serves both modes, so the mode at the time of the click decides which setting
    // is written. The chart kind below works the same way.
    connect(m_follow, &QCheckBox::toggled, this, [this](bool on) {
        WriteProfileInt(kSection, m_mode == kStrategyMode ? "sgFollow" : "pgFollow", on ? 1 : 0);
    });
    // activated comes from a choice by the user, not from SetMode filling the list.
    connect(m_chartKind, &QComboBox::activated, this, [this](int index) {
        WriteProfileInt(kSection, m_mode == kStrategyMode ? "sgGraphtype" : "pgGraphtype", index);
    });
    // clicked is used and not toggled, because SetMode ticks this box from the profile and that
    // must not start a Refresh from within SetMode.
    connect(m_onlyPortfolios, &QCheckBox::clicked, this, [this] { OnOnlyPortfolios(); });
    connect(m_grid, &QTableWidget::cellPressed, this, [this] { OnGridPress(); });
    connect(m_grid, &CvsFlexGrid::CellDoubleClicked, this, [this] {
        if (m_mode == kSystemMode)
            ExecuteCommand(ID_ASR_INFO_SHOW_PORTFOLIO);
    });
    MapCommands();
}

void ZAsrInfoView::SetControlTexts()
{
    m_follow->setText(QString::fromStdString(SectorWindowText(IDS_ASRI_FOLLOW)));
    m_daysLabel->setText(QString::fromStdString(SectorWindowText(IDS_ASRI_DAY_RETURN_LABEL)));
    m_onlyPortfolios->setText(QString::fromStdString(SectorWindowText(IDS_ASRI_ONLY_PORTFOLIOS)));
    m_chartKind->setToolTip(QString::fromStdString(SectorWindowText(IDS_ASRI_CHART_KIND)));
    m_days->setToolTip(QString::fromStdString(SectorWindowText(IDS_ASRI_DAYS)));
}

void ZAsrInfoView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        SetControlTexts();
        // The titles, chart kinds and the rows' own words come anew from the texts.
        const Mode mode = m_mode;
        // SetMode returns at once for the mode it already has; kNoMode makes it rebuild the titles
        // and kinds in the new language.
        m_mode = kNoMode;
        SetMode(mode);
        // SetMode has left just the title row, so the data rows have to be filled again.
        Refresh();
    }
    CView::changeEvent(event);
}

void ZAsrInfoView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // Puts the titles up even for a document without sectors, for which Refresh returns early.
    SetMode(kStrategyMode);
    m_grid->AutoSize(0, m_grid->GetCols() - 1);
}

// Rebuilds the grid's columns and the controls for a mode. A real change removes the data rows, so
// the caller has to fill them again, as Refresh does.
void ZAsrInfoView::SetMode(Mode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    const bool systems = mode == kSystemMode;
    const std::vector<std::string> titles = Split(systems ? IDS_ASRI_SYSTEM_COLUMNS : IDS_ASRI_STRATEGY_COLUMNS);
    // Brings the grid down to a single row, which then becomes the fixed title row of the new
    // column set.
    m_grid->SetFixedRows(0);
    m_grid->SetRows(1);
    m_grid->SetCols(static_cast<int>(titles.size()));
    m_grid->SetFixedRows(1);
    for (int col = 0; col < static_cast<int>(titles.size()); ++col)
        m_grid->SetTextMatrix(0, col, titles[static_cast<std::size_t>(col)]);
    // Lives until the end of the method, so it also covers setCurrentIndex further down.
    const QSignalBlocker blockKinds(m_chartKind);
    m_chartKind->clear();
    for (const std::string& kind : Split(systems ? IDS_ASRI_SYSTEM_KINDS : IDS_ASRI_STRATEGY_KINDS))
        m_chartKind->addItem(QString::fromStdString(kind));
    m_daysLabel->setVisible(systems);
    m_days->setVisible(systems);
    m_onlyPortfolios->setVisible(systems);
    // m_mode already has its new value here; the blocker keeps loading the tick from being written
    // back as a user's choice.
    const QSignalBlocker blockFollow(m_follow);
    m_follow->setChecked(GetProfileInt(kSection, systems ? "pgFollow" : "sgFollow", 0) != 0);
    m_chartKind->setCurrentIndex(GetProfileInt(kSection, systems ? "pgGraphtype" : "sgGraphtype", 0));
    if (systems) {
        // Days the user typed survive a change of mode. An empty field or 0 is replaced by the
        // stored number, or by 5 when none is stored.
        if (m_days->text().toInt() == 0)
            m_days->setText(QString::number(GetProfileInt(kSection, "dayProfit", 5)));
        m_onlyPortfolios->setChecked(GetProfileInt(kSection, "OnlyPf", 0) != 0);
    }
    m_grid->AutoSize(0, m_grid->GetCols() - 1);
}

void ZAsrInfoView::OnUpdate(DocumentView* sender, long hint, void*)
{
    // A refill writes the first four columns of a system row, so computed key figures would be
    // lost. Updates sent by this view itself and those about graphs are therefore passed over.
    if (sender == this || hint == 1 || hint == kHintStrategyGraph || hint == kHintGraphRemoved)
        return;
    Refresh();
}

void ZAsrInfoView::Refresh()
{
    auto* doc = dynamic_cast<ZSectorDoc*>(GetDocument());
    if (!doc || doc->sectors.empty())
        return;
    const int kind = doc->selectionKind;
    // Kinds 3 and 4 list systems and 0 to 2 list strategies. Another kind gets the strategy titles
    // with no rows under them.
    SetMode(kind == 3 || kind == 4 ? kSystemMode : kStrategyMode);
    m_grid->SetRedraw(false);
    m_grid->SetRows(1);
    if (kind == 3 || kind == 4)
        FillSystems(*doc);
    else if (kind >= 0 && kind <= 2)
        FillStrategies(*doc);
    m_grid->SetRedraw(true);
    m_grid->AutoSize(0, m_grid->GetCols() - 1);
}

// Cells beyond the given ones aren't written, which leaves room for signals and key figures that
// are computed later.
void ZAsrInfoView::AppendRow(const std::vector<std::string>& cells)
{
    const int row = m_grid->GetRows();
    m_grid->SetRows(row + 1);
    for (int col = 0; col < static_cast<int>(cells.size()); ++col)
        m_grid->SetTextMatrix(row, col, cells[static_cast<std::size_t>(col)]);
}

void ZAsrInfoView::FillStrategies(const ZSectorDoc& doc)
{
    // Kind 0 lists the entries of all sectors, kind 1 those of the selected sector, and kind 2
    // those of one group within that sector.
    const bool oneSector = doc.selectionKind == 1 || doc.selectionKind == 2;
    const bool oneGroup = doc.selectionKind == 2;
    for (const auto& sector : doc.sectors) {
        if (oneSector && sector->name != doc.selectedSector)
            continue;
        for (const auto& entry : sector->entries) {
            if (oneGroup && entry->secondName != doc.selectedGroup)
                continue;
            // EntryOfRow reads columns 0, 1 and 2 back as sector, group and key, so moving a
            // column here means changing it there too.
            AppendRow({sector->name, entry->secondName, entry->key, SchemaName(doc, entry->schemaGuid),
                       FormatString("%ld", static_cast<long>(entry->date)),
                       FormatString("%ld", static_cast<long>(entry->value))});
            // The signal kept in the entry is shown again after a refill; OnSignals needn't run
            // for it.
            SetSignalCells(m_grid->GetRows() - 1, entry->currentSignal);
        }
    }
}

void ZAsrInfoView::FillSystems(const ZSectorDoc& doc)
{
    // Kind 3 lists the systems of every group, kind 4 those of the selected group.
    const bool oneGroup = doc.selectionKind == 4;
    const bool onlyPortfolios = m_onlyPortfolios->isChecked();
    for (const ZAsrSystem& system : doc.systems) {
        if (oneGroup && system.group != doc.selectedGroup)
            continue;
        const std::string schema = SchemaName(doc, system.schemaId);
        // A system has two rows, one computed and one for its own portfolio, or just the second
        // when the box is ticked: 5 systems give 10 rows or 5. The text in column 3 is what later
        // tells the two apart.
        if (!onlyPortfolios)
            AppendRow({system.group, system.name, schema, SectorWindowText(IDS_ASRI_COMPUTED)});
        AppendRow({system.group, system.name, schema, SectorWindowText(IDS_ASRI_PORTFOLIO)});
    }
}

void ZAsrInfoView::SetSignalCells(int row, int code)
{
    // Indexed by the code: 3 gives "3" and 4 gives "-3". Codes 5 to 7 show the same numbers as 0
    // to 2, so there the advice text in column 7 makes the difference.
    static constexpr const char* kSignals[] = {"0", "1", "-1", "3", "-3", "0", "1", "-1"};
    if (code == kNoSignal) {
        m_grid->SetTextMatrix(row, 6, "");
        m_grid->SetTextMatrix(row, 7, "");
        return;
    }
    // A code outside the table leaves both cells as they are.
    if (code < 0 || code >= kNoSignal)
        return;
    const std::vector<std::string> advice = Split(IDS_ASRI_ADVICE_TEXTS);
    m_grid->SetTextMatrix(row, 6, kSignals[code]);
    if (static_cast<std::size_t>(code) < advice.size())
        m_grid->SetTextMatrix(row, 7, advice[static_cast<std::size_t>(code)]);
}

std::vector<int> ZAsrInfoView::SelectedRows() const
{
    return m_grid->GetSelectedRows();
}

// Finds the entry behind a row by its cell texts. The pointers lead into the document's own
// sectors, so they hold no longer than those do. When two entries have the same group and key, the
// first is returned; without a match both pointers are null.
ZAsrInfoView::RowEntry ZAsrInfoView::EntryOfRow(const ZSectorDoc& doc, int row) const
{
    ZSector* sector = doc.FindSector(m_grid->GetTextMatrix(row, 0));
    if (!sector)
        return {};
    const std::string group = m_grid->GetTextMatrix(row, 1);
    const std::string key = m_grid->GetTextMatrix(row, 2);
    for (const auto& entry : sector->entries)
        if (entry->secondName == group && entry->key == key)
            return {sector, entry.get()};
    return {};
}

ZPortfolio* ZAsrInfoView::PortfolioOfRow(int row) const
{
    auto* doc = dynamic_cast<ZSectorDoc*>(GetDocument());
    ZAsrPropView* properties = doc ? PropertyView(*doc) : nullptr;
    if (!properties)
        return nullptr;
    // Compares with the text in the current language. This works because a language change refills
    // the rows, so the cell and the text stay in the same language.
    const bool computed = m_grid->GetTextMatrix(row, 3) == SectorWindowText(IDS_ASRI_COMPUTED);
    return properties->GetSystemPortfolio(m_grid->GetTextMatrix(row, 0), m_grid->GetTextMatrix(row, 1),
                                          computed ? 1 : 0);
}

// Returns -1 for no row as well as for several. The callers ask for a row of at least 1, which
// also keeps out the title row.
int ZAsrInfoView::SingleSelectedRow() const
{
    const std::vector<int> rows = SelectedRows();
    return rows.size() == 1 ? rows.front() : -1;
}

// With the follow box ticked, pressing a cell shows the graph of that row. When several rows are
// selected, the first in the list counts.
void ZAsrInfoView::OnGridPress()
{
    auto* doc = dynamic_cast<ZSectorDoc*>(GetDocument());
    const std::vector<int> rows = SelectedRows();
    if (!doc || !m_follow->isChecked() || rows.empty())
        return;
    const int row = rows.front();
    if (m_mode == kStrategyMode) {
        // The row is found by the entry's key, but the document is asked for the graph by the
        // entry's name.
        if (const RowEntry found = EntryOfRow(*doc, row); found.entry)
            doc->ShowStrategyGraph(found.sector->name, found.entry->secondName, found.entry->name,
                                   m_chartKind->currentIndex());
    } else if (ZAsrPropView* properties = PropertyView(*doc)) {
        const bool computed = m_grid->GetTextMatrix(row, 3) == SectorWindowText(IDS_ASRI_COMPUTED);
        properties->ShowSystemGraph(m_grid->GetTextMatrix(row, 0), m_grid->GetTextMatrix(row, 1), computed ? 1 : 0,
                                    m_chartKind->currentIndex());
    }
}

// Works out the signal of each selected strategy on the last price day of its sector stock, and
// stores it both in the entry and in the row. Rows that can't be computed keep what they had.
void ZAsrInfoView::OnSignals()
{
    auto* doc = dynamic_cast<ZSectorDoc*>(GetDocument());
    const std::vector<int> rows = SelectedRows();
    if (!doc || m_mode != kStrategyMode || rows.empty())
        return;
    // Has to be read before the loop, since MakeStrategy may clear doc->graphStrategy.
    const bool hadGraph = doc->graphStrategy != nullptr;
    m_grid->SetRedraw(false);
    {
        ZProgressLevel progress(GetQuorinDocHost(), SectorWindowText(IDS_ASRI_SIGNALS_PROGRESS));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Step returns true when the user stops. The rows done so far keep their new signals.
            if (progress.Step(i, rows.size()))
                break;
            const RowEntry found = EntryOfRow(*doc, rows[i]);
            if (!found.entry)
                continue;
            const std::unique_ptr<ZSy> strategy =
                doc->MakeStrategy(found.sector->name, found.entry->secondName, found.entry->name);
            // Tested after MakeStrategy, because building the strategy sets the sector stock whose
            // prices are used here.
            if (!strategy || !doc->sectorStock || !doc->sectorStock->prices || doc->sectorStock->prices->IsEmpty())
                continue;
            ZDate date = *ZCalendar::GetDate(static_cast<int>(doc->sectorStock->prices->GetLastDay()));
            // A negative value means there is no price on or before that day, so no signal is
            // asked for.
            if (doc->sectorStock->prices->GetValueAtOrBefore(date) < 0)
                continue;
            // Kept in the entry, so FillStrategies can show it again after the next Refresh.
            found.entry->currentSignal = strategy->GetSignal(date);
            SetSignalCells(rows[i], found.entry->currentSignal);
        }
    }
    m_grid->SetRedraw(true);
    m_grid->AutoSize(0, m_grid->GetCols() - 1);
    // Building a strategy replaces the sector stock the graphed one ran on.
    if (hadGraph && !doc->graphStrategy)
        doc->UpdateAllViews(this, kHintGraphRemoved);
}

void ZAsrInfoView::OnProperties()
{
    auto* doc = dynamic_cast<ZSectorDoc*>(GetDocument());
    const int row = SingleSelectedRow();
    ZAsrPropView* properties = doc ? PropertyView(*doc) : nullptr;
    if (!properties || m_mode != kStrategyMode || row < 1)
        return;
    if (const RowEntry found = EntryOfRow(*doc, row); found.entry)
        properties->RevealStrategy(found.sector->name, found.entry->secondName, found.entry->name);
}

// Builds the strategy of the one selected row, runs its backtest and opens the resulting portfolio
// in a strategy window, under the title sector - group - name.
void ZAsrInfoView::OnPortfolio()
{
    auto* doc = dynamic_cast<ZSectorDoc*>(GetDocument());
    const int row = SingleSelectedRow();
    if (!doc || m_mode != kStrategyMode || row < 1)
        return;
    const RowEntry found = EntryOfRow(*doc, row);
    if (!found.entry)
        return;
    const bool hadGraph = doc->graphStrategy != nullptr;
    const std::unique_ptr<ZSy> strategy =
        doc->MakeStrategy(found.sector->name, found.entry->secondName, found.entry->name);
    // Comes before the test for a null strategy, because the graph may be gone even when no new
    // strategy was made.
    if (hadGraph && !doc->graphStrategy)
        doc->UpdateAllViews(this, kHintGraphRemoved);
    if (!strategy)
        return;
    // The portfolio asked for on the next line is the outcome of this run, so the order matters.
    strategy->RunBacktest(1);
    if (const ZPortfolio* backtest = strategy->Portfolio())
        GetStrategyWindowHost().ShowPortfolio(
            doc->PriceDocument(), *backtest,
            found.sector->name + " - " + found.entry->secondName + " - " + found.entry->name);
}

// FillSystems reads the box itself; the profile value is for the next time SetMode enters the
// system mode.
void ZAsrInfoView::OnOnlyPortfolios()
{
    WriteProfileInt(kSection, "OnlyPf", m_onlyPortfolios->isChecked() ? 1 : 0);
    Refresh();
}

void ZAsrInfoView::OnKeyFigures()
{
    if (m_mode != kSystemMode)
        return;
    // An empty field reads as 0 and then the stored number is used, 5 by default. Another number
    // is stored for next time, so typing 10 makes 10 the new default.
    int days = m_days->text().toInt();
    if (days != 0)
        WriteProfileInt(kSection, "dayProfit", days);
    else
        days = GetProfileInt(kSection, "dayProfit", 5);
    // Read once, so the figures of the selected rows all refer to the same date.
    const ZDate working = GetQuorinDocHost().GetWorkingDate();
    const std::vector<int> rows = SelectedRows();
    m_grid->SetRedraw(false);
    {
        ZProgressLevel progress(GetQuorinDocHost(), SectorWindowText(IDS_ASRI_KEY_FIGURES_PROGRESS));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (progress.Step(i, rows.size()))
                break;
            // Null when there is no property view or it has no portfolio for the row. The row is
            // then skipped and its cells stay as they were.
            ZPortfolio* portfolio = PortfolioOfRow(rows[i]);
            if (!portfolio)
                continue;
            const ZAsrKeyFigures figures = ComputeKeyFigures(*portfolio, working, days);
            // The seven figures go into columns 4 to 10, right after the four that FillSystems
            // writes, so their order must match the system column titles.
            int col = 4;
            for (const std::string* text : {&figures.value, &figures.profit, &figures.returnPct, &figures.performance,
                                            &figures.returnRisk, &figures.evenness, &figures.dayReturn})
                m_grid->SetTextMatrix(rows[i], col++, *text);
        }
    }
    m_grid->SetRedraw(true);
    m_grid->AutoSize(0, m_grid->GetCols() - 1);
}

// A computed portfolio is shown in a strategy window, while a system's own portfolio is opened as
// a document from its file. A system without a file name opens nothing.
void ZAsrInfoView::OnShowPortfolio()
{
    auto* doc = dynamic_cast<ZSectorDoc*>(GetDocument());
    const int row = SingleSelectedRow();
    if (!doc || m_mode != kSystemMode || row < 1)
        return;
    const std::string group = m_grid->GetTextMatrix(row, 0);
    const std::string name = m_grid->GetTextMatrix(row, 1);
    const std::string kind = m_grid->GetTextMatrix(row, 3);
    if (kind == SectorWindowText(IDS_ASRI_COMPUTED)) {
        if (const ZPortfolio* computed = PortfolioOfRow(row))
            GetStrategyWindowHost().ShowPortfolio(doc->PriceDocument(), *computed,
                                                  group + " - " + name + " - " + kind);
        return;
    }
    const ZAsrSystem* system = doc->FindSystemByName(group, name);
    if (system && !system->portfolioFile.empty() && AfxGetApp())
        AfxGetApp()->OpenDocumentFile(AsrPortfolioPath(system->portfolioFile));
}

// Collects the transactions dated exactly on the working date from the selected portfolios, then
// shows them in one dialog. The dialog also opens when none were found or the user stopped
// halfway.
void ZAsrInfoView::OnShowTransactions()
{
    const std::vector<int> rows = SelectedRows();
    if (m_mode != kSystemMode || rows.empty())
        return;
    ZShowTrans dialog(this);
    const ZDate working = GetQuorinDocHost().GetWorkingDate();
    {
        ZProgressLevel progress(GetQuorinDocHost(), SectorWindowText(IDS_ASRI_TRANSACTIONS_PROGRESS));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (progress.Step(i, rows.size()))
                break;
            const ZPortfolio* portfolio = PortfolioOfRow(rows[i]);
            if (!portfolio || !portfolio->transactions)
                continue;
            // The label is group/name/kind, so the computed and the own portfolio of one system
            // stay apart in the dialog.
            const std::string label = m_grid->GetTextMatrix(rows[i], 0) + "/" + m_grid->GetTextMatrix(rows[i], 1) +
                                      "/" + m_grid->GetTextMatrix(rows[i], 3);
            ZListIter<ZTransaction> it(portfolio->transactions.get());
            for (const ZTransaction* t = it.First(); t; t = it.Next())
                if (t->date == working)
                    dialog.AddTransaction(label, *t);
        }
    }
    // Runs after the inner block, when the progress display has already ended.
    dialog.DoModal();
}

// Puts the separator between cells and not after the last, and ends each row with a newline, the
// last one too. FormatNumber is given every cell, titles and names included.
std::string ZAsrInfoView::ExportText(const std::vector<std::vector<std::string>>& rows, const ZExportFormat& format)
{
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t col = 0; col < row.size(); ++col) {
            if (col)
                text += format.fieldSeparator;
            text += format.FormatNumber(row[col]);
        }
        text += '\n';
    }
    return text;
}

bool ZAsrInfoView::ExportTo(const std::string& path, const ZExportFormat& format) const
{
    std::vector<std::vector<std::string>> rows;
    // Starts at row 0, so the column titles become the first line of the file, and takes all rows
    // whatever the selection is.
    for (int row = 0; row < m_grid->GetRows(); ++row) {
        rows.emplace_back();
        for (int col = 0; col < m_grid->GetCols(); ++col)
            rows.back().push_back(m_grid->GetTextMatrix(row, col));
    }
    const std::string text = ExportText(rows, format);
    return SaveFileSafely(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())).ok;
}

void ZAsrInfoView::OnExport()
{
    const ZExportFormat format;
    // The filter has the form description|*.extension.
    const std::vector<std::string> filters{
        SectorWindowText(IDS_ASRI_EXPORT_FILTER, {format.GetExtension()}) + "|*." + format.GetExtension()};
    std::string path = ChooseFile(SectorWindowText(IDS_ASRI_EXPORT_TITLE), &filters,
                                  GetProfileString("Data", "Directory", ""), false);
    // An empty path means that no file was chosen, and nothing is written or reported.
    if (path.empty())
        return;
    // Whatever extension was typed is replaced: with "csv" as the format's extension, "list.txt"
    // becomes "list.csv". The messages below name this final path.
    path = std::filesystem::path(path).replace_extension(format.GetExtension()).string();
    if (!ExportTo(path, format)) {
        Alert("%s", SectorWindowText(IDS_ASRI_CANNOT_WRITE, {path}).c_str());
        return;
    }
    Alert("%s", SectorWindowText(IDS_ASRI_EXPORTED, {path}).c_str());
}

void ZAsrInfoView::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_grid->GetRows() <= 1 || m_mode == kNoMode)
        return;
    const QPoint inGrid = m_grid->viewport()->mapFromGlobal(event->globalPos());
    const int row = m_grid->rowAt(inGrid.y());
    // A right click selects the row under the pointer, unless several rows are selected, so a
    // multiple selection survives for the commands. rowAt doesn't count the title row and gives -1
    // beside the rows: its row 0 is grid row 1, hence the fixed rows are added.
    if (row >= 0 && SelectedRows().size() <= 1)
        m_grid->Select(row + m_grid->GetFixedRows(), 0);
    MenuNode menu;
    menu.isPopup = true;
    const auto item = [](unsigned id) {
        MenuNode node;
        node.id = id;
        node.text = SectorWindowText(id);
        return node;
    };
    if (m_mode == kStrategyMode) {
        for (unsigned id : {ID_ASR_INFO_SIGNALS, ID_ASR_INFO_PROPERTIES, ID_ASR_INFO_PORTFOLIO})
            menu.children.push_back(item(id));
    } else {
        // A 0 in this list adds an empty node, which divides the groups of commands.
        for (unsigned id : {ID_ASR_INFO_KEY_FIGURES, 0u, ID_ASR_INFO_SHOW_PORTFOLIO, ID_ASR_INFO_SHOW_TRANSACTIONS, 0u,
                            ID_ASR_INFO_EXPORT})
            menu.children.push_back(id ? item(id) : MenuNode{});
    }
    TrackPopupMenu(menu, event->globalPos());
}

// Ties each command to its handler and to the rule for when it is enabled. The handlers check the
// mode and rows they need again themselves, as a double click also reaches one of them.
void ZAsrInfoView::MapCommands()
{
    const auto inMode = [this](Mode mode, bool oneRow) {
        // Captures mode and oneRow by value, because the returned function is called long after
        // inMode and its parameters have gone.
        return [this, mode, oneRow](CCmdUI* ui) {
            ui->Enable(m_mode == mode && (oneRow ? SingleSelectedRow() > 0 : !SelectedRows().empty()));
        };
    };
    MapCommand(ID_ASR_INFO_SIGNALS, [this] { OnSignals(); });
    MapUpdateUI(ID_ASR_INFO_SIGNALS, inMode(kStrategyMode, false));
    MapCommand(ID_ASR_INFO_PROPERTIES, [this] { OnProperties(); });
    MapUpdateUI(ID_ASR_INFO_PROPERTIES, inMode(kStrategyMode, true));
    MapCommand(ID_ASR_INFO_PORTFOLIO, [this] { OnPortfolio(); });
    MapUpdateUI(ID_ASR_INFO_PORTFOLIO, inMode(kStrategyMode, true));
    MapCommand(ID_ASR_INFO_KEY_FIGURES, [this] { OnKeyFigures(); });
    MapUpdateUI(ID_ASR_INFO_KEY_FIGURES, inMode(kSystemMode, false));
    MapCommand(ID_ASR_INFO_SHOW_PORTFOLIO, [this] { OnShowPortfolio(); });
    MapUpdateUI(ID_ASR_INFO_SHOW_PORTFOLIO, inMode(kSystemMode, true));
    MapCommand(ID_ASR_INFO_SHOW_TRANSACTIONS, [this] { OnShowTransactions(); });
    MapUpdateUI(ID_ASR_INFO_SHOW_TRANSACTIONS, inMode(kSystemMode, false));
    MapCommand(ID_ASR_INFO_EXPORT, [this] { OnExport(); });
    // Needs no selected row, since the export writes the whole grid.
    MapUpdateUI(ID_ASR_INFO_EXPORT, [this](CCmdUI* ui) { ui->Enable(m_mode == kSystemMode); });
}

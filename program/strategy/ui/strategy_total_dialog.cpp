// The engine's headers first: Qt's keyword macros would clash with them.
#include "strategy.h"
#include "totals.h"

#include "strategy_total_dialog.h"

#include "flex_grid.h"
#include "message_box.h"
#include "multi_sel_dialog.h"
#include "overview_support.h"
#include "quorin_doc.h"
#include "strings_strategy_overviews.h"
#include "yparams_dialog.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMinimumWidth = 250;
constexpr int kMinimumHeight = 300;
// A single-shot timer of this length runs the placement from the event loop, so it happens after
// the constructor has returned.
constexpr int kPlacementDelayMs = 10;
// The free space beside the columns when the stored width is capped.
constexpr int kWidthMargin = 30;

// A null name becomes an empty text, because building a std::string from a null pointer is
// undefined. Load writes the headers through this conversion and ApplyParameters looks them up
// through it, so both sides compare equal.
std::string ParamName(const ZStratParam& param)
{
    return param.name ? param.name : "";
}

}  // namespace

// The order of the steps matters: the grid and the menu must exist before SetTexts, which writes
// to both, and SetTexts runs before Load reads the file. The path is taken once here, so Load and
// Save work on the same file as long as the dialog lives.
ZStrategyTotal::ZStrategyTotal(ZStrategy& strategy, QWidget* owner)
    : ZDialog(res_ids::IDD_STRATEGY_TOTAL, owner),
      m_strategy(strategy),
      m_document(strategy.PriceDocument()),
      m_path(strategy.TotalsPath())
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    resize(740, 420);

    m_grid = Control(new CvsFlexGrid, kGrid);
    m_grid->SetEditable(true);
    m_grid->SetSelectionMode(CvsFlexGrid::flexSelectionListBox);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->SetEditValidator([this](int row, int col, std::string& text) { return ValidateCell(row, col, text); });
    // This covers edits by the user. DeleteRows, ApplyParameters and AddStocks change the grid by
    // code and set m_modified themselves.
    connect(m_grid, &CvsFlexGrid::CellEdited, this, [this] { m_modified = true; });
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_grid->viewport()->mapToGlobal(at)); });

    m_menu = new QMenu(this);
    // Each action carries its command id as data. SetTexts uses that id to find the text, so the
    // actions can start out empty and be renamed later without being rebuilt.
    for (unsigned command : {kSave, kAdd, kDelete, kParameters}) {
        QAction* action = m_menu->addAction(QString());
        action->setData(command);
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    SetTexts();
    Load();

    // By the time this runs, Load has filled and fitted the columns, so the measured content width
    // is the real one. Passing this as context drops the call when the dialog is destroyed first.
    QTimer::singleShot(kPlacementDelayMs, this, [this] {
        PlaceOverview(this, Owner(), "O_", GridContentWidth(*m_grid) + kWidthMargin);
    });
}

ZStrategyTotal::~ZStrategyTotal() = default;

// Runs from the constructor, from Load and on a language change, so it must be repeatable. It
// replaces only the first three headers; the parameter names come from the strategy and are
// written by Load.
void ZStrategyTotal::SetTexts()
{
    setWindowTitle(CaptionText());
    for (QAction* action : m_menu->actions())
        action->setText(ControlText(action->data().toUInt()));
    m_grid->setToolTip(LabelText(23));
    // The constructor calls this before Load has set the column count, so the headers wait until
    // their columns exist.
    if (m_grid->GetCols() >= kFirstParamCol) {
        m_grid->SetTextMatrix(0, 0, LabelText(1).toStdString());
        m_grid->SetTextMatrix(0, 1, LabelText(2).toStdString());
        m_grid->SetTextMatrix(0, 2, LabelText(3).toStdString());
    }
}

void ZStrategyTotal::changeEvent(QEvent* event)
{
    ZDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetTexts();
}

// Shapes the grid from the strategy's parameter counts, then copies the totals into it. There is
// no early return between the two SetRedraw calls, which would leave the grid frozen.
void ZStrategyTotal::Load()
{
    const int moneyCount = m_strategy.MoneyParamCount();
    const int strategyCount = m_strategy.StrategyParamCount();
    m_grid->SetRedraw(false);
    // With no money parameters and two strategy parameters this gives 3 + 0 + 2 = 5 columns.
    m_grid->SetCols(kFirstParamCol + moneyCount + strategyCount);
    m_grid->SetRows(1);
    m_grid->SetFixedRows(1);
    SetTexts();
    for (int i = 0; i < moneyCount; ++i)
        m_grid->SetTextMatrix(0, kFirstParamCol + i, ParamName(m_strategy.MoneyParams()[i]));
    for (int i = 0; i < strategyCount; ++i)
        m_grid->SetTextMatrix(0, kFirstParamCol + moneyCount + i, ParamName(m_strategy.StrategyParams()[i]));

    const ZTotals totals(m_path, static_cast<std::int16_t>(moneyCount), static_cast<std::int16_t>(strategyCount),
                         m_document.get());
    // Kept for Save, which asks before it overwrites a file that was not read to its end.
    m_incomplete = totals.IsIncomplete();
    // Loading goes on after the alert. When the file is absent there are no rows, and the grid
    // keeps just its header.
    if (totals.Failed())
        Alert("%s", LabelText(10).arg(QString::fromStdString(m_path)).toStdString().c_str());
    m_grid->SetRows(1 + totals.GetCount());
    for (int i = 0; i < totals.GetCount(); ++i) {
        const ZTotalsRow& row = totals.Row(i);
        // A row whose stock the document does not know gets no texts but keeps its place. Without
        // a name in column 0 it makes Save refuse until it is named or deleted.
        const ZStock* stock = m_document ? m_document->FindStock(row.stockName) : nullptr;
        if (!stock)
            continue;
        // Totals rows count from 0 and grid row 0 is the header, so totals row 0 lands in grid row
        // 1.
        const int gridRow = i + 1;
        m_grid->SetTextMatrix(gridRow, 0, stock->GetName());
        m_grid->SetTextMatrix(gridRow, 1, row.date.Format());
        m_grid->SetTextMatrix(gridRow, 2, std::to_string(row.result));
        // One running column serves both lists, which puts the money values first, in the order of
        // the headers above.
        int col = kFirstParamCol;
        for (const std::int32_t value : row.moneyValues)
            m_grid->SetTextMatrix(gridRow, col++, std::to_string(value));
        for (const std::int32_t value : row.strategyValues)
            m_grid->SetTextMatrix(gridRow, col++, std::to_string(value));
    }
    for (int col = 0; col < m_grid->GetCols(); ++col)
        m_grid->SetColAlignment(col, col == 0 ? CvsFlexGrid::flexAlignLeftCenter : CvsFlexGrid::flexAlignRightCenter);
    FitGridColumns(*m_grid);
    m_grid->SetRedraw(true);
}

// The grid's edit validator calls this before a cell takes its text. The column picks the check
// and the label number of the refusal; the header row is refused without a message.
bool ZStrategyTotal::ValidateCell(int row, int col, const std::string& text)
{
    if (row < 1)
        return false;
    unsigned refusal = 0;
    if (col == 0) {
        // Without a document no name can be checked, so none is accepted.
        if (!m_document || !m_document->FindStock(text))
            refusal = 11;
    } else if (col == 1) {
        if (!IsDateText(text))
            refusal = 12;
    } else if (!ParseWholeNumber(text)) {
        // This branch covers the result in column 2 and the parameter columns after it.
        refusal = 13;
    }
    if (refusal == 0)
        return true;
    Alert("%s", LabelText(refusal).toStdString().c_str());
    return false;
}

// Data rows start at 1, which leaves 0 free to mean none. The number is also the one Save shows in
// its message.
int ZStrategyTotal::FirstRowWithoutName() const
{
    for (int row = 1; row < m_grid->GetRows(); ++row)
        if (m_grid->GetTextMatrix(row, 0).empty())
            return row;
    return 0;
}

// The checks and questions come first, then the backup, then the write. An early return leaves
// both flags as they were, so a failed save still counts as unsaved work.
bool ZStrategyTotal::Save()
{
    // A row without a name would end the file there: every row after it would be lost.
    if (const int row = FirstRowWithoutName()) {
        Alert("%s", LabelText(21).arg(row).toStdString().c_str());
        return false;
    }
    // The rows that were never loaded are not in the grid, so writing it would drop them from the
    // file. The user has to agree to that.
    if (m_incomplete && !AskYesNo("%s", LabelText(22).arg(QString::fromStdString(m_path)).toStdString().c_str()))
        return false;
    if (!BackupOrAsk(m_path, LabelText(14)))
        return false;
    const int moneyCount = m_strategy.MoneyParamCount();
    ZTotals totals(static_cast<std::int16_t>(moneyCount), m_strategy.StrategyParamCount());
    for (int gridRow = 1; gridRow < m_grid->GetRows(); ++gridRow) {
        // The reference is fetched anew on each pass, so none is held across a later AddRow.
        ZTotalsRow& row = totals.Row(totals.AddRow());
        row.stockName = m_grid->GetTextMatrix(gridRow, 0);
        row.date.Parse(m_grid->GetTextMatrix(gridRow, 1).c_str());
        row.result = WholeNumberOrZero(m_grid->GetTextMatrix(gridRow, 2));
        for (std::size_t i = 0; i < row.moneyValues.size(); ++i)
            row.moneyValues[i] = WholeNumberOrZero(m_grid->GetTextMatrix(gridRow, kFirstParamCol + int(i)));
        for (std::size_t i = 0; i < row.strategyValues.size(); ++i)
            row.strategyValues[i] =
                WholeNumberOrZero(m_grid->GetTextMatrix(gridRow, kFirstParamCol + moneyCount + int(i)));
    }
    if (totals.Write(m_path) != ZTotals::kWritten) {
        Alert("%s", LabelText(15).arg(QString::fromStdString(m_path)).toStdString().c_str());
        return false;
    }
    m_modified = false;
    m_incomplete = false;
    return true;
}

// The header row can be part of the selection and is filtered out, so callers get grid row numbers
// from 1 up.
std::vector<int> ZStrategyTotal::SelectedRowsOrTell(unsigned label) const
{
    std::vector<int> rows = m_grid->GetSelectedRows();
    std::erase_if(rows, [](int row) { return row < 1; });
    if (rows.empty())
        Alert("%s", LabelText(label).toStdString().c_str());
    return rows;
}

void ZStrategyTotal::DeleteRows()
{
    const std::vector<int> rows = SelectedRowsOrTell(16);
    if (rows.empty() || !AskYesNo("%s", LabelText(17).toStdString().c_str()))
        return;
    // Rows go from the back, so a removal does not shift the ones still to come. With rows 1 and 3
    // selected, removing 1 first would turn row 3 into row 2.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        m_grid->removeRow(*row - m_grid->GetFixedRows());
    m_modified = true;
}

// The parameters dialog works on the strategy itself. After OK the strategy's values are read back
// and copied into the selected rows.
void ZStrategyTotal::ApplyParameters()
{
    const std::vector<int> rows = SelectedRowsOrTell(18);
    if (rows.empty() || !AskYesNo("%s", LabelText(19).toStdString().c_str()))
        return;
    // A cancelled parameters dialog changes no row.
    if (ZYParams(m_strategy, this).DoModal() != IDOK)
        return;
    // Columns are found by header text, starting after the fixed ones. The first match counts; a
    // parameter without a column gives -1 and is skipped.
    const auto columnOf = [this](const std::string& name) {
        for (int col = kFirstParamCol; col < m_grid->GetCols(); ++col)
            if (m_grid->GetTextMatrix(0, col) == name)
                return col;
        return -1;
    };
    const auto apply = [&](const ZStratParam& param) {
        const int col = columnOf(ParamName(param));
        if (col < 0)
            return;
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            m_grid->SetTextMatrix(*row, col, std::to_string(param.value));
    };
    for (int i = 0; i < m_strategy.MoneyParamCount(); ++i)
        apply(m_strategy.MoneyParams()[i]);
    for (int i = 0; i < m_strategy.StrategyParamCount(); ++i)
        apply(m_strategy.StrategyParams()[i]);
    m_modified = true;
}

// The selection dialog writes its new rows straight into this grid. Its result is not looked at,
// so the grid counts as modified even when nothing was chosen.
void ZStrategyTotal::AddStocks()
{
    ZMultiSel(m_grid, m_document.get(), this).DoModal();
    FitGridColumns(*m_grid);
    m_modified = true;
}

// Save's result can be ignored here, since it has already told the user about a refusal or
// failure.
void ZStrategyTotal::RunCommand(unsigned command)
{
    switch (command) {
    case kSave:
        Save();
        break;
    case kAdd:
        AddStocks();
        break;
    case kDelete:
        DeleteRows();
        break;
    case kParameters:
        ApplyParameters();
        break;
    default:
        break;
    }
}

// An unmodified grid closes at once, and answering no discards the changes. Answering yes closes
// only when Save succeeds; otherwise the dialog stays open with its data.
void ZStrategyTotal::reject()
{
    if (m_modified && AskYesNo("%s", LabelText(20).toStdString().c_str()) && !Save())
        return;
    ZDialog::reject();
}

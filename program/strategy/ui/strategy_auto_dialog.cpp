// The engine's headers first: Qt's keyword macros would clash with them.
#include "auto_file.h"
#include "strategy.h"

#include "strategy_auto_dialog.h"

#include "flex_grid.h"
#include "message_box.h"
#include "overview_support.h"
#include "strategy_files.h"
#include "strings_strategy_overviews.h"
#include "window_place.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Lets the constructor return first: FitToGrid then runs from the event loop, after the grid has
// been filled.
constexpr int kSizingDelayMs = 20;
// The window is at least this many pixels wide per character of its title.
constexpr int kPixelsPerTitleChar = 7;

// A parameter may have a null name, and building a std::string from a null pointer is undefined.
std::string ParamName(const ZStratParam& param)
{
    return param.name ? param.name : "";
}

}  // namespace

// Keeps a reference to the strategy, so the strategy must outlive the window. The grid and the
// menu are made before Load and SetTexts run, because Load fills the first and SetTexts walks the
// actions of the second.
ZStrategyAuto::ZStrategyAuto(ZStrategy& strategy, QWidget* owner)
    : ZDialog(res_ids::IDD_STRATEGY_AUTO, owner), m_strategy(strategy), m_path(StrategyDataPath("strategy.aut"))
{
    setSizeGripEnabled(true);
    resize(740, 250);

    m_grid = Control(new CvsFlexGrid, kGrid);
    m_grid->SetEditable(true);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->SetEditValidator([this](int row, int col, std::string& text) { return ValidateCell(row, col, text); });
    // Covers edits made by the user; ClearRow and FromTotals set the flag themselves.
    connect(m_grid, &CvsFlexGrid::CellEdited, this, [this] { m_modified = true; });
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex cell = m_grid->indexAt(at);
        // The view counts rows without the fixed header, Select counts with it: view row 3 is grid
        // row 4, the first result row. A click outside the cells leaves the selection where it
        // was, and the menu then applies to that row.
        if (cell.isValid())
            m_grid->Select(cell.row() + m_grid->GetFixedRows(), cell.column());
        UpdateMenu();
        m_menu->popup(m_grid->viewport()->mapToGlobal(at));
    });

    m_menu = new QMenu(this);
    for (unsigned command : {kSave, kFromTotals, kToTotals, kClear}) {
        // The actions start without text. SetTexts looks the text up by the command number stored
        // as data, so a change of language needs no new menu.
        QAction* action = m_menu->addAction(QString());
        action->setData(command);
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    // Must come before SetTexts, which writes title cells only when m_loaded is true.
    m_loaded = Load();
    SetTexts();
    QTimer::singleShot(kSizingDelayMs, this, [this] { FitToGrid(); });
}

ZStrategyAuto::~ZStrategyAuto() = default;

// The names and the parameter count of the strategy go into the read, and each refusal returns
// before the grid gets its size. A refused file therefore leaves a grid without columns and
// m_loaded false, which makes Save refuse as well.
bool ZStrategyAuto::Load()
{
    const int moneyCount = m_strategy.MoneyParamCount();
    const int paramCount = moneyCount + m_strategy.StrategyParamCount();
    AutoState state;
    const AutoFile read = ReadAutoFile(m_path, m_strategy.GetName(), m_strategy.StockName(), paramCount, &state);
    const QString path = QString::fromStdString(m_path);
    switch (read) {
    case AutoFile::Missing:
        Alert("%s", LabelText(10).arg(path).toStdString().c_str());
        return false;
    case AutoFile::Damaged:
        Alert("%s", LabelText(13).arg(path).toStdString().c_str());
        return false;
    case AutoFile::OtherOwner:
        // If the strategy names agree, the stock must be what differs, so the second message names
        // the stock found in the file.
        if (state.strategyName != m_strategy.GetName())
            Alert("%s", LabelText(11).arg(QString::fromStdString(state.strategyName)).toStdString().c_str());
        else
            Alert("%s", LabelText(12).arg(QString::fromStdString(state.stockName)).toStdString().c_str());
        return false;
    case AutoFile::Usable:
        break;
    }
    m_strategyName = state.strategyName;
    m_stockName = state.stockName;
    m_round = state.round;

    m_grid->SetCols(1 + paramCount);
    m_grid->SetRows(kRowCount);
    m_grid->SetFixedRows(1);
    // Money parameters come first, then the strategy's own, and FromTotals and ToTotals rely on
    // the same column order. The bounds lie in pairs: parameter i has its lower bound at 2i and
    // its upper at 2i + 1, so with bounds 2, 50, 5, 200 the second parameter runs from 5 to 200.
    for (int i = 0; i < paramCount; ++i) {
        const ZStratParam& param =
            i < moneyCount ? m_strategy.MoneyParams()[i] : m_strategy.StrategyParams()[i - moneyCount];
        m_grid->SetTextMatrix(0, 1 + i, ParamName(param));
        m_grid->SetTextMatrix(kLowerRow, 1 + i, std::to_string(state.bounds[2 * std::size_t(i)]));
        m_grid->SetTextMatrix(kUpperRow, 1 + i, std::to_string(state.bounds[2 * std::size_t(i) + 1]));
    }
    // Column 0 of a result row is the result and the parameter values follow. The first stored row
    // lands in grid row 4; nine rows in all leave room for five results, in rows 4 to 8.
    for (std::size_t r = 0; r < state.rows.size(); ++r)
        for (std::size_t col = 0; col < state.rows[r].size(); ++col)
            m_grid->SetTextMatrix(kFirstResultRow + int(r), int(col), std::to_string(state.rows[r][col]));
    for (int col = 0; col < m_grid->GetCols(); ++col)
        m_grid->SetColAlignment(col, CvsFlexGrid::flexAlignRightCenter);
    return true;
}

// Runs at the start, after a change of language and after each successful save, since the title
// shows the round and Save can raise it. The columns are fitted again because the row titles
// change length with the language.
void ZStrategyAuto::SetTexts()
{
    QString title = CaptionText();
    if (m_loaded) {
        title += QStringLiteral("   %1   %2   ").arg(QString::fromStdString(m_strategyName),
                                                     QString::fromStdString(m_stockName));
        title += LabelText(4).arg(m_round);
        m_grid->SetTextMatrix(0, 0, LabelText(1).toStdString());
        m_grid->SetTextMatrix(kLowerRow, 0, LabelText(2).toStdString());
        m_grid->SetTextMatrix(kUpperRow, 0, LabelText(3).toStdString());
        FitGridColumns(*m_grid);
    }
    setWindowTitle(title);
    for (QAction* action : m_menu->actions())
        action->setText(ControlText(action->data().toUInt()));
}

void ZStrategyAuto::changeEvent(QEvent* event)
{
    ZDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetTexts();
}

void ZStrategyAuto::FitToGrid()
{
    // Negative when the grid has width to spare, in which case the window shrinks, though not
    // below the title width. A title of 120 characters asks for 7 * 120 = 840 pixels, more than
    // the initial 740.
    const int growth = GridContentWidth(*m_grid) - m_grid->width();
    const int titleWidth = kPixelsPerTitleChar * int(windowTitle().size());
    // Tall enough for the nine rows and no taller.
    const int rowsHeight = m_grid->horizontalHeader()->height() + m_grid->verticalHeader()->length() +
                           2 * m_grid->frameWidth() + m_grid->horizontalScrollBar()->sizeHint().height();
    // The window height minus the grid height is what surrounds the grid; adding the height of the
    // rows gives the new total. Without rows, as after a refused file, the height stays as it is.
    resize(std::max(width() + growth, titleWidth), m_grid->rowCount() > 0 ? height() - m_grid->height() + rowsHeight
                                                                           : height());
    PlaceWindow(this, 0, 0);
}

// Save stays enabled on each row because it concerns the whole grid; the other commands work on
// the current row.
void ZStrategyAuto::UpdateMenu()
{
    const bool resultRow = m_grid->GetRow() >= kFirstResultRow;
    for (QAction* action : m_menu->actions())
        if (action->data().toUInt() != kSave)
            action->setEnabled(resultRow);
}

// Column 0 holds titles above row 4 but results from there on, so cell (1, 0) is refused and cell
// (4, 0) can be edited. A refusal because of the place is silent; only a bad number gives a
// message.
bool ZStrategyAuto::ValidateCell(int row, int col, const std::string& text)
{
    // The row titles and the unused row take no edits.
    if (row < 1 || row == kFirstResultRow - 1 || (col == 0 && row < kFirstResultRow))
        return false;
    if (ParseWholeNumber(text))
        return true;
    Alert("%s", LabelText(14).toStdString().c_str());
    return false;
}

// A result row counts as filled when its column 0 has text, and the count stops at the first empty
// one. With rows 4, 5, 7 and 8 filled the answer is 2. The row limit is tested first, so that no
// cell past the grid is read.
int ZStrategyAuto::ResultRowCount() const
{
    int count = 0;
    while (kFirstResultRow + count < m_grid->GetRows() && !m_grid->GetTextMatrix(kFirstResultRow + count, 0).empty())
        ++count;
    return count;
}

bool ZStrategyAuto::Save()
{
    const int kept = ResultRowCount();
    if (!m_loaded || kept == 0) {
        Alert("%s", LabelText(16).toStdString().c_str());
        return false;
    }
    // The backup comes before the write. A false answer here leaves the file alone and the grid
    // still marked as modified.
    if (!BackupOrAsk(m_path, LabelText(15)))
        return false;
    AutoState state;
    // The round never ends up below the number of kept rows: round 1 with three rows becomes 3,
    // while round 5 with two rows stays 5.
    state.round = std::max<std::int16_t>(m_round, static_cast<std::int16_t>(kept));
    // Column by column, lower before upper, which gives the paired order that Load expects.
    for (int col = 1; col < m_grid->GetCols(); ++col) {
        state.bounds.push_back(WholeNumberOrZero(m_grid->GetTextMatrix(kLowerRow, col)));
        state.bounds.push_back(WholeNumberOrZero(m_grid->GetTextMatrix(kUpperRow, col)));
    }
    for (int row = kFirstResultRow; row < kFirstResultRow + kept; ++row) {
        auto& values = state.rows.emplace_back();
        for (int col = 0; col < m_grid->GetCols(); ++col)
            values.push_back(WholeNumberOrZero(m_grid->GetTextMatrix(row, col)));
    }
    if (!SaveStrategyFile(m_path, EncodeAutoFile(m_strategyName, m_stockName, state))) {
        Alert("%s", LabelText(17).arg(QString::fromStdString(m_path)).toStdString().c_str());
        return false;
    }
    // Only reached after a successful write. After a failure m_modified keeps its value, so
    // closing the window still asks about unsaved changes.
    m_round = state.round;
    m_modified = false;
    SetTexts();
    return true;
}

void ZStrategyAuto::ClearRow()
{
    const int row = m_grid->GetRow();
    if (row < kFirstResultRow) {
        Alert("%s", LabelText(18).toStdString().c_str());
        return;
    }
    // Column 0 is emptied too, and that is what ends the count in ResultRowCount: after clearing
    // row 4, a save has no rows to keep until that row gets a result again.
    for (int col = 0; col < m_grid->GetCols(); ++col)
        m_grid->SetTextMatrix(row, col, "");
    m_modified = true;
}

void ZStrategyAuto::FromTotals()
{
    const int row = m_grid->GetRow();
    if (row < kFirstResultRow)
        return;
    int result = 0;
    // The totals arrive by way of the strategy: the result comes back through the pointer and the
    // parameter values are then read from the strategy itself. A nonzero return means failure, and
    // the grid row is left as it was.
    if (m_strategy.LoadFromTotals(1, nullptr, &result) != 0) {
        Alert("%s", LabelText(19).toStdString().c_str());
        return;
    }
    const int moneyCount = m_strategy.MoneyParamCount();
    m_grid->SetTextMatrix(row, 0, std::to_string(result));
    for (int i = 0; i < moneyCount; ++i)
        m_grid->SetTextMatrix(row, 1 + i, std::to_string(m_strategy.MoneyParams()[i].value));
    for (int i = 0; i < m_strategy.StrategyParamCount(); ++i)
        m_grid->SetTextMatrix(row, 1 + moneyCount + i, std::to_string(m_strategy.StrategyParams()[i].value));
    m_modified = true;
}

// StoreInTotals is handed only the result, so the row's values must be in the strategy's
// parameters before the call. They stay there afterwards. The grid itself does not change, hence
// no m_modified.
void ZStrategyAuto::ToTotals()
{
    const int row = m_grid->GetRow();
    if (row < kFirstResultRow)
        return;
    const int moneyCount = m_strategy.MoneyParamCount();
    for (int i = 0; i < moneyCount; ++i)
        m_strategy.MoneyParams()[i].value = WholeNumberOrZero(m_grid->GetTextMatrix(row, 1 + i));
    for (int i = 0; i < m_strategy.StrategyParamCount(); ++i)
        m_strategy.StrategyParams()[i].value = WholeNumberOrZero(m_grid->GetTextMatrix(row, 1 + moneyCount + i));
    if (m_strategy.StoreInTotals(WholeNumberOrZero(m_grid->GetTextMatrix(row, 0))) != 0)
        Alert("%s", LabelText(20).toStdString().c_str());
}

void ZStrategyAuto::RunCommand(unsigned command)
{
    switch (command) {
    case kSave:
        Save();
        break;
    case kFromTotals:
        FromTotals();
        break;
    case kToTotals:
        ToTotals();
        break;
    case kClear:
        ClearRow();
        break;
    default:
        break;
    }
}

void ZStrategyAuto::reject()
{
    // Answering no drops the changes and closes. Answering yes closes only if Save succeeds, so a
    // failed write does not lose the edits.
    if (m_modified && AskYesNo("%s", LabelText(21).toStdString().c_str()) && !Save())
        return;
    ZDialog::reject();
}

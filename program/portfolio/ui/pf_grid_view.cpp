#include "pf_grid_view.h"

#include "first_paint.h"
#include "flex_grid.h"
#include "language_texts.h"
#include "message_text.h"
#include "resource_module.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr unsigned kDocumentPrint = 32893;

QColor QtColour(ZResultColour colour)
{
    switch (colour) {
    case ZResultColour::Green: return QColor(0, 128, 0);
    case ZResultColour::Red: return QColor(255, 0, 0);
    case ZResultColour::Black: break;
    }
    return QColor(0, 0, 0);
}

// The action whose text the cell at col shows in place of its stored word, or -1.
int ShownAction(const ZPfRow& row, int col, int actionColumn)
{
    const int action = row.transaction.action;
    const bool stored = col == actionColumn && col < static_cast<int>(row.cells.size()) && action >= 0 &&
                        action < static_cast<int>(std::size(program_strings::kActionWords)) &&
                        row.cells[static_cast<std::size_t>(col)].text == program_strings::kActionWords[action].stored;
    return stored ? action : -1;
}

// The cells of the rows, below the header row. The rows keep the stored
// action words, which sorting, export and advice read back; the grid shows
// them in the user's language.
class RowCells : public FlexCellSource {
public:
    RowCells(ZPfRows rows, int actionColumn) : m_rows(std::move(rows)), m_actionColumn(actionColumn)
    {
        for (int code = 0; code < static_cast<int>(std::size(program_strings::kActionWords)); ++code)
            m_actionTexts.push_back(ActionText(code));
    }

    std::string_view Text(int row, int col) const override
    {
        const ZPfCell* cell = at(row, col);
        if (!cell)
            return {};
        const int action = ShownAction((*m_rows)[static_cast<std::size_t>(row - 1)], col, m_actionColumn);
        return action >= 0 ? std::string_view(m_actionTexts[static_cast<std::size_t>(action)]) : cell->text;
    }

    QColor ForeColor(int row, int col) const override
    {
        const ZPfCell* cell = at(row, col);
        return cell && cell->colour != ZResultColour::Black ? QtColour(cell->colour) : QColor();
    }

private:
    // Null beyond the rows, where the grid was made longer since.
    const ZPfCell* at(int row, int col) const
    {
        if (row < 1 || row > static_cast<int>(m_rows->size()))
            return nullptr;
        const std::vector<ZPfCell>& cells = (*m_rows)[static_cast<std::size_t>(row - 1)].cells;
        return col < static_cast<int>(cells.size()) ? &cells[static_cast<std::size_t>(col)] : nullptr;
    }

    ZPfRows m_rows;
    int m_actionColumn;
    std::vector<std::string> m_actionTexts;  // by action code, in the language of the fill
};

}  // namespace

ZPfGridView::ZPfGridView(int gridId, unsigned contextMenuId, unsigned printCommand, int selectedColumns,
                         QWidget* parent)
    : CView(parent), m_gridId(gridId), m_gridPlace(new QWidget), m_layout(new QVBoxLayout(this)),
      m_contextMenuId(contextMenuId), m_selectedColumns(selectedColumns)
{
    // Takes what the grid will take: all the height the view has to spare.
    m_gridPlace->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    m_layout->addWidget(m_gridPlace, 1);
    CallAfterFirstPaint(*this, [this] { Grid(); });
    // The panes take the sizes the settings give them, however small.
    setMinimumSize(1, 1);
    // The view's own print command prints the whole window through the document.
    MapCommand(printCommand, [this] {
        if (CDocument* doc = GetDocument())
            RouteCommand(*doc, kDocumentPrint);
    });
    MapUpdateUI(printCommand, [this](CCmdUI* ui) {
        CCmdUI print(kDocumentPrint);
        if (CDocument* doc = GetDocument())
            RouteUpdateUI(*doc, print);
        ui->Enable(GetDocument() && print.IsEnabled());
    });
}

CvsFlexGrid* ZPfGridView::Grid() const
{
    // Built on demand for callers that only read: the view itself is never const.
    return m_grid ? m_grid : const_cast<ZPfGridView*>(this)->buildGrid();
}

CvsFlexGrid* ZPfGridView::buildGrid()
{
    m_grid = new CvsFlexGrid(this);
    m_grid->setObjectName(QStringLiteral("ctl_%1").arg(m_gridId));
    m_grid->SetSelectionMode(CvsFlexGrid::flexSelectionByRow);
    m_grid->setContextMenuPolicy(Qt::NoContextMenu);  // the view's menu
    connect(m_grid, &CvsFlexGrid::SortRequested, this, &ZPfGridView::SortRequested);
    delete m_layout->replaceWidget(m_gridPlace, m_grid);
    // Tab reaches the grid where it would have, had it been built with the view;
    // Qt orders only widgets that take focus.
    m_gridPlace->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(m_gridPlace, m_grid);
    delete m_gridPlace;
    m_gridPlace = nullptr;
    if (isVisible())
        m_grid->show();
    return m_grid;
}

void ZPfGridView::OnInitialUpdate()
{
    CallAfterFirstPaint(*this, [this] { OnUpdate(nullptr, 0, nullptr); });
}

void FillPfGrid(CvsFlexGrid& grid, const std::vector<std::string>& headers, ZPfRows rows, int firstRight,
                int actionColumn)
{
    const int columns = static_cast<int>(headers.size());
    grid.SetRedraw(false);
    grid.SetRows(1);
    grid.SetCols(columns);
    grid.SetFixedRows(1);
    for (int col = 0; col < columns; ++col) {
        grid.SetTextMatrix(0, col, headers[static_cast<std::size_t>(col)]);
        grid.SetColAlignment(col, col >= firstRight ? CvsFlexGrid::flexAlignRightCenter : CvsFlexGrid::flexAlignLeftCenter);
    }
    // The grid asks for the cells it shows: a step on thousands of rows does
    // not build thousands of cells.
    const int count = static_cast<int>(rows->size());
    grid.SetCellSource(count, std::make_shared<const RowCells>(std::move(rows), actionColumn));
    grid.horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid.AutoSize(0, columns - 1);
    grid.SetRedraw(true);
}

void FillPfGrid(CvsFlexGrid& grid, const std::vector<std::string>& headers, const std::vector<ZPfRow>& rows,
                int firstRight, int actionColumn)
{
    FillPfGrid(grid, headers, std::make_shared<const std::vector<ZPfRow>>(rows), firstRight, actionColumn);
}

void ZPfGridView::ShowRows(const std::vector<std::string>& headers, std::vector<ZPfRow> rows, int firstRight,
                           int actionColumn)
{
    m_rows = std::make_shared<const std::vector<ZPfRow>>(std::move(rows));
    m_actionColumn = actionColumn;
    CvsFlexGrid* grid = Grid();
    FillPfGrid(*grid, headers, m_rows, firstRight, actionColumn);
    // Once the grid has its size. At its end a grid shows its last row whole
    // and the one above it in part, so a grid whose first rows matter starts
    // at the top: its first row is never half under the header.
    if (m_showNewest && !m_rows->empty())
        QTimer::singleShot(0, grid, &QAbstractItemView::scrollToBottom);
    else
        grid->scrollToTop();
}

const ZPfSelection* ZPfGridView::SelectedRow() const
{
    if (!m_grid)
        return nullptr;
    const std::vector<int> selected = m_grid->GetSelectedRows();
    if (selected.empty() || selected.front() < 1 || selected.front() > static_cast<int>(m_rows->size()))
        return nullptr;
    const ZPfRow& row = (*m_rows)[static_cast<std::size_t>(selected.front() - 1)];
    // As the grid shows it: messages name the row in the user's words.
    std::string text;
    for (int col = 0; col < m_selectedColumns && col < static_cast<int>(row.cells.size()); ++col) {
        const int action = ShownAction(row, col, m_actionColumn);
        text += (action >= 0 ? ActionText(action) : row.cells[static_cast<std::size_t>(col)].text) + ' ';
    }
    m_selection = {std::move(text), row.transaction};
    return &m_selection;
}

std::string ZPfGridView::GetSelectedRowText() const
{
    const ZPfSelection* selection = SelectedRow();
    return selection ? selection->text : std::string();
}

void ZPfGridView::contextMenuEvent(QContextMenuEvent* event)
{
    // The row under the mouse becomes the selected one, so the command acts on it.
    CvsFlexGrid* grid = Grid();
    const QPoint inGrid = grid->viewport()->mapFrom(this, event->pos());
    const int row = grid->rowAt(inGrid.y());
    if (row >= 0)
        grid->Select(row + grid->GetFixedRows(), 0);
    const std::optional<MenuNode> menu = GetResourceModule()->LoadMenu(m_contextMenuId);
    if (menu && !menu->children.empty())
        TrackPopupMenu(menu->children.front(), event->globalPos());
}

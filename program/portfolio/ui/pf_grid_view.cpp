#include "pf_grid_view.h"

#include "flex_grid.h"
#include "language_texts.h"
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

// The cells of the rows, below the header row.
class RowCells : public FlexCellSource {
public:
    explicit RowCells(ZPfRows rows) : m_rows(std::move(rows)) {}

    std::string_view Text(int row, int col) const override
    {
        const ZPfCell* cell = at(row, col);
        return cell ? std::string_view(cell->text) : std::string_view();
    }

    QColor ForeColor(int row, int col) const override
    {
        const ZPfCell* cell = at(row, col);
        return cell && cell->colour != ZResultColour::Black ? QtColour(cell->colour) : QColor();
    }

private:
    const ZPfCell* at(int row, int col) const
    {
        const std::vector<ZPfCell>& cells = (*m_rows)[static_cast<std::size_t>(row - 1)].cells;
        return col < static_cast<int>(cells.size()) ? &cells[static_cast<std::size_t>(col)] : nullptr;
    }

    ZPfRows m_rows;
};

}  // namespace

ZPfGridView::ZPfGridView(int gridId, unsigned contextMenuId, unsigned printCommand, int selectedColumns,
                         QWidget* parent)
    : CView(parent), m_grid(new CvsFlexGrid), m_layout(new QVBoxLayout(this)), m_contextMenuId(contextMenuId),
      m_selectedColumns(selectedColumns)
{
    m_grid->setObjectName(QStringLiteral("ctl_%1").arg(gridId));
    m_grid->SetSelectionMode(CvsFlexGrid::flexSelectionByRow);
    m_grid->setContextMenuPolicy(Qt::NoContextMenu);  // the view's menu
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    m_layout->addWidget(m_grid, 1);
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

void FillPfGrid(CvsFlexGrid& grid, const std::vector<std::string>& headers, ZPfRows rows, int firstRight)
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
    grid.SetCellSource(count, std::make_shared<const RowCells>(std::move(rows)));
    grid.horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid.AutoSize(0, columns - 1);
    grid.SetRedraw(true);
}

void FillPfGrid(CvsFlexGrid& grid, const std::vector<std::string>& headers, const std::vector<ZPfRow>& rows,
                int firstRight)
{
    FillPfGrid(grid, headers, std::make_shared<const std::vector<ZPfRow>>(rows), firstRight);
}

void ZPfGridView::ShowRows(const std::vector<std::string>& headers, std::vector<ZPfRow> rows, int firstRight)
{
    m_rows = std::make_shared<const std::vector<ZPfRow>>(std::move(rows));
    FillPfGrid(*m_grid, headers, m_rows, firstRight);
    // Once the grid has its size. At its end a grid shows its last row whole
    // and the one above it in part, so a grid whose first rows matter starts
    // at the top: its first row is never half under the header.
    if (m_showNewest && !m_rows->empty())
        QTimer::singleShot(0, m_grid, &QAbstractItemView::scrollToBottom);
    else
        m_grid->scrollToTop();
}

const ZPfSelection* ZPfGridView::SelectedRow() const
{
    const std::vector<int> selected = m_grid->GetSelectedRows();
    if (selected.empty() || selected.front() < 1 || selected.front() > static_cast<int>(m_rows->size()))
        return nullptr;
    const ZPfRow& row = (*m_rows)[static_cast<std::size_t>(selected.front() - 1)];
    m_selection = {row.Text(m_selectedColumns - 1), row.transaction};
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
    const QPoint inGrid = m_grid->viewport()->mapFrom(this, event->pos());
    const int row = m_grid->rowAt(inGrid.y());
    if (row >= 0)
        m_grid->Select(row + m_grid->GetFixedRows(), 0);
    const std::optional<MenuNode> menu = GetResourceModule()->LoadMenu(m_contextMenuId);
    if (menu && !menu->children.empty())
        TrackPopupMenu(menu->children.front(), event->globalPos());
}

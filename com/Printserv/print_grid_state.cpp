#include "print_grid_state.h"

#include "flex_grid.h"

void ZPrintGridState::Capture(CvsFlexGrid& grid)
{
    grid.SetRedraw(false);
    m_columns = grid.GetCols();
    m_rows = grid.GetRows();
    m_widths.clear();
    m_hidden.clear();
    m_heights.clear();
    m_rowFlags8F.clear();
    m_cells.clear();
    for (int c = 0; c < m_columns; ++c) {
        m_widths.push_back(grid.GetColWidth(c));
        m_hidden.push_back(grid.GetColHidden(c));
    }
    for (int r = 0; r < m_rows; ++r) {
        m_heights.push_back(grid.GetRowHeightTwips(r));
        m_rowFlags8F.push_back(grid.GetRowFlag(r, CvsFlexGrid::flexRowFlag8F));
    }
    m_gridFont = grid.font();
    m_ownGridFont = grid.testAttribute(Qt::WA_SetFont);
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c) {
            if (!grid.HasOwnCell(r, c))
                continue;
            const QFont font = grid.GetCellFont(r, c);
            m_cells.push_back({r, c, font.bold(), font.italic(), font.family(), font.pointSizeF()});
        }
    }
    grid.SetRedraw(true);
}

void ZPrintGridState::Restore(CvsFlexGrid& grid) const
{
    grid.SetRedraw(false);
    const int columns = std::min(m_columns, grid.GetCols());
    const int rows = std::min(m_rows, grid.GetRows());
    for (int c = 0; c < columns; ++c) {
        grid.SetColWidth(c, m_widths[static_cast<std::size_t>(c)]);
        grid.SetColHidden(c, m_hidden[static_cast<std::size_t>(c)]);
    }
    for (int r = 0; r < rows; ++r) {
        grid.SetRowHeightTwips(r, m_heights[static_cast<std::size_t>(r)]);
        grid.SetRowFlag(r, CvsFlexGrid::flexRowFlag8F, m_rowFlags8F[static_cast<std::size_t>(r)]);
    }
    // A grid that followed the application's font follows it again.
    grid.setFont(m_ownGridFont ? m_gridFont : QFont());
    for (const ZPrintGridCell& cell : m_cells) {
        if (cell.row >= rows || cell.col >= columns)
            continue;
        const QFont now = grid.GetCellFont(cell.row, cell.col);
        QFont font = now;
        font.setBold(cell.bold);
        font.setItalic(cell.italic);
        font.setFamily(cell.fontName);
        if (cell.fontSize > 0)
            font.setPointSizeF(cell.fontSize);
        // A cell the print left alone stays as it is.
        if (font != now)
            grid.SetCellFont(cell.row, cell.col, font);
    }
    grid.SetRedraw(true);
}

ZPrintGridRestorer::~ZPrintGridRestorer()
{
    m_state.Restore(m_grid);
}

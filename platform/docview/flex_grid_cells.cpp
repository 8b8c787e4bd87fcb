/*
 * Translates the grid's own numbering, in which fixed rows and columns come first, to a table
 * widget that keeps those fixed cells in its headers, so calls on data cells subtract m_fixedRows
 * or m_fixedCols. Looks and values live in the item that cellItem finds: setters have it created,
 * getters fall back to a default without one. Outline state sits in m_rowExtras by grid row. Node
 * changes end in refreshOutline, which works out each data row's visibility afresh, while
 * outlinePrefix gives the indent and marker to draw.
 */
#include "flex_grid.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

// Page-true sizes, hidden columns, per-cell fonts and alignments, row and
// column flags, the outline and ticks.

namespace {

// The index is the alignment code: three vertical positions for left, then centre, then right, so
// code 5 is centre bottom. GetCellAlignment also searches the table from flags to code, so the
// entries must differ.
constexpr Qt::Alignment kCellAlignments[] = {
    Qt::AlignLeft | Qt::AlignTop,     Qt::AlignLeft | Qt::AlignVCenter,     Qt::AlignLeft | Qt::AlignBottom,
    Qt::AlignHCenter | Qt::AlignTop,  Qt::AlignHCenter | Qt::AlignVCenter,  Qt::AlignHCenter | Qt::AlignBottom,
    Qt::AlignRight | Qt::AlignTop,    Qt::AlignRight | Qt::AlignVCenter,    Qt::AlignRight | Qt::AlignBottom,
};

}  // namespace

// Truncates, and takes a dpi below 1 as 1 so that it can't divide by zero.
int CvsFlexGrid::pixelsToTwips(int pixels) const
{
    return pixels * kTwipsPerInch / std::max(1, logicalDpiX());
}

// Adding half an inch before the division rounds to the nearest pixel: at 96 dpi and 1440 twips to
// the inch, 1510 twips are 100.67 pixels and give 101.
int CvsFlexGrid::twipsToPixels(int twips) const
{
    return (twips * logicalDpiX() + kTwipsPerInch / 2) / kTwipsPerInch;
}

int CvsFlexGrid::GetColWidthTwips(int col) const
{
    return pixelsToTwips(GetColWidth(col));
}

void CvsFlexGrid::SetColWidthTwips(int col, int twips)
{
    SetColWidth(col, twipsToPixels(std::max(0, twips)));
}

int CvsFlexGrid::GetRowHeightTwips(int row) const
{
    // Fixed rows share the horizontal header, so each reports the whole header's height.
    const int height = row < m_fixedRows ? horizontalHeader()->height() : rowHeight(row - m_fixedRows);
    return pixelsToTwips(height);
}

void CvsFlexGrid::SetRowHeightTwips(int row, int twips)
{
    if (row >= m_fixedRows && row < GetRows())
        setRowHeight(row - m_fixedRows, twipsToPixels(std::max(0, twips)));
}

// Fixed columns share the vertical header and so hide together. isHidden gives the explicit
// setting even before the grid is on screen, when isVisible would be false.
bool CvsFlexGrid::GetColHidden(int col) const
{
    return col >= m_fixedCols ? isColumnHidden(col - m_fixedCols) : verticalHeader()->isHidden();
}

void CvsFlexGrid::SetColHidden(int col, bool hidden)
{
    if (col >= m_fixedCols)
        setColumnHidden(col - m_fixedCols, hidden);
    else if (m_fixedCols > 0)
        verticalHeader()->setVisible(!hidden);
}

QTableWidgetItem* CvsFlexGrid::cellItem(int row, int col, bool create)
{
    return row < m_fixedRows || col < m_fixedCols ? headerItem(row, col, create) : dataItem(row, col, create);
}

const QTableWidgetItem* CvsFlexGrid::cellItem(int row, int col) const
{
    return row < m_fixedRows || col < m_fixedCols ? headerItem(row, col) : dataItem(row, col);
}

QFont CvsFlexGrid::GetCellFont(int row, int col) const
{
    const QTableWidgetItem* cell = cellItem(row, col);
    return cell ? cell->font() : font();
}

void CvsFlexGrid::SetCellFont(int row, int col, const QFont& cellFont)
{
    if (QTableWidgetItem* cell = cellItem(row, col, true))
        cell->setFont(cellFont);
}

// An item's own flags come first; a data cell without an item takes its column's alignment. Flags
// that equal no table entry exactly, zero included, read as flexAlignGeneral.
int CvsFlexGrid::GetCellAlignment(int row, int col) const
{
    const QTableWidgetItem* cell = cellItem(row, col);
    int flags = cell ? cell->textAlignment() : 0;
    if (!cell && row >= m_fixedRows && row < GetRows())
        if (const auto aligned = m_colAlignments.find(col); aligned != m_colAlignments.end())
            flags = static_cast<int>(aligned->second);
    for (int code = 0; code < flexAlignGeneral; ++code)
        if (flags == static_cast<int>(kCellAlignments[code]))
            return code;
    return flexAlignGeneral;
}

void CvsFlexGrid::SetCellAlignment(int row, int col, int alignment)
{
    // flexAlignGeneral and codes out of range store an empty alignment, which GetCellAlignment
    // reads back as flexAlignGeneral.
    if (QTableWidgetItem* cell = cellItem(row, col, true))
        cell->setTextAlignment(alignment >= 0 && alignment < flexAlignGeneral ? kCellAlignments[alignment] : Qt::Alignment());
}

Qt::Alignment CvsFlexGrid::QtAlignment(int alignment)
{
    return alignment >= 0 && alignment < flexAlignGeneral ? kCellAlignments[alignment] : Qt::AlignLeft | Qt::AlignVCenter;
}

bool CvsFlexGrid::GetRowFlag(int row, FlexRowFlag flag) const
{
    const auto found = m_rowExtras.find(row);
    return found != m_rowExtras.end() && found->second.flags[flag];
}

void CvsFlexGrid::SetRowFlag(int row, FlexRowFlag flag, bool on)
{
    m_rowExtras[row].flags[flag] = on;
}

int CvsFlexGrid::GetRowLevel(int row) const
{
    const auto found = m_rowExtras.find(row);
    return found == m_rowExtras.end() ? 0 : found->second.level;
}

// Doesn't refresh the outline, so give a row its level before making it a node.
void CvsFlexGrid::SetRowLevel(int row, int level)
{
    m_rowExtras[row].level = level;
}

long CvsFlexGrid::GetRowValue(int row) const
{
    const auto found = m_rowExtras.find(row);
    return found == m_rowExtras.end() ? 0 : found->second.value;
}

void CvsFlexGrid::SetRowValue(int row, long value)
{
    m_rowExtras[row].value = value;
}

bool CvsFlexGrid::GetColFlag(int col) const
{
    const auto found = m_colFlags.find(col);
    return found != m_colFlags.end() && found->second;
}

void CvsFlexGrid::SetColFlag(int col, bool on)
{
    m_colFlags[col] = on;
}

void CvsFlexGrid::SetIsNode(int row, bool node)
{
    m_rowExtras[row].node = node;
    // Clearing a node leaves this set, because refreshOutline must still run then to show the rows
    // that the node was hiding.
    m_hasOutline = m_hasOutline || node;
    refreshOutline();
}

bool CvsFlexGrid::IsNode(int row) const
{
    const auto found = m_rowExtras.find(row);
    return found != m_rowExtras.end() && found->second.node;
}

void CvsFlexGrid::SetNodeExpanded(int row, bool expanded)
{
    if (!IsNode(row))
        return;
    m_rowExtras[row].expanded = expanded;
    refreshOutline();
}

bool CvsFlexGrid::IsNodeExpanded(int row) const
{
    const auto found = m_rowExtras.find(row);
    return found != m_rowExtras.end() && found->second.node && found->second.expanded;
}

void CvsFlexGrid::OpenOutlineTo(int level)
{
    // With level 1, nodes at level 0 open and those at 1 or deeper close; with 0, those at level 0
    // close too.
    for (auto& [row, extras] : m_rowExtras)
        if (extras.node)
            extras.expanded = extras.level < level;
    refreshOutline();
}

void CvsFlexGrid::refreshOutline()
{
    if (!m_hasOutline)
        return;
    // The nodes above the row being looked at, outermost first: their level and whether they show what is below.
    struct Open {
        int level;
        bool showsBelow;
    };
    std::vector<Open> above;
    for (int row = m_fixedRows; row < GetRows(); ++row) {
        const bool node = IsNode(row);
        const int level = GetRowLevel(row);
        // Only a node ends the reach of earlier nodes at its level or deeper; a leaf belongs to
        // the last node above it, whatever its own level.
        if (node)
            while (!above.empty() && above.back().level >= level)
                above.pop_back();
        const bool shown = above.empty() || above.back().showsBelow;
        setRowHidden(row - m_fixedRows, !shown);
        // Storing shown together with the node's own state passes hiding down: an open node inside
        // a closed one gets false, so the top entry alone decides for the next row.
        if (node)
            above.push_back({level, shown && IsNodeExpanded(row)});
    }
    viewport()->update();
}

QString CvsFlexGrid::outlinePrefix(int row) const
{
    // Leaves sit one step in from their node, so their text lines up with the node's name.
    int depth = 0;
    // The nearest node at or above the row sets the depth: a leaf under a level 0 node gets depth
    // 1, three spaces, plus three more in the marker's place.
    for (int r = row; r >= m_fixedRows; --r)
        if (IsNode(r)) {
            depth = GetRowLevel(r) + (r == row ? 0 : 1);
            break;
        }
    const QString indent(depth * 3, QLatin1Char(' '));
    if (!IsNode(row))
        return indent + QStringLiteral("   ");
    return indent + (IsNodeExpanded(row) ? QStringLiteral("\u25BE ") : QStringLiteral("\u25B8 "));
}

void CvsFlexGrid::keyPressEvent(QKeyEvent* event)
{
    // + and - open and close the current node, as a double press toggles it.
    const int row = GetRow();
    if (m_hasOutline && IsNode(row) && state() != QAbstractItemView::EditingState &&
        (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus)) {
        // The key stops here, so the base class can't take it for its keyboard search.
        SetNodeExpanded(row, event->key() == Qt::Key_Plus);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void CvsFlexGrid::SetCellChecked(int row, int col, bool checked)
{
    if (QTableWidgetItem* cell = cellItem(row, col, true)) {
        // The program decides on a press, so Qt must not flip the tick itself.
        cell->setFlags(cell->flags() & ~Qt::ItemIsUserCheckable);
        cell->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

bool CvsFlexGrid::GetCellChecked(int row, int col) const
{
    const QTableWidgetItem* cell = cellItem(row, col);
    return cell && cell->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void CvsFlexGrid::SetCellValue(int row, int col, long value)
{
    if (QTableWidgetItem* cell = cellItem(row, col, true))
        cell->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(value));
}

// A cell without an item or a stored value gives 0.
long CvsFlexGrid::GetCellValue(int row, int col) const
{
    const QTableWidgetItem* cell = cellItem(row, col);
    return cell ? static_cast<long>(cell->data(Qt::UserRole).toLongLong()) : 0;
}

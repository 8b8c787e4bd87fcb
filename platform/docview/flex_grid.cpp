/*
 * Presents a grid with fixed rows and columns on top of a QTableWidget. Callers count rows and
 * columns with the fixed ones included, while the widget holds just the data cells and shows the
 * fixed ones as its headers, so positions are shifted by m_fixedRows and m_fixedCols on the way in
 * and out. Fixed texts live in two vectors from which the header items are refilled. A data cell
 * answers from its own item if it has one and otherwise from the cell source, and writing to it
 * creates the item that from then on hides the source.
 */
#include "flex_grid.h"

#include "flex_grid_editors.h"
#include "grid_wheel.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>
#include <numeric>

namespace {

QString toQt(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string join(const std::vector<std::string>& parts, const char* separator)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += separator;
        out += parts[i];
    }
    return out;
}

}  // namespace


CvsFlexGrid::CvsFlexGrid(QWidget* parent) : QTableWidget(parent)
{
    // GetTopRow and SetTopRow use the scroll bar's value as a row number, which holds only while
    // it scrolls by item and not by pixel.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new FlexGridEditDelegate(*this));
    // Both headers stay hidden until there are fixed rows or columns; refreshHeaders shows them.
    horizontalHeader()->setVisible(false);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setSectionsClickable(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // Three rows per wheel notch; the header rows never scroll away.
    viewport()->installEventFilter(new GridWheelScroller(
        this, [this] { return GetTopRow(); }, [this](int row) { SetTopRow(row); }, [this] { return m_fixedRows; }));
    // The widget reports data positions. With one fixed row and no fixed column, its cell (0, 0)
    // is passed on as (1, 0).
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int col) { emit CellDoubleClicked(row + m_fixedRows, col + m_fixedCols); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit SortRequested(section + m_fixedCols); });
}

int CvsFlexGrid::GetRows() const
{
    return m_fixedRows + rowCount();
}

// The count includes the fixed rows: with one fixed row, SetRows(5) leaves four data rows. A count
// below the fixed rows leaves no data rows but keeps the fixed ones.
void CvsFlexGrid::SetRows(int rows)
{
    // Rows that go take their flags, levels and outline state with them.
    m_rowExtras.erase(m_rowExtras.lower_bound(std::max(0, rows)), m_rowExtras.end());
    const int dataRows = std::max(0, rows - m_fixedRows);
    setRowCount(dataRows);
    // Rows that stay keep their texts, and just the added ones get m_fixedCols empty strings. A
    // change of m_fixedCols therefore has to rebuild this vector itself, as SetFixedCols does.
    m_fixedColTexts.resize(static_cast<std::size_t>(dataRows), std::vector<std::string>(static_cast<std::size_t>(m_fixedCols)));
    refreshHeaders();
}

int CvsFlexGrid::GetCols() const
{
    return m_fixedCols + columnCount();
}

// Each fixed row stores a text for every column, the corner above the fixed columns included, so
// it is resized to the full count and not to the data columns.
void CvsFlexGrid::SetCols(int cols)
{
    setColumnCount(std::max(0, cols - m_fixedCols));
    for (auto& fixedRow : m_fixedRowTexts)
        fixedRow.resize(static_cast<std::size_t>(std::max(0, cols)));
    refreshHeaders();
}

// The total number of rows stays the same unless more fixed rows are asked for than exist. With
// five rows, going from one fixed row to two turns four data rows into three. Only texts are
// carried over: data cells lose their colours and come back as items of the grid's own.
void CvsFlexGrid::SetFixedRows(int rows)
{
    rows = std::max(0, rows);
    const int total = GetRows();
    const int cols = GetCols();
    // Rows move between the header and the body with their texts.
    std::vector<std::vector<std::string>> texts(static_cast<std::size_t>(total), std::vector<std::string>(static_cast<std::size_t>(cols)));
    // All texts must be read before m_fixedRows changes, because GetTextMatrix uses it to decide
    // where a cell is stored.
    for (int r = 0; r < total; ++r)
        for (int c = 0; c < cols; ++c)
            texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = GetTextMatrix(r, c);
    // The texts are already copied. A source still set here would go on answering for cells whose
    // position relative to the header is about to change.
    m_cellSource = nullptr;
    clearContents();
    m_fixedRows = rows;
    m_fixedRowTexts.assign(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(cols)));
    // Emptied so that SetRows builds the row texts afresh for the new number of data rows.
    m_fixedColTexts.clear();
    SetRows(std::max(total, rows));
    for (int r = 0; r < total; ++r)
        for (int c = 0; c < cols; ++c)
            SetTextMatrix(r, c, texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
}

// Works as SetFixedRows does, across columns: read all texts with the old split, drop cells and
// source, change the split, write the texts back.
void CvsFlexGrid::SetFixedCols(int cols)
{
    cols = std::max(0, cols);
    const int rows = GetRows();
    const int total = GetCols();
    std::vector<std::vector<std::string>> texts(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(total)));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < total; ++c)
            texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = GetTextMatrix(r, c);
    m_cellSource = nullptr;
    clearContents();
    m_fixedCols = cols;
    // SetCols resizes only the fixed rows' texts, so the fixed columns' texts get their new width
    // here, before the texts are written back.
    m_fixedColTexts.assign(static_cast<std::size_t>(rowCount()), std::vector<std::string>(static_cast<std::size_t>(cols)));
    SetCols(std::max(total, cols));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < total; ++c)
            SetTextMatrix(r, c, texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
}

// Outside the grid the answer is an empty text. An item of the grid's own wins over the source
// even when its text is empty, so a cell can be cleared without touching the source.
std::string CvsFlexGrid::GetTextMatrix(int row, int col) const
{
    if (row < 0 || col < 0 || row >= GetRows() || col >= GetCols())
        return {};
    if (row < m_fixedRows || col < m_fixedCols)
        return fixedText(row, col);
    if (const QTableWidgetItem* cell = dataItem(row, col))
        return cell->text().toStdString();
    return fromSource(row, col) ? std::string(m_cellSource->Text(row, col)) : std::string();
}

void CvsFlexGrid::SetTextMatrix(int row, int col, const std::string& text)
{
    if (row < 0 || col < 0 || row >= GetRows() || col >= GetCols())
        return;
    // Fixed rows are tested first, so a corner cell belongs to m_fixedRowTexts; fixedText uses the
    // same order. A corner text is stored and can be read back, but no header section shows it.
    if (row < m_fixedRows) {
        m_fixedRowTexts[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
        if (col >= m_fixedCols)
            refreshColumnHeader(col - m_fixedCols);
    } else if (col < m_fixedCols) {
        m_fixedColTexts[static_cast<std::size_t>(row - m_fixedRows)][static_cast<std::size_t>(col)] = text;
        refreshRowHeader(row - m_fixedRows);
    } else if (QTableWidgetItem* cell = dataItem(row, col, false)) {
        cell->setText(toQt(text));
    } else {
        // Filled before it joins the grid, the cell tells the views once.
        cell = newDataItem(row, col);
        cell->setText(toQt(text));
        setItem(row - m_fixedRows, col - m_fixedCols, cell);
    }
}

// All fixed rows of a column share one header item, so colouring one of them colours the whole
// header; the same goes for the fixed columns of a row. A corner cell has no item and is left as
// it is.
void CvsFlexGrid::SetCellBackColor(int row, int col, const QColor& color)
{
    if (QTableWidgetItem* cell = row < m_fixedRows || col < m_fixedCols ? headerItem(row, col, true) : dataItem(row, col, true))
        cell->setBackground(color);
}

void CvsFlexGrid::SetCellForeColor(int row, int col, const QColor& color)
{
    if (QTableWidgetItem* cell = row < m_fixedRows || col < m_fixedCols ? headerItem(row, col, true) : dataItem(row, col, true))
        cell->setForeground(color);
}

QColor CvsFlexGrid::GetCellBackColor(int row, int col) const
{
    const QTableWidgetItem* cell = row < m_fixedRows || col < m_fixedCols ? headerItem(row, col) : dataItem(row, col);
    return cell ? cell->background().color() : QColor();
}

QColor CvsFlexGrid::GetCellForeColor(int row, int col) const
{
    const QTableWidgetItem* cell = row < m_fixedRows || col < m_fixedCols ? headerItem(row, col) : dataItem(row, col);
    if (cell)
        return cell->foreground().color();
    // As a cell of the grid's own would tell it.
    if (!fromSource(row, col))
        return QColor();
    const QColor fore = m_cellSource->ForeColor(row, col);
    return fore.isValid() ? fore : QBrush().color();
}

namespace {
// The percentage and colour are kept beside the brush, so that they can be read back without
// taking the gradient apart.
constexpr int kFloodPercentRole = Qt::UserRole + 70;
constexpr int kFloodColorRole = Qt::UserRole + 71;
}  // namespace

void CvsFlexGrid::SetCellFlood(int row, int col, const QColor& color, int percent)
{
    // Fixed cells and positions outside the grid give no item, so a flood there is ignored.
    QTableWidgetItem* cell = dataItem(row, col, true);
    if (!cell)
        return;
    percent = std::clamp(percent, 0, 100);
    cell->setData(kFloodPercentRole, percent);
    cell->setData(kFloodColorRole, color);
    QLinearGradient bar(0, 0, 1, 0);
    // The gradient runs from 0 to 1 across whatever is painted, so the bar follows the column's
    // width without being set again.
    bar.setCoordinateMode(QGradient::ObjectBoundingMode);
    const qreal edge = percent / 100.0;
    bar.setColorAt(0, color);
    bar.setColorAt(edge, color);
    bar.setColorAt(std::min(1.0, edge + 0.0001), Qt::transparent);
    bar.setColorAt(1, Qt::transparent);
    cell->setBackground(QBrush(bar));
}

// -1 means that no flood was ever set, which keeps it apart from a flood of 0 percent.
int CvsFlexGrid::GetCellFloodPercent(int row, int col) const
{
    const QTableWidgetItem* cell = dataItem(row, col);
    const QVariant percent = cell ? cell->data(kFloodPercentRole) : QVariant();
    return percent.isValid() ? percent.toInt() : -1;
}

QColor CvsFlexGrid::GetCellFloodColor(int row, int col) const
{
    const QTableWidgetItem* cell = dataItem(row, col);
    return cell ? cell->data(kFloodColorRole).value<QColor>() : QColor();
}

// All fixed columns are drawn in the one vertical header, so each of them reports the width of
// that whole header, and SetColWidth on any of them sets it.
int CvsFlexGrid::GetColWidth(int col) const
{
    return col < m_fixedCols ? verticalHeader()->width() : columnWidth(col - m_fixedCols);
}

void CvsFlexGrid::SetColWidth(int col, int width)
{
    if (col < m_fixedCols)
        verticalHeader()->setFixedWidth(width);
    else
        setColumnWidth(col - m_fixedCols, width);
}

// dataRows leaves out the fixed rows, unlike the count SetRows takes. Existing items are dropped
// first, since they would hide the new source's texts.
void CvsFlexGrid::SetCellSource(int dataRows, std::shared_ptr<const FlexCellSource> source)
{
    m_cellSource = nullptr;
    clearContents();
    SetRows(m_fixedRows + std::max(0, dataRows));
    m_cellSource = std::move(source);
    // Setting a source changes nothing in the model, so the views would not know to repaint
    // without this signal.
    if (rowCount() > 0 && columnCount() > 0)
        emit model()->dataChanged(model()->index(0, 0), model()->index(rowCount() - 1, columnCount() - 1));
}

// True only for a data cell inside the grid that has no item yet. Once dataItem has created one,
// the source is no longer asked for that cell.
bool CvsFlexGrid::fromSource(int row, int col) const
{
    return m_cellSource && row >= m_fixedRows && col >= m_fixedCols && row < GetRows() && col < GetCols() &&
        !dataItem(row, col);
}

// Turns every cell still answered by the source into an item, so that cells can be moved. The
// source must stay set until the loop is done, because newDataItem copies text and colour from it.
// Cells that already have an item keep it.
void CvsFlexGrid::takeOverSourceCells()
{
    if (!m_cellSource)
        return;
    {
        // Without the batch each new item would signal the views separately; the inner block ends
        // it before the source is let go.
        const CellBatch batch(*this);
        for (int row = m_fixedRows; row < GetRows(); ++row)
            for (int col = m_fixedCols; col < GetCols(); ++col)
                dataItem(row, col, true);
    }
    m_cellSource = nullptr;
}

// Fixed columns are skipped and a last column past the end is cut off. With a source set, the
// texts without an item are unknown to the model, so the width is worked out separately.
void CvsFlexGrid::AutoSize(int firstCol, int lastCol)
{
    for (int col = std::max(firstCol, m_fixedCols); col <= lastCol && col < GetCols(); ++col)
        if (m_cellSource)
            fitColumnToLongestTexts(col);
        else
            resizeColumnToContents(col - m_fixedCols);
}

void CvsFlexGrid::fitColumnToLongestTexts(int col)
{
    // Laying out every text of thousands of rows is what a source saves, so
    // only the longest ones are measured; a few of them, as in a proportional
    // font a shorter text may be the wider one.
    constexpr std::size_t kMeasured = 24;
    // Pairs of text length and data row, so that sorting by length still tells which row to
    // measure.
    std::vector<std::pair<std::size_t, int>> lengths;
    lengths.reserve(static_cast<std::size_t>(rowCount()));
    const int section = col - m_fixedCols;
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem* own = item(row, section);
        const std::size_t length = own ? static_cast<std::size_t>(own->text().size())
                                       : m_cellSource->Text(row + m_fixedRows, col).size();
        lengths.emplace_back(length, row);
    }
    const auto measured = lengths.begin() + static_cast<std::ptrdiff_t>(std::min(kMeasured, lengths.size()));
    // Puts just the longest 24 in front, longest first, and leaves the rest unordered, which is
    // cheaper than a full sort. With fewer rows, all are sorted.
    std::partial_sort(lengths.begin(), measured, lengths.end(), std::greater<>());
    int width = 0;
    for (auto longest = lengths.begin(); longest != measured; ++longest)
        width = std::max(width, sizeHintForIndex(model()->index(longest->second, section)).width());
    // One more pixel for the grid line, which takes its room from the cell.
    if (width > 0 && showGrid())
        ++width;
    // isHidden tells whether the header itself was hidden, so this also works before the grid is
    // on screen, when isVisible would be false.
    if (!horizontalHeader()->isHidden())
        width = std::max(width, horizontalHeader()->sectionSizeHint(section));
    setColumnWidth(section, width);
}

// Batches may nest. Only the one that found the model's signals unblocked lifts the block and
// reports the changes. Rows and columns must not be added or removed during a batch, as the views
// would miss those signals.
CvsFlexGrid::CellBatch::CellBatch(CvsFlexGrid& grid)
    : m_grid(grid), m_outermost(!grid.model()->signalsBlocked())
{
    m_grid.model()->blockSignals(true);
}

CvsFlexGrid::CellBatch::~CellBatch()
{
    // An inner batch leaves the block in place for the outer one, which still has changes to make.
    if (!m_outermost)
        return;
    QAbstractItemModel* cells = m_grid.model();
    cells->blockSignals(false);
    const int rows = cells->rowCount();
    const int cols = cells->columnCount();
    // Stands in for all the signals held back, so it spans every cell; the headers follow because
    // their texts and colours may have changed as well.
    if (rows > 0 && cols > 0)
        emit cells->dataChanged(cells->index(0, 0), cells->index(rows - 1, cols - 1));
    if (cols > 0)
        emit cells->headerDataChanged(Qt::Horizontal, 0, cols - 1);
    if (rows > 0)
        emit cells->headerDataChanged(Qt::Vertical, 0, rows - 1);
}

void CvsFlexGrid::SetColAlignment(int col, FlexAlignment alignment)
{
    if (col < m_fixedCols)
        return;
    Qt::Alignment align = Qt::AlignVCenter;
    align |= alignment == flexAlignLeftCenter ? Qt::AlignLeft : alignment == flexAlignRightCenter ? Qt::AlignRight : Qt::AlignHCenter;
    // Remembered by grid column, so that newDataItem can apply it to items created later.
    m_colAlignments[col] = align;
    const CellBatch batch(*this);
    // Only existing items are touched. Creating them here would copy the whole column out of the
    // source.
    for (int row = m_fixedRows; row < GetRows(); ++row)
        if (QTableWidgetItem* cell = dataItem(row, col, false))
            cell->setTextAlignment(align);
}

void CvsFlexGrid::SetEditable(bool editable)
{
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

void CvsFlexGrid::SetSelectionMode(FlexSelectionMode mode)
{
    switch (mode) {
    case flexSelectionFree:
        setSelectionBehavior(QAbstractItemView::SelectItems);
        setSelectionMode(QAbstractItemView::ContiguousSelection);
        break;
    case flexSelectionByRow:
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
        break;
    case flexSelectionListBox:
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        break;
    }
}

// -1 when no cell is current; it must not be shifted, or with one fixed row it would read as row
// 0.
int CvsFlexGrid::GetRow() const
{
    return currentRow() < 0 ? -1 : currentRow() + m_fixedRows;
}

int CvsFlexGrid::GetCol() const
{
    return currentColumn() < 0 ? -1 : currentColumn() + m_fixedCols;
}

void CvsFlexGrid::Select(int row, int col)
{
    // A fixed cell cannot become current. Only the selection is cleared: the current cell stays,
    // so GetRow and GetCol still report the earlier one.
    if (row < m_fixedRows || col < m_fixedCols) {
        clearSelection();
        return;
    }
    setCurrentCell(row - m_fixedRows, col - m_fixedCols);
}

// The selection lists cells, so a selected row turns up once for each of its selected columns.
// Sorting brings the repeats together for unique, and IsSelected needs the sorted order for its
// binary search.
std::vector<int> CvsFlexGrid::GetSelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows.push_back(index.row() + m_fixedRows);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

bool CvsFlexGrid::IsSelected(int row) const
{
    const std::vector<int> rows = GetSelectedRows();
    return std::binary_search(rows.begin(), rows.end(), row);
}

int CvsFlexGrid::GetTopRow() const
{
    return m_fixedRows + verticalScrollBar()->value();
}

// A fixed row as argument scrolls to the first data row.
void CvsFlexGrid::SetTopRow(int row)
{
    verticalScrollBar()->setValue(std::max(0, row - m_fixedRows));
}

// Compares the texts byte by byte, not as numbers: "10" comes before "9". Numeric order needs
// SortRows with a comparison of its own.
void CvsFlexGrid::SortByColumn(int col, bool ascending)
{
    SortRows([this, col, ascending](int a, int b) {
        const int order = GetTextMatrix(a, col).compare(GetTextMatrix(b, col));
        return ascending ? order : -order;
    });
}

// The comparison gets two grid rows, fixed rows counted, and returns a negative, zero or positive
// number. It may read cells through the grid, because nothing moves until the order is complete.
// Rows that compare equal keep their order.
void CvsFlexGrid::SortRows(const RowComparison& compare)
{
    const int dataRows = rowCount();
    if (dataRows < 2)
        return;
    // The source answers by row number and cannot follow a row to a new place, so its cells become
    // items first.
    takeOverSourceCells();
    std::vector<int> order(static_cast<std::size_t>(dataRows));
    std::iota(order.begin(), order.end(), m_fixedRows);
    std::stable_sort(order.begin(), order.end(), [&compare](int a, int b) { return compare(a, b) < 0; });

    // Move whole rows (items with their colours, and the fixed-column texts).
    std::vector<std::vector<QTableWidgetItem*>> items(static_cast<std::size_t>(dataRows));
    for (int r = 0; r < dataRows; ++r)
        for (int c = 0; c < columnCount(); ++c)
            items[static_cast<std::size_t>(r)].push_back(takeItem(r, c));
    // A copy, because the loop below overwrites rows it may still have to read from.
    std::vector<std::vector<std::string>> fixedTexts = m_fixedColTexts;
    for (int r = 0; r < dataRows; ++r) {
        // order holds grid rows. With one fixed row and the order 3, 1, 2, the first data row is
        // filled from data index 3 - 1 = 2.
        const auto from = static_cast<std::size_t>(order[static_cast<std::size_t>(r)] - m_fixedRows);
        for (int c = 0; c < columnCount(); ++c)
            setItem(r, c, items[from][static_cast<std::size_t>(c)]);
        m_fixedColTexts[static_cast<std::size_t>(r)] = fixedTexts[from];
    }
    refreshHeaders();
}

// Returns null for fixed cells and positions outside the grid, even with create set, so callers
// have to test the result. Creating an item for a source cell copies the source's text and colour
// into it.
QTableWidgetItem* CvsFlexGrid::dataItem(int row, int col, bool create)
{
    const int r = row - m_fixedRows;
    const int c = col - m_fixedCols;
    if (r < 0 || c < 0 || r >= rowCount() || c >= columnCount())
        return nullptr;
    QTableWidgetItem* cell = item(r, c);
    if (!cell && create) {
        cell = newDataItem(row, col);
        setItem(r, c, cell);
    }
    return cell;
}

// Has to run before the item is put in the grid: fromSource is true only while the cell has none.
// The caller owns the item until it passes it to setItem.
QTableWidgetItem* CvsFlexGrid::newDataItem(int row, int col) const
{
    auto* cell = new QTableWidgetItem;
    if (const auto aligned = m_colAlignments.find(col); aligned != m_colAlignments.end())
        cell->setTextAlignment(aligned->second);
    if (fromSource(row, col)) {
        const std::string_view text = m_cellSource->Text(row, col);
        cell->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        if (const QColor fore = m_cellSource->ForeColor(row, col); fore.isValid())
            cell->setForeground(fore);
    }
    return cell;
}

// Looks without creating, so reading a cell never detaches it from the source.
const QTableWidgetItem* CvsFlexGrid::dataItem(int row, int col) const
{
    const int r = row - m_fixedRows;
    const int c = col - m_fixedCols;
    return r < 0 || c < 0 || r >= rowCount() || c >= columnCount() ? nullptr : item(r, c);
}

QTableWidgetItem* CvsFlexGrid::headerItem(int row, int col, bool create)
{
    // A fixed row's cell is the header of its column; a fixed column's cell the header of its row.
    const bool horizontal = row < m_fixedRows;
    const int section = horizontal ? col - m_fixedCols : row - m_fixedRows;
    // A corner cell falls out here, as its section comes out negative.
    if (section < 0 || section >= (horizontal ? columnCount() : rowCount()))
        return nullptr;
    QTableWidgetItem* cell = horizontal ? horizontalHeaderItem(section) : verticalHeaderItem(section);
    if (!cell && create) {
        cell = new QTableWidgetItem;
        horizontal ? setHorizontalHeaderItem(section, cell) : setVerticalHeaderItem(section, cell);
    }
    return cell;
}

const QTableWidgetItem* CvsFlexGrid::headerItem(int row, int col) const
{
    // The cast is harmless, since with create false the other overload changes nothing.
    return const_cast<CvsFlexGrid*>(this)->headerItem(row, col, false);
}

// Does no range check of its own; GetTextMatrix has done it before calling.
std::string CvsFlexGrid::fixedText(int row, int col) const
{
    if (row < m_fixedRows)
        return m_fixedRowTexts[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    return m_fixedColTexts[static_cast<std::size_t>(row - m_fixedRows)][static_cast<std::size_t>(col)];
}

// Run after the number of rows, columns or fixed cells changes and after a sort, because the
// header items do not follow the text vectors by themselves.
void CvsFlexGrid::refreshHeaders()
{
    horizontalHeader()->setVisible(m_fixedRows > 0);
    verticalHeader()->setVisible(m_fixedCols > 0);
    if (m_fixedRows > 0) {
        for (int c = 0; c < columnCount(); ++c)
            refreshColumnHeader(c);
    }
    if (m_fixedCols > 0) {
        for (int r = 0; r < rowCount(); ++r)
            refreshRowHeader(r);
    }
}

// Needs at least one fixed row: only then does row 0 lead headerItem to the column headers. Its
// callers see to that.
void CvsFlexGrid::refreshColumnHeader(int section)
{
    // Several fixed rows show as the lines of one header.
    std::vector<std::string> lines;
    for (const auto& fixedRow : m_fixedRowTexts)
        lines.push_back(fixedRow[static_cast<std::size_t>(section + m_fixedCols)]);
    headerItem(0, section + m_fixedCols, true)->setText(toQt(join(lines, "\n")));
}

// The fixed columns share one line: texts "3" and "A" show as "3 A". Adding m_fixedRows makes
// headerItem choose the row header.
void CvsFlexGrid::refreshRowHeader(int section)
{
    headerItem(section + m_fixedRows, 0, true)->setText(toQt(join(m_fixedColTexts[static_cast<std::size_t>(section)], " ")));
}

bool CvsFlexGrid::validateEdit(int row, int col, std::string& text) const
{
    return !m_validator || m_validator(row, col, text);
}

// The member pointer picks which colour to change, so one function serves all of them.
void CvsFlexGrid::setGridColor(QColor GridColors::*which, const QColor& color)
{
    m_gridColors.*which = color;
    applyGridColors();
}

// One style sheet carries all grid-wide colours, so setting one keeps the others.
void CvsFlexGrid::applyGridColors()
{
    const GridColors& c = m_gridColors;
    // An unset colour adds no property, so that part keeps its default look. name() gives #rrggbb,
    // so any transparency is dropped.
    auto entry = [](const char* property, const QColor& color) {
        return color.isValid() ? QStringLiteral("%1: %2; ").arg(QLatin1String(property), color.name()) : QString();
    };
    const QString view = entry("background-color", c.back) + entry("color", c.fore) + entry("gridline-color", c.grid)
        + entry("selection-background-color", c.backSel) + entry("selection-color", c.foreSel);
    QString fixed = entry("background-color", c.backFixed) + entry("color", c.foreFixed);
    // A header section styled by a sheet no longer gets its native frame, so the lines between
    // sections are drawn as right and bottom borders, in the grid colour or else the palette's.
    if (!fixed.isEmpty()) {
        const QColor line = c.grid.isValid() ? c.grid : palette().color(QPalette::Mid);
        fixed += QStringLiteral("border: none; border-right: 1px solid %1; border-bottom: 1px solid %1; "
                                "padding: 0 3px; ").arg(line.name());
    }
    QString sheet;
    if (!view.isEmpty())
        sheet += QStringLiteral("QTableView { %1}").arg(view);
    if (!fixed.isEmpty())
        sheet += QStringLiteral(" QHeaderView::section { %1} QTableCornerButton::section { %1}").arg(fixed);
    // Replaces the widget's whole style sheet, so a sheet set on the grid from elsewhere is lost
    // with the next colour change.
    setStyleSheet(sheet);
}

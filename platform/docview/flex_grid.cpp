#include "flex_grid.h"

#include "grid_wheel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QHBoxLayout>
#include <QLabel>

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

// Passes every edit through the grid's validator before the cell takes it.
class FlexGridEditDelegate : public QStyledItemDelegate {
public:
    explicit FlexGridEditDelegate(CvsFlexGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        const int row = index.row() + m_grid.GetFixedRows();
        const int col = index.column() + m_grid.GetFixedCols();
        std::string text = line->text().toStdString();
        if (!m_grid.validateEdit(row, col, text))
            return;
        model->setData(index, toQt(text));
        emit m_grid.CellEdited(row, col);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_grid.m_hasOutline && index.column() == 0)
            option->text = m_grid.outlinePrefix(index.row() + m_grid.GetFixedRows()) + option->text;
    }

private:
    CvsFlexGrid& m_grid;
};

CvsFlexGrid::CvsFlexGrid(QWidget* parent) : QTableWidget(parent)
{
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new FlexGridEditDelegate(*this));
    horizontalHeader()->setVisible(false);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setSectionsClickable(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // Three rows per wheel notch; the header rows never scroll away.
    viewport()->installEventFilter(new GridWheelScroller(
        this, [this] { return GetTopRow(); }, [this](int row) { SetTopRow(row); }, [this] { return m_fixedRows; }));
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int col) { emit CellDoubleClicked(row + m_fixedRows, col + m_fixedCols); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit SortRequested(section + m_fixedCols); });
}

int CvsFlexGrid::GetRows() const
{
    return m_fixedRows + rowCount();
}

void CvsFlexGrid::SetRows(int rows)
{
    // Rows that go take their flags, levels and outline state with them.
    m_rowExtras.erase(m_rowExtras.lower_bound(std::max(0, rows)), m_rowExtras.end());
    const int dataRows = std::max(0, rows - m_fixedRows);
    setRowCount(dataRows);
    m_fixedColTexts.resize(static_cast<std::size_t>(dataRows), std::vector<std::string>(static_cast<std::size_t>(m_fixedCols)));
    refreshHeaders();
}

int CvsFlexGrid::GetCols() const
{
    return m_fixedCols + columnCount();
}

void CvsFlexGrid::SetCols(int cols)
{
    setColumnCount(std::max(0, cols - m_fixedCols));
    for (auto& fixedRow : m_fixedRowTexts)
        fixedRow.resize(static_cast<std::size_t>(std::max(0, cols)));
    refreshHeaders();
}

void CvsFlexGrid::SetFixedRows(int rows)
{
    rows = std::max(0, rows);
    const int total = GetRows();
    const int cols = GetCols();
    // Rows move between the header and the body with their texts.
    std::vector<std::vector<std::string>> texts(static_cast<std::size_t>(total), std::vector<std::string>(static_cast<std::size_t>(cols)));
    for (int r = 0; r < total; ++r)
        for (int c = 0; c < cols; ++c)
            texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = GetTextMatrix(r, c);
    clearContents();
    m_fixedRows = rows;
    m_fixedRowTexts.assign(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(cols)));
    m_fixedColTexts.clear();
    SetRows(std::max(total, rows));
    for (int r = 0; r < total; ++r)
        for (int c = 0; c < cols; ++c)
            SetTextMatrix(r, c, texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
}

void CvsFlexGrid::SetFixedCols(int cols)
{
    cols = std::max(0, cols);
    const int rows = GetRows();
    const int total = GetCols();
    std::vector<std::vector<std::string>> texts(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(total)));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < total; ++c)
            texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = GetTextMatrix(r, c);
    clearContents();
    m_fixedCols = cols;
    m_fixedColTexts.assign(static_cast<std::size_t>(rowCount()), std::vector<std::string>(static_cast<std::size_t>(cols)));
    SetCols(std::max(total, cols));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < total; ++c)
            SetTextMatrix(r, c, texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
}

std::string CvsFlexGrid::GetTextMatrix(int row, int col) const
{
    if (row < 0 || col < 0 || row >= GetRows() || col >= GetCols())
        return {};
    if (row < m_fixedRows || col < m_fixedCols)
        return fixedText(row, col);
    const QTableWidgetItem* cell = dataItem(row, col);
    return cell ? cell->text().toStdString() : std::string();
}

void CvsFlexGrid::SetTextMatrix(int row, int col, const std::string& text)
{
    if (row < 0 || col < 0 || row >= GetRows() || col >= GetCols())
        return;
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
        cell = newDataItem(col);
        cell->setText(toQt(text));
        setItem(row - m_fixedRows, col - m_fixedCols, cell);
    }
}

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
    return cell ? cell->foreground().color() : QColor();
}

namespace {
constexpr int kFloodPercentRole = Qt::UserRole + 70;
constexpr int kFloodColorRole = Qt::UserRole + 71;
}  // namespace

void CvsFlexGrid::SetCellFlood(int row, int col, const QColor& color, int percent)
{
    QTableWidgetItem* cell = dataItem(row, col, true);
    if (!cell)
        return;
    percent = std::clamp(percent, 0, 100);
    cell->setData(kFloodPercentRole, percent);
    cell->setData(kFloodColorRole, color);
    QLinearGradient bar(0, 0, 1, 0);
    bar.setCoordinateMode(QGradient::ObjectBoundingMode);
    const qreal edge = percent / 100.0;
    bar.setColorAt(0, color);
    bar.setColorAt(edge, color);
    bar.setColorAt(std::min(1.0, edge + 0.0001), Qt::transparent);
    bar.setColorAt(1, Qt::transparent);
    cell->setBackground(QBrush(bar));
}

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

void CvsFlexGrid::AutoSize(int firstCol, int lastCol)
{
    for (int col = std::max(firstCol, m_fixedCols); col <= lastCol && col < GetCols(); ++col)
        resizeColumnToContents(col - m_fixedCols);
}

CvsFlexGrid::CellBatch::CellBatch(CvsFlexGrid& grid)
    : m_grid(grid), m_outermost(!grid.model()->signalsBlocked())
{
    m_grid.model()->blockSignals(true);
}

CvsFlexGrid::CellBatch::~CellBatch()
{
    if (!m_outermost)
        return;
    QAbstractItemModel* cells = m_grid.model();
    cells->blockSignals(false);
    const int rows = cells->rowCount();
    const int cols = cells->columnCount();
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
    m_colAlignments[col] = align;
    const CellBatch batch(*this);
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
    if (row < m_fixedRows || col < m_fixedCols) {
        clearSelection();
        return;
    }
    setCurrentCell(row - m_fixedRows, col - m_fixedCols);
}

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

void CvsFlexGrid::SetTopRow(int row)
{
    verticalScrollBar()->setValue(std::max(0, row - m_fixedRows));
}

void CvsFlexGrid::SortByColumn(int col, bool ascending)
{
    SortRows([this, col, ascending](int a, int b) {
        const int order = GetTextMatrix(a, col).compare(GetTextMatrix(b, col));
        return ascending ? order : -order;
    });
}

void CvsFlexGrid::SortRows(const RowComparison& compare)
{
    const int dataRows = rowCount();
    if (dataRows < 2)
        return;
    std::vector<int> order(static_cast<std::size_t>(dataRows));
    std::iota(order.begin(), order.end(), m_fixedRows);
    std::stable_sort(order.begin(), order.end(), [&compare](int a, int b) { return compare(a, b) < 0; });

    // Move whole rows (items with their colours, and the fixed-column texts).
    std::vector<std::vector<QTableWidgetItem*>> items(static_cast<std::size_t>(dataRows));
    for (int r = 0; r < dataRows; ++r)
        for (int c = 0; c < columnCount(); ++c)
            items[static_cast<std::size_t>(r)].push_back(takeItem(r, c));
    std::vector<std::vector<std::string>> fixedTexts = m_fixedColTexts;
    for (int r = 0; r < dataRows; ++r) {
        const auto from = static_cast<std::size_t>(order[static_cast<std::size_t>(r)] - m_fixedRows);
        for (int c = 0; c < columnCount(); ++c)
            setItem(r, c, items[from][static_cast<std::size_t>(c)]);
        m_fixedColTexts[static_cast<std::size_t>(r)] = fixedTexts[from];
    }
    refreshHeaders();
}

QTableWidgetItem* CvsFlexGrid::dataItem(int row, int col, bool create)
{
    const int r = row - m_fixedRows;
    const int c = col - m_fixedCols;
    if (r < 0 || c < 0 || r >= rowCount() || c >= columnCount())
        return nullptr;
    QTableWidgetItem* cell = item(r, c);
    if (!cell && create) {
        cell = newDataItem(col);
        setItem(r, c, cell);
    }
    return cell;
}

QTableWidgetItem* CvsFlexGrid::newDataItem(int col) const
{
    auto* cell = new QTableWidgetItem;
    if (const auto aligned = m_colAlignments.find(col); aligned != m_colAlignments.end())
        cell->setTextAlignment(aligned->second);
    return cell;
}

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
    return const_cast<CvsFlexGrid*>(this)->headerItem(row, col, false);
}

std::string CvsFlexGrid::fixedText(int row, int col) const
{
    if (row < m_fixedRows)
        return m_fixedRowTexts[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    return m_fixedColTexts[static_cast<std::size_t>(row - m_fixedRows)][static_cast<std::size_t>(col)];
}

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

void CvsFlexGrid::refreshColumnHeader(int section)
{
    // Several fixed rows show as the lines of one header.
    std::vector<std::string> lines;
    for (const auto& fixedRow : m_fixedRowTexts)
        lines.push_back(fixedRow[static_cast<std::size_t>(section + m_fixedCols)]);
    headerItem(0, section + m_fixedCols, true)->setText(toQt(join(lines, "\n")));
}

void CvsFlexGrid::refreshRowHeader(int section)
{
    headerItem(section + m_fixedRows, 0, true)->setText(toQt(join(m_fixedColTexts[static_cast<std::size_t>(section)], " ")));
}

bool CvsFlexGrid::validateEdit(int row, int col, std::string& text) const
{
    return !m_validator || m_validator(row, col, text);
}

void CvsFlexGrid::SetBackColor(const QColor& color)
{
    setGridColor(&GridColors::back, color);
}

void CvsFlexGrid::SetForeColor(const QColor& color)
{
    setGridColor(&GridColors::fore, color);
}

void CvsFlexGrid::SetBackColorFixed(const QColor& color)
{
    setGridColor(&GridColors::backFixed, color);
}

void CvsFlexGrid::SetForeColorFixed(const QColor& color)
{
    setGridColor(&GridColors::foreFixed, color);
}

void CvsFlexGrid::SetBackColorSel(const QColor& color)
{
    setGridColor(&GridColors::backSel, color);
}

void CvsFlexGrid::SetForeColorSel(const QColor& color)
{
    setGridColor(&GridColors::foreSel, color);
}

void CvsFlexGrid::SetGridColor(const QColor& color)
{
    setGridColor(&GridColors::grid, color);
}

void CvsFlexGrid::setGridColor(QColor GridColors::*which, const QColor& color)
{
    m_gridColors.*which = color;
    applyGridColors();
}

// One style sheet carries all grid-wide colours, so setting one keeps the others.
void CvsFlexGrid::applyGridColors()
{
    const GridColors& c = m_gridColors;
    auto entry = [](const char* property, const QColor& color) {
        return color.isValid() ? QStringLiteral("%1: %2; ").arg(QLatin1String(property), color.name()) : QString();
    };
    const QString view = entry("background-color", c.back) + entry("color", c.fore) + entry("gridline-color", c.grid)
        + entry("selection-background-color", c.backSel) + entry("selection-color", c.foreSel);
    QString fixed = entry("background-color", c.backFixed) + entry("color", c.foreFixed);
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
    setStyleSheet(sheet);
}

// Operations of the print component.

namespace {

constexpr Qt::Alignment kCellAlignments[] = {
    Qt::AlignLeft | Qt::AlignTop,     Qt::AlignLeft | Qt::AlignVCenter,     Qt::AlignLeft | Qt::AlignBottom,
    Qt::AlignHCenter | Qt::AlignTop,  Qt::AlignHCenter | Qt::AlignVCenter,  Qt::AlignHCenter | Qt::AlignBottom,
    Qt::AlignRight | Qt::AlignTop,    Qt::AlignRight | Qt::AlignVCenter,    Qt::AlignRight | Qt::AlignBottom,
};

}  // namespace

// Edits through a choice list when the grid has one for the cell, else as
// the plain delegate does.
class FlexGridComboDelegate : public FlexGridEditDelegate {
public:
    explicit FlexGridComboDelegate(CvsFlexGrid& grid) : FlexGridEditDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row() + m_grid.GetFixedRows();
        const int col = index.column() + m_grid.GetFixedCols();
        m_grid.m_comboList.clear();
        m_grid.m_editCancelled = false;
        emit m_grid.BeforeEdit(row, col);
        if (m_grid.m_editCancelled)
            return nullptr;
        if (m_grid.m_comboList.empty())
            return FlexGridEditDelegate::createEditor(parent, option, index);
        if (m_grid.m_comboList == CvsFlexGrid::kEditButtonList)
            return createButtonEditor(parent, row, col);
        auto* combo = new QComboBox(parent);
        QString list = toQt(m_grid.m_comboList);
        combo->setEditable(list.startsWith('|'));
        if (list.startsWith('|'))
            list.remove(0, 1);
        combo->addItems(list.split('|'));
        return combo;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* label = editor->findChild<QLabel*>()) {
            label->setText(index.data().toString());
            return;
        }
        auto* combo = qobject_cast<QComboBox*>(editor);
        if (!combo) {
            FlexGridEditDelegate::setEditorData(editor, index);
            return;
        }
        const QString text = index.data().toString();
        const int found = combo->findText(text);
        if (found >= 0)
            combo->setCurrentIndex(found);
        else if (combo->isEditable())
            combo->setEditText(text);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (editor->findChild<QToolButton*>())
            return;  // the button's handler sets the value
        auto* combo = qobject_cast<QComboBox*>(editor);
        if (!combo) {
            FlexGridEditDelegate::setModelData(editor, model, index);
            return;
        }
        const int row = index.row() + m_grid.GetFixedRows();
        const int col = index.column() + m_grid.GetFixedCols();
        std::string text = combo->currentText().toStdString();
        if (!m_grid.validateEdit(row, col, text))
            return;
        model->setData(index, toQt(text));
        emit m_grid.CellEdited(row, col);
    }

private:
    // The cell's text with a "..." button that has the focus, so Space or
    // Enter presses it as a click does.
    QWidget* createButtonEditor(QWidget* parent, int row, int col) const
    {
        auto* editor = new QWidget(parent);
        editor->setAutoFillBackground(true);
        auto* layout = new QHBoxLayout(editor);
        layout->setContentsMargins(2, 0, 0, 0);
        layout->setSpacing(2);
        layout->addWidget(new QLabel(editor), 1);
        auto* button = new QToolButton(editor);
        button->setText(QStringLiteral("..."));
        layout->addWidget(button);
        editor->setFocusProxy(button);
        CvsFlexGrid* grid = &m_grid;
        QObject::connect(button, &QToolButton::clicked, editor, [grid, editor, row, col] {
            emit grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
            emit grid->CellButtonClick(row, col);
        });
        return editor;
    }

    CvsFlexGrid& m_grid;
};

int CvsFlexGrid::pixelsToTwips(int pixels) const
{
    return pixels * kTwipsPerInch / std::max(1, logicalDpiX());
}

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
    const int height = row < m_fixedRows ? horizontalHeader()->height() : rowHeight(row - m_fixedRows);
    return pixelsToTwips(height);
}

void CvsFlexGrid::SetRowHeightTwips(int row, int twips)
{
    if (row >= m_fixedRows && row < GetRows())
        setRowHeight(row - m_fixedRows, twipsToPixels(std::max(0, twips)));
}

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

void CvsFlexGrid::UseChoiceLists()
{
    QAbstractItemDelegate* plain = itemDelegate();
    if (dynamic_cast<FlexGridComboDelegate*>(plain))
        return;
    setItemDelegate(new FlexGridComboDelegate(*this));
    delete plain;
}

void CvsFlexGrid::EditCell(int row, int col)
{
    if (QTableWidgetItem* cell = dataItem(row, col, true)) {
        setCurrentItem(cell);
        editItem(cell);
    }
}

void CvsFlexGrid::SetIsNode(int row, bool node)
{
    m_rowExtras[row].node = node;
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
        if (node)
            while (!above.empty() && above.back().level >= level)
                above.pop_back();
        const bool shown = above.empty() || above.back().showsBelow;
        setRowHidden(row - m_fixedRows, !shown);
        if (node)
            above.push_back({level, shown && IsNodeExpanded(row)});
    }
    viewport()->update();
}

QString CvsFlexGrid::outlinePrefix(int row) const
{
    // Leaves sit one step in from their node, so their text lines up with the node's name.
    int depth = 0;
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

long CvsFlexGrid::GetCellValue(int row, int col) const
{
    const QTableWidgetItem* cell = cellItem(row, col);
    return cell ? static_cast<long>(cell->data(Qt::UserRole).toLongLong()) : 0;
}

#pragma once
// The grid of the program's views and dialogs. Rows and columns count as the
// program sees them: the fixed (header) rows and columns come first and are
// part of the numbering. Fixed rows show as the column header and fixed
// columns as the row header, so they never scroll away.
#include <QTableWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The data cells of a read-only grid, asked for by row and column in grid
// numbering. A text lives as long as the source.
class FlexCellSource {
public:
    virtual ~FlexCellSource() = default;
    virtual std::string_view Text(int row, int col) const = 0;
    // An invalid colour leaves the text to the style.
    virtual QColor ForeColor(int row, int col) const = 0;
};

class CvsFlexGrid : public QTableWidget {
    Q_OBJECT
public:
    enum FlexAlignment { flexAlignLeftCenter, flexAlignCenterCenter, flexAlignRightCenter };
    enum FlexSelectionMode { flexSelectionFree, flexSelectionByRow, flexSelectionListBox };

    // Decides whether an edited cell takes text (which it may rewrite); false keeps the old text.
    using EditValidator = std::function<bool(int row, int col, std::string& text)>;
    // Negative, zero or positive as row a sorts before, with or after row b.
    using RowComparison = std::function<int(int rowA, int rowB)>;

    explicit CvsFlexGrid(QWidget* parent = nullptr);

    int GetRows() const;
    void SetRows(int rows);
    int GetCols() const;
    void SetCols(int cols);
    int GetFixedRows() const { return m_fixedRows; }
    void SetFixedRows(int rows);
    int GetFixedCols() const { return m_fixedCols; }
    void SetFixedCols(int cols);

    std::string GetTextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const std::string& text);

    void SetCellBackColor(int row, int col, const QColor& color);
    void SetCellForeColor(int row, int col, const QColor& color);
    QColor GetCellBackColor(int row, int col) const;
    QColor GetCellForeColor(int row, int col) const;
    // A flood bar over the first percent (0-100) of a data cell's width, as a progress display.
    void SetCellFlood(int row, int col, const QColor& color, int percent);
    // -1 when the cell shows no flood.
    int GetCellFloodPercent(int row, int col) const;
    QColor GetCellFloodColor(int row, int col) const;

    int GetColWidth(int col) const;
    void SetColWidth(int col, int width);
    // Fits columns first..last to their contents (header texts included).
    void AutoSize(int firstCol, int lastCol);
    // The alignment of a data column's cells, those there now and those made later.
    void SetColAlignment(int col, FlexAlignment alignment);

    // Shows dataRows data rows below the fixed rows whose cells come from
    // source only when they are shown, read or printed: a large read-only
    // grid fills at once instead of cell by cell. Earlier data cells go; a
    // cell written later holds its own values from then on. A change of the
    // fixed rows or columns, or a sort, makes every cell the grid's own.
    void SetCellSource(int dataRows, std::shared_ptr<const FlexCellSource> source);

    // Suspends painting while a grid is filled.
    void SetRedraw(bool redraw) { setUpdatesEnabled(redraw); }

    // While it lives, cell texts, colours and alignments change without a
    // word to the views, which hear of them all at once when it ends: a large
    // grid fills in one pass instead of one repaint request per cell. The
    // number of rows and columns must not change meanwhile.
    class CellBatch {
    public:
        explicit CellBatch(CvsFlexGrid& grid);
        ~CellBatch();
        CellBatch(const CellBatch&) = delete;
        CellBatch& operator=(const CellBatch&) = delete;

    private:
        CvsFlexGrid& m_grid;
        bool m_outermost;
    };
    void SetEditable(bool editable);
    void SetEditValidator(EditValidator validator) { m_validator = std::move(validator); }
    void SetSelectionMode(FlexSelectionMode mode);

    // The current cell, in grid numbering (-1 when none).
    int GetRow() const;
    int GetCol() const;
    void Select(int row, int col);
    // The selected data rows, ascending.
    std::vector<int> GetSelectedRows() const;
    bool IsSelected(int row) const;

    // The first scrollable row shown.
    int GetTopRow() const;
    void SetTopRow(int row);

    // Sorts the data rows by the texts of col, or by a comparison of the caller's.
    void SortByColumn(int col, bool ascending);
    void SortRows(const RowComparison& compare);

Q_SIGNALS:
    void CellDoubleClicked(int row, int col);
    // A click on the header of column col asks for a sort; the grid does not sort by itself.
    void SortRequested(int col);
    void CellEdited(int row, int col);

private:
    friend class FlexGridEditDelegate;
    QTableWidgetItem* dataItem(int row, int col, bool create);
    // A data cell not yet in the grid, with its column's alignment and what its source gives.
    QTableWidgetItem* newDataItem(int row, int col) const;
    const QTableWidgetItem* dataItem(int row, int col) const;
    QTableWidgetItem* headerItem(int row, int col, bool create);
    const QTableWidgetItem* headerItem(int row, int col) const;
    std::string fixedText(int row, int col) const;
    // Fits a column of a sourced grid to the widest of its longest texts.
    void fitColumnToLongestTexts(int col);
    // Makes every data cell the grid's own and ends the cell source.
    void takeOverSourceCells();
    // Whether the cell at row, col comes from the source: a data cell without a cell of its own.
    bool fromSource(int row, int col) const;
    void refreshHeaders();
    void refreshColumnHeader(int section);
    void refreshRowHeader(int section);
    bool validateEdit(int row, int col, std::string& text) const;

    int m_fixedRows = 0;
    int m_fixedCols = 0;
    // Texts of the fixed cells: m_fixedRowTexts[row][col] for fixed rows over
    // all columns, m_fixedColTexts[row][col] for fixed columns of data rows.
    std::vector<std::vector<std::string>> m_fixedRowTexts;
    std::vector<std::vector<std::string>> m_fixedColTexts;
    EditValidator m_validator;
    std::map<int, Qt::Alignment> m_colAlignments;
    std::shared_ptr<const FlexCellSource> m_cellSource;

    // Grid-wide colours: of the cells, the fixed cells, the selection and the
    // grid lines. An invalid colour leaves the part to the style.
public:
    void SetBackColor(const QColor& color) { setGridColor(&GridColors::back, color); }
    void SetForeColor(const QColor& color) { setGridColor(&GridColors::fore, color); }
    void SetBackColorFixed(const QColor& color) { setGridColor(&GridColors::backFixed, color); }
    void SetForeColorFixed(const QColor& color) { setGridColor(&GridColors::foreFixed, color); }
    void SetBackColorSel(const QColor& color) { setGridColor(&GridColors::backSel, color); }
    void SetForeColorSel(const QColor& color) { setGridColor(&GridColors::foreSel, color); }
    void SetGridColor(const QColor& color) { setGridColor(&GridColors::grid, color); }
    QColor GetBackColor() const { return m_gridColors.back; }
    QColor GetForeColor() const { return m_gridColors.fore; }
    QColor GetBackColorFixed() const { return m_gridColors.backFixed; }
    QColor GetForeColorFixed() const { return m_gridColors.foreFixed; }
    QColor GetBackColorSel() const { return m_gridColors.backSel; }
    QColor GetForeColorSel() const { return m_gridColors.foreSel; }
    QColor GetGridColor() const { return m_gridColors.grid; }

private:
    struct GridColors {
        QColor back, fore, backFixed, foreFixed, backSel, foreSel, grid;
    };
    void setGridColor(QColor GridColors::*which, const QColor& color);
    void applyGridColors();

    GridColors m_gridColors;

    // Operations of the print component: page-true sizes, hidden columns,
    // per-cell fonts and alignment, choice lists while editing, and row and
    // column flags that other grids' copies carry over unchanged.
public:
    // Cell alignments by their grid codes.
    enum FlexCellAlignment {
        flexAlignLeftTop, flexAlignLeftMiddle, flexAlignLeftBottom,
        flexAlignCenterTop, flexAlignCenterMiddle, flexAlignCenterBottom,
        flexAlignRightTop, flexAlignRightMiddle, flexAlignRightBottom, flexAlignGeneral
    };
    // Row and column flags and grid settings whose meaning belongs to the
    // caller; copies carry them over as they are.
    enum FlexRowFlag { flexRowFlag7A, flexRowFlag86, flexRowFlag8F, flexRowFlagCount };
    enum FlexSetting { flexSetting3E, flexSetting6A, flexSettingCount };

    static constexpr int kTwipsPerInch = 1440;

    // Widths and heights in twips (1/1440 inch) at the screen's resolution.
    int GetColWidthTwips(int col) const;
    void SetColWidthTwips(int col, int twips);
    int GetRowHeightTwips(int row) const;
    void SetRowHeightTwips(int row, int twips);
    bool GetColHidden(int col) const;
    void SetColHidden(int col, bool hidden);

    // A cell without a font of its own shows the grid's (font()).
    QFont GetCellFont(int row, int col) const;
    void SetCellFont(int row, int col, const QFont& font);
    // Whether the cell holds values of its own, its font among them; a grid
    // of thousands of rows holds few, so a change for every cell is the
    // grid's font and these.
    bool HasOwnCell(int row, int col) const { return cellItem(row, col) != nullptr; }
    int GetCellAlignment(int row, int col) const;
    void SetCellAlignment(int row, int col, int alignment);
    // The alignment code as Qt flags.
    static Qt::Alignment QtAlignment(int alignment);

    bool GetRowFlag(int row, FlexRowFlag flag) const;
    void SetRowFlag(int row, FlexRowFlag flag, bool on);
    int GetRowLevel(int row) const;
    void SetRowLevel(int row, int level);
    long GetRowValue(int row) const;
    void SetRowValue(int row, long value);
    bool GetColFlag(int col) const;
    void SetColFlag(int col, bool on);
    long GetSetting(FlexSetting setting) const { return m_settings[setting]; }
    void SetSetting(FlexSetting setting, long value) { m_settings[setting] = value; }

    // The '|'-joined choices of the cell being edited, set from BeforeEdit;
    // empty for free text. A list that begins with '|' also takes typed text;
    // "..." gives the cell an edit button instead (CellButtonClick).
    static constexpr const char* kEditButtonList = "...";
    void SetComboList(const std::string& choices) { m_comboList = choices; }
    const std::string& GetComboList() const { return m_comboList; }
    // Edits go through choice lists from now on: BeforeEdit comes before
    // each editor opens.
    void UseChoiceLists();
    // Called from BeforeEdit: the cell's editor does not open.
    void CancelEdit() { m_editCancelled = true; }
    // Starts editing the cell as a user's key would.
    void EditCell(int row, int col);

Q_SIGNALS:
    // Before a cell's editor opens; the handler may set the choice list or
    // cancel the edit.
    void BeforeEdit(int row, int col);
    // The edit button of a cell whose choice list is "..." was pressed; the
    // editor has closed by then, so the handler may rebuild the grid.
    void CellButtonClick(int row, int col);

private:
    friend class FlexGridComboDelegate;
    struct RowExtras {
        bool flags[flexRowFlagCount] = {};
        int level = 0;
        long value = 0;
        bool node = false;
        bool expanded = false;
    };
    QTableWidgetItem* cellItem(int row, int col, bool create);
    const QTableWidgetItem* cellItem(int row, int col) const;
    int pixelsToTwips(int pixels) const;
    int twipsToPixels(int twips) const;

    std::map<int, RowExtras> m_rowExtras;
    std::map<int, bool> m_colFlags;
    long m_settings[flexSettingCount] = {};
    std::string m_comboList;
    bool m_editCancelled = false;

    // An outline over the rows: a node row (with its level, SetRowLevel) can
    // be expanded and collapsed; a collapsed node hides every row below it up
    // to the next node of its own level or higher. Other rows are leaves of
    // the nearest node above them. The first data column shows the tree.
public:
    void SetIsNode(int row, bool node);
    bool IsNode(int row) const;
    void SetNodeExpanded(int row, bool expanded);
    bool IsNodeExpanded(int row) const;
    // Nodes of a level below level expanded, the others collapsed.
    void OpenOutlineTo(int level);
    // Whether the outline shows the row (none of its nodes above is collapsed).
    bool IsRowShown(int row) const { return row >= m_fixedRows && row < GetRows() && !isRowHidden(row - m_fixedRows); }

    // A tick in a cell, set and read by the program; the user's press on it
    // reaches the program as a cell selection, which decides.
    void SetCellChecked(int row, int col, bool checked);
    bool GetCellChecked(int row, int col) const;
    // A number the program keeps with a cell.
    void SetCellValue(int row, int col, long value);
    long GetCellValue(int row, int col) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refreshOutline();
    // The tree's indentation and sign before the text of a first-column cell.
    QString outlinePrefix(int row) const;

    bool m_hasOutline = false;
};

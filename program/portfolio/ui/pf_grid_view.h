#pragma once
// The base of the portfolio window's two grid views: a grid that shows model
// rows with their result colours, remembers which position or transaction
// each row stands for, and offers the selected row to the document's
// commands. The right mouse button selects the row under it and opens the
// view's context menu.
#include "pf_doc.h"
#include "pf_grid_model.h"
#include "view.h"

#include <memory>
#include <string>
#include <vector>

class CvsFlexGrid;
class QVBoxLayout;

// Rows a grid shows, shared with the grid that asks for their cells.
using ZPfRows = std::shared_ptr<const std::vector<ZPfRow>>;

class ZPfGridView : public CView, public ZPfRowSource {
    Q_OBJECT
public:
    ZPfGridView(int gridId, unsigned contextMenuId, unsigned printCommand, int selectedColumns, QWidget* parent);

    // The grid is built at its first use, else right after the view's first
    // paint: building a grid costs more than the rest of the window, and the
    // first frame would show it empty.
    CvsFlexGrid* Grid() const;
    const std::vector<ZPfRow>& Rows() const { return *m_rows; }

    // The selected data row; null when no row or the header is selected.
    const ZPfSelection* SelectedRow() const override;
    // The texts of the selected row's first columns, each followed by a blank; empty without one.
    std::string GetSelectedRowText() const;

Q_SIGNALS:
    // A click on the header of column col asks for a sort.
    void SortRequested(int col);

protected:
    // The rows are built after the window's first paint: building them is
    // most of what opening the window costs, and showing it does not need them.
    void OnInitialUpdate() override;
    CPfDoc* Document() const { return dynamic_cast<CPfDoc*>(GetDocument()); }
    QVBoxLayout* Layout() const { return m_layout; }
    // After each fill the grid scrolls to its last rows instead of showing its first.
    void ShowNewestRows() { m_showNewest = true; }
    // Fills the grid: one header row and the rows; columns from firstRight on
    // align right, actionColumn shows the action in the user's language.
    void ShowRows(const std::vector<std::string>& headers, std::vector<ZPfRow> rows, int firstRight,
                  int actionColumn);
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CvsFlexGrid* buildGrid();

    int m_gridId;
    CvsFlexGrid* m_grid = nullptr;
    // Holds the grid's place in the layout until the grid is built.
    QWidget* m_gridPlace;
    QVBoxLayout* m_layout;
    unsigned m_contextMenuId;
    int m_selectedColumns;
    int m_actionColumn = -1;
    bool m_showNewest = false;
    ZPfRows m_rows = std::make_shared<const std::vector<ZPfRow>>();
    mutable ZPfSelection m_selection;
};

// Fills grid with one header row and the rows' texts in their result
// colours; columns from firstRight on align right, actionColumn shows the
// stored action word of its row in the user's language.
void FillPfGrid(CvsFlexGrid& grid, const std::vector<std::string>& headers, ZPfRows rows, int firstRight,
                int actionColumn);
void FillPfGrid(CvsFlexGrid& grid, const std::vector<std::string>& headers, const std::vector<ZPfRow>& rows,
                int firstRight, int actionColumn);

#pragma once
// The appearance of a caller's grid that printing changes (sizes, hidden
// columns, the grid's font and the cells' own fonts, one row flag), taken
// before and put back after.
#include <QFont>
#include <QString>

#include <vector>

class CvsFlexGrid;

struct ZPrintGridCell {
    int row = 0;
    int col = 0;
    bool bold = false;
    bool italic = false;
    QString fontName;
    double fontSize = 0;
};

class ZPrintGridState {
public:
    void Capture(CvsFlexGrid& grid);
    // Puts back what Capture recorded, for the rows and columns it recorded.
    void Restore(CvsFlexGrid& grid) const;
    // The grid's font when captured.
    const QFont& GridFont() const { return m_gridFont; }

private:
    int m_columns = 0;
    int m_rows = 0;
    std::vector<int> m_widths;
    std::vector<int> m_heights;
    std::vector<bool> m_hidden;
    std::vector<bool> m_rowFlags8F;
    QFont m_gridFont;
    bool m_ownGridFont = false;
    std::vector<ZPrintGridCell> m_cells;  // the cells with fonts of their own, row by row
};

// Puts a grid's captured state back when it goes, whatever way the
// rendering between left.
class ZPrintGridRestorer {
public:
    ZPrintGridRestorer(CvsFlexGrid& grid, const ZPrintGridState& state) : m_grid(grid), m_state(state) {}
    ~ZPrintGridRestorer();
    ZPrintGridRestorer(const ZPrintGridRestorer&) = delete;
    ZPrintGridRestorer& operator=(const ZPrintGridRestorer&) = delete;

private:
    CvsFlexGrid& m_grid;
    const ZPrintGridState& m_state;
};

#pragma once
// ZHtmlTableReader: the tables of a saved HTML page as rows of cell texts,
// and the page title. A small scanner that knows only the tags that matter
// for tables and text; no document tree.
//
// Numbering: table 0 is the table whose start tag comes last in the file (an
// inner table before the one around it); row 0 of a table is its last row;
// cells are in file order and only non-empty cells are kept, rows without
// cells are dropped.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ZHtmlTableReader {
public:
    using Row = std::vector<std::string>;

    // Reads and parses the file; a file that cannot be read or holds no
    // "<html"/"<HTML" gives isHtml 0 and no tables.
    explicit ZHtmlTableReader(const std::string& path);
    // Parses the text of a page already in memory.
    static ZHtmlTableReader FromText(std::string text);

    int IsHtml() const { return m_isHtml; }
    int GetTableCount() const { return static_cast<int>(m_tables.size()); }
    std::string GetTitle() const { return m_title; }
    int GetRowCount(int table) const;
    // The cells of the row; none when the table or the row does not exist.
    std::optional<Row> GetRow(int table, int row) const;

    // The tag code of the text that follows a '<'; 0 for an unknown tag.
    static int ClassifyTag(std::string_view text);
    // Blanks trimmed and character entities removed; "&nbsp" alone gives ".".
    static std::string CleanText(std::string text);

private:
    ZHtmlTableReader() = default;
    void Parse(std::string& text);

    // A piece of m_cells.
    struct Span {
        std::uint32_t first;
        std::uint32_t count;
    };
    struct Table {
        std::vector<Span> cells;  // each a text in m_cells
        std::vector<Span> rows;   // each a run of cells; in file order, numbered from the end
    };

    // Tables in the order of their start tags; the numbering is reversed on access.
    std::vector<Table> m_tables;
    std::string m_cells;  // the texts of all cells, one after the other
    int m_isHtml = 0;
    std::string m_title;
};

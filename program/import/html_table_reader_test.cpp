/*
 * Feeds short pages to ZHtmlTableReader and checks the title, the numbering of tables and rows
 * from the end, and the texts of the cells. Odd results of the simple scanner, such as remains of
 * unknown tags, are fixed here on purpose of comparison: a change in the scan shows as a changed
 * cell. One test reads a saved page from the fixtures, and the last checks the tag codes by
 * themselves.
 */
#include "html_table_reader.h"

#include "import_test_support.h"

using namespace import_testing;

namespace {

// A missing row becomes an empty list, so a comparison fails with a readable message where opening
// the optional would throw.
std::vector<std::string> Row(const ZHtmlTableReader& reader, int table, int row)
{
    return reader.GetRow(table, row).value_or(std::vector<std::string>{});
}

}  // namespace

TEST(HtmlTableReader, NumbersTablesAndRowsFromTheEnd)
{
    // The file order is the table with a to d, the one with x and y, then the inner one; the
    // numbers run the other way, so these are 2, 1 and 0. The cell around the inner table has no
    // text left and is dropped, which puts y directly after x.
    const auto reader = ZHtmlTableReader::FromText(
        "<html><head><title> Koersen </title></head><body>"
        "<table><tr><td>a</td><td>b</td></tr>\r\n<tr><td>c</td><td>d</td></tr></table>"
        "<TABLE border=1><tr><th>x</th><TD>"
        "<table><tr><td>in</td></tr></table></td><td>y</td></tr></TABLE></body></html>");
    EXPECT_EQ(reader.IsHtml(), 1);
    EXPECT_EQ(reader.GetTitle(), "Koersen");
    ASSERT_EQ(reader.GetTableCount(), 3);
    EXPECT_EQ(Row(reader, 0, 0), (std::vector<std::string>{"in"})) << "the inner table comes first";
    EXPECT_EQ(Row(reader, 1, 0), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(reader.GetRowCount(2), 2);
    EXPECT_EQ(Row(reader, 2, 0), (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(Row(reader, 2, 1), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(reader.GetRow(5, 0));
    EXPECT_EQ(reader.GetRowCount(-1), 0);
}

TEST(HtmlTableReader, CellTexts)
{
    struct Case {
        const char* cell;
        // The cells expected in the only row. An empty cell is missing from the list, while one
        // with just a hard space or a picture is there as a dot.
        std::vector<std::string> cells;
    } cases[] = {
        {"<td>&nbsp;</td><td>z</td>", {".", "z"}},
        {"<td></td><td>z</td>", {"z"}},
        {"<td>1&nbsp;234</td>", {"1234"}},
        {"<td>AT&amp;T</td>", {"ATT"}},
        {"<td><img src=\"x.gif\"></td>", {"."}},
        {"<td><u>text</u></td>", {"u>text/u>"}},
        {"<td>a <!-- x > y --> b</td>", {"a  y --> b"}},
        {"<td>R&amp</td>", {"R&amp"}},
        {"<td>&verylongentity;</td>", {"&verylongentity;"}},
        {"<td><font size=2><b>12,50</b></font></td>", {"12,50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const auto reader =
            ZHtmlTableReader::FromText(std::string("<html><table><tr>") + c.cell + "</tr></table></html>");
        // Row 0 is the last row that got cells; the empty row opened by "</tr>" is already gone.
        EXPECT_EQ(Row(reader, 0, 0), c.cells);
    }
    // THEAD counts as TH: its end appends the text gathered since.
    const auto head = ZHtmlTableReader::FromText("<html><table><tr><thead>k</thead></tr></table></html>");
    EXPECT_EQ(Row(head, 0, 0), (std::vector<std::string>{"k"}));
}

TEST(HtmlTableReader, OnlyHtmlPagesAreRead)
{
    // The mixed spelling alone does not make a page, even with a complete table in it.
    EXPECT_EQ(ZHtmlTableReader::FromText("<Html><table><tr><td>a</td></tr></table>").IsHtml(), 0);
    EXPECT_EQ(ZHtmlTableReader::FromText("<Html><table><tr><td>a</td></tr></table>").GetTableCount(), 0);
    EXPECT_EQ(ZHtmlTableReader("/does/not/exist.htm").IsHtml(), 0);
    // One accepted spelling anywhere in the text is enough.
    EXPECT_EQ(ZHtmlTableReader::FromText("<Html>x<HTML>").IsHtml(), 1);
}

TEST(HtmlTableReader, SavedPageFixture)
{
    const ZHtmlTableReader reader(Fixture("koersen.htm"));
    ASSERT_EQ(reader.IsHtml(), 1);
    EXPECT_EQ(reader.GetTitle(), "Slotkoersen Damrak");
    ASSERT_EQ(reader.GetTableCount(), 2);
    EXPECT_EQ(Row(reader, 0, 0), (std::vector<std::string>{"Menu"}));
    // With four rows the heading is row 3 and the last line of the page is row 0.
    ASSERT_EQ(reader.GetRowCount(1), 4);
    EXPECT_EQ(Row(reader, 1, 3), (std::vector<std::string>{"Fonds", "Slot", "Datum"}));
    EXPECT_EQ(Row(reader, 1, 2), (std::vector<std::string>{"Polderbank", "12,50", "05-03-2004"}));
    EXPECT_EQ(Row(reader, 1, 1), (std::vector<std::string>{"Tulpen  Zn", "1.234,00", "05-03-2004"}));
    EXPECT_EQ(Row(reader, 1, 0), (std::vector<std::string>{"Molenaar", ".", "05-03-2004"}));
}

TEST(HtmlTags, Classify)
{
    struct Case {
        const char* text;
        // Plain numbers, because the names of the codes are private to the reader's source file.
        // Inserting a code in the middle of that list breaks these cases.
        int code;
    } cases[] = {{"TABLE border=0>", 1}, {"/table>", 2}, {"td>", 3}, {"tr>", 5}, {"a href=x>", 7}, {"area>", 19},
                 {"b>", 27},  {"br>", 29}, {"body>", 13}, {"html>", 20}, {"/html>", 20}, {"!-- x", 15},
                 {"img>", 16}, {"p class=x>", 25}, {"pre>", 25}, {"span>", 41}, {"small>", 39}, {"title>", 11},
                 {"thead>", 34}, {"/thead>", 35}, {"u>", 0},    {"/br>", 0},   {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ZHtmlTableReader::ClassifyTag(c.text), c.code) << c.text;
}

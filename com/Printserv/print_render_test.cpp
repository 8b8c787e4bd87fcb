// Items written into a document: grids with their layout and back again,
// pictures on the page, matrices in bands.
#include "flex_grid.h"
#include "print_devices.h"
#include "print_document.h"
#include "print_item.h"
#include "print_layout.h"
#include "printserv_test_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace printserv_test;

namespace {

// Gives each test a document, a temporary folder and a layout named after the running test, so
// that settings written by one test don't reach another. A test calls start(), renders its items
// and then calls printed(), or document.End() itself when the page count is enough.
class PrintRender : public ::testing::Test {
protected:
    PrintRender() { layout.SetNames("Quorin", ::testing::UnitTest::GetInstance()->current_test_info()->name()); }

    void start() { document.Start(ZPageSetup{}, "|Kop|", "|Voet|"); }
    // Ends the document, writes all its pages to out.pdf by their zero-based indexes and returns
    // the text read back from that file. It needs a preceding start(); the page count stays
    // readable afterwards.
    std::string printed()
    {
        document.End();
        const auto path = folder / "out.pdf";
        std::vector<int> pages;
        for (int p = 0; p < document.PageCount(); ++p)
            pages.push_back(p);
        EXPECT_TRUE(PrintToPdf(document, pages, path.string()));
        return PdfText(path);
    }

    ZPrintLayout layout;
    ZPrintDocument document;
    std::filesystem::path folder = quorin::testing::makeTempDir("render");
};

TEST_F(PrintRender, MaskedGridPrintsWithoutItsColumnsAndComesBackWhole)
{
    auto grid = MakeGrid("G", 4, 3);
    QFont bold = grid->font();
    bold.setBold(true);
    grid->SetCellFont(1, 1, bold);
    grid->SetColWidth(0, 77);
    // Mask is a decimal number used as a bit set, with bit c standing for column c. The value 1
    // sets bit 0, so GH0 must be missing while GH1 is printed.
    layout.WriteItemValue("I2", "Mask", "1");
    auto item = ZPrintItem::Grid(grid.get());
    start();
    item->Render(document, layout, 0);
    const std::string text = printed();
    EXPECT_EQ(text.find("GH0"), std::string::npos);
    EXPECT_NE(text.find("GH1"), std::string::npos);
    EXPECT_NE(text.find("GR4C2"), std::string::npos);
    // Rendering works on the caller's own grid, so the hidden flag, the width of 77 and the single
    // bold cell must all be back once it has returned.
    EXPECT_FALSE(grid->GetColHidden(0));
    EXPECT_EQ(grid->GetColWidth(0), 77);
    EXPECT_TRUE(grid->GetCellFont(1, 1).bold());
    EXPECT_FALSE(grid->GetCellFont(1, 2).bold());
}

// Data cells asked for as they are printed, as the program's large grids hold them.
class NumberedCells : public FlexCellSource {
public:
    // Fills the texts row by row, so the cells of one row lie next to each other and the index in
    // Text() can be computed.
    NumberedCells(int rows, int cols)
    {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                m_texts.push_back("SR" + std::to_string(r + 1) + "C" + std::to_string(c));
        m_cols = cols;
    }
    // Data rows count from 1, below the title row. With three columns, row 2 and column 1 give (2
    // - 1) * 3 + 1 = 4, which holds SR2C1. The view stays valid because m_texts isn't changed
    // after construction.
    std::string_view Text(int row, int col) const override { return m_texts[std::size_t((row - 1) * m_cols + col)]; }
    QColor ForeColor(int, int) const override { return {}; }

private:
    std::vector<std::string> m_texts;
    int m_cols = 0;
};

TEST_F(PrintRender, ASourcedGridPrintsInTheLayoutsFontAndItsCellsStayWithTheSource)
{
    constexpr int kRows = 120;
    CvsFlexGrid grid;
    grid.SetCols(3);
    grid.SetFixedRows(1);
    for (int c = 0; c < 3; ++c)
        grid.SetTextMatrix(0, c, "SH" + std::to_string(c));
    grid.SetCellSource(kRows, std::make_shared<const NumberedCells>(kRows, 3));
    QFont bold = grid.font();
    bold.setBold(true);
    // Gives one cell a font of its own on top of the source, to tell a cell changed by the user of
    // the grid from cells that merely passed through printing.
    grid.SetCellFont(2, 1, bold);
    const QFont screenFont = grid.font();

    // Stores the font, starts the shared document afresh and prints the same grid into it, so the
    // page count afterwards belongs to the latest call.
    auto pagesIn = [&](const char* font) {
        layout.WriteItemValue("I2", "Font", font);
        start();
        ZPrintItem::Grid(&grid)->Render(document, layout, 0);
        return printed();
    };
    pagesIn("Arial,8,400,1,34,0");
    // Must be read before the next pagesIn call, which starts the same document again.
    const int smallPages = document.PageCount();
    const std::string text = pagesIn("Courier New,30,400,1,34,0");
    // The second font is given as 30 against 8, so rows become several times as high. Had only the
    // one bold cell taken the new font, the page count would hardly grow.
    EXPECT_GT(document.PageCount(), 2 * smallPages) << "every row is printed in the layout's font";
    EXPECT_NE(text.find("SR120C2"), std::string::npos);
    EXPECT_NE(text.find("SR2C1"), std::string::npos);

    EXPECT_EQ(grid.font(), screenFont);
    // Qt sets this attribute when a widget gets a font explicitly. Putting the old font back with
    // a plain setFont would leave it set, even though the font itself compares equal.
    EXPECT_FALSE(grid.testAttribute(Qt::WA_SetFont)) << "the grid follows the application's font again";
    EXPECT_TRUE(grid.GetCellFont(2, 1).bold());
    EXPECT_EQ(grid.GetCellFont(3, 1), screenFont);
    int ownCells = 0;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 0; c < 3; ++c)
            ownCells += grid.HasOwnCell(r, c) ? 1 : 0;
    EXPECT_EQ(ownCells, 1) << "only the bold cell holds a font of its own";
}

TEST_F(PrintRender, AGridIsPutBackWhateverWayTheRenderingEnds)
{
    auto grid = MakeGrid("G", 2, 2);
    grid->SetColWidth(1, 91);
    ZPrintGridState state;
    // The state has to be captured before the first change, since the restorer can only bring back
    // what was recorded here.
    state.Capture(*grid);
    try {
        // The restorer lives inside the try block, so stack unwinding destroys it before the
        // handler runs, and the checks below already see the old hidden flag and width.
        const ZPrintGridRestorer restorer(*grid, state);
        grid->SetColHidden(1, true);
        grid->SetColWidth(1, 5);
        throw std::runtime_error("render failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(grid->GetColHidden(1));
    EXPECT_EQ(grid->GetColWidth(1), 91);
}

TEST_F(PrintRender, ATallPictureMovesToTheNextPageUnlessThePageIsEmpty)
{
    WriteBitmap(folder / "tall.bmp", 400, 2400);
    auto picture = ZPrintItem::Picture((folder / "tall.bmp").string());
    ASSERT_EQ(picture->PictureWidth(), 400);

    start();
    picture->Render(document, layout, 0);
    document.End();
    EXPECT_EQ(document.PageCount(), 1);  // shrunk into the empty page

    start();
    auto text = ZPrintItem::Text("Boven het plaatje");
    // Twenty lines leave the page partly filled, so the picture no longer has an empty page to
    // shrink into and goes to a second one.
    for (int i = 0; i < 20; ++i)
        text->Render(document, layout, 0);
    picture->Render(document, layout, 1);
    document.End();
    EXPECT_EQ(document.PageCount(), 2);

    auto missing = ZPrintItem::Picture((folder / "none.bmp").string());
    EXPECT_EQ(missing->PictureWidth(), 0);
    start();
    const int y = document.CurrentY();
    missing->Render(document, layout, 0);
    // A picture without a readable file has width 0 but still moves the position down by 50, so
    // what follows it keeps a distance.
    EXPECT_EQ(document.CurrentY(), y + 50);
}

TEST_F(PrintRender, AMatrixPrintsOneTablePerMatrixColumnInBands)
{
    std::vector<std::unique_ptr<CvsFlexGrid>> grids;
    std::vector<CvsFlexGrid*> cells;
    for (int i = 0; i < 6; ++i) {
        grids.push_back(MakeGrid("M" + std::to_string(i), 2, 2));
        cells.push_back(grids.back().get());
    }
    // The six grids count row by row over three matrix columns, so M0 and M3 share a column. With
    // one grid per table, M3 falls into the second band, which is expected on page two.
    auto single = ZPrintItem::GridMatrix(cells.data(), 6, 3, 1);
    start();
    single->Render(document, layout, 0);
    document.End();
    ASSERT_EQ(document.PageCount(), 2);
    // Page indexes start at 0, so 1 picks the second page alone.
    std::vector<int> second{1};
    ASSERT_TRUE(PrintToPdf(document, second, (folder / "second.pdf").string()));
    const std::string page2 = PdfText(folder / "second.pdf");
    EXPECT_NE(page2.find("M3H0"), std::string::npos);
    EXPECT_EQ(page2.find("M0H0"), std::string::npos);

    // Per-table settings: the second table column's grids of 2 columns.
    layout.WriteItemValue(MatrixGridKey("I2", 1, 2), "Mask", "2");
    auto paired = ZPrintItem::GridMatrix(cells.data(), 6, 3, 2);
    start();
    paired->Render(document, layout, 0);
    const std::string text = printed();
    EXPECT_EQ(document.PageCount(), 1);
    EXPECT_NE(text.find("M1H0"), std::string::npos);
    // Mask 2 has only bit 1 set and hides the second grid column. The key names matrix column 1,
    // which holds M1 and M4, so both lose their H1 title while M0 keeps its own.
    EXPECT_EQ(text.find("M1H1"), std::string::npos);
    EXPECT_EQ(text.find("M4H1"), std::string::npos);
    EXPECT_NE(text.find("M0H1"), std::string::npos);
}

TEST_F(PrintRender, ALongGridRepeatsItsTitleRowOnEveryPage)
{
    auto grid = MakeGrid("L", 200, 2);
    auto item = ZPrintItem::Grid(grid.get());
    start();
    item->Render(document, layout, 0);
    const std::string text = printed();
    ASSERT_GE(document.PageCount(), 2);
    std::size_t titles = 0;
    // Data cells begin with LR, so LH0 occurs in the title row alone, and counting it gives the
    // number of times that row was printed.
    for (std::size_t at = text.find("LH0"); at != std::string::npos; at = text.find("LH0", at + 1))
        ++titles;
    EXPECT_EQ(titles, std::size_t(document.PageCount()));
    EXPECT_NE(text.find("LR200C1"), std::string::npos);
}

} // namespace

TEST_F(PrintRender, NamesPrintWholeAndATableWiderThanThePageIsPrintedSmaller)
{
    auto grid = MakeGrid("W", 2, 12);
    grid->SetTextMatrix(1, 0, "ALDERHAVEN|cSEP2026-220.00");
    // The name must come out in one piece, with its bar character, although the column is 20 wide
    // on the screen.
    grid->SetColWidth(0, 20);  // far narrower than the name
    layout.WriteItemValue("I2", "Autosize", "0");
    for (int c = 0; c < 12; ++c)
        layout.WriteItemValue("I2", "Size" + std::to_string(c), "1400");  // twelve columns past an A4 page
    start();
    ZPrintItem::Grid(grid.get())->Render(document, layout, 0);
    const std::string text = printed();
    EXPECT_NE(text.find("ALDERHAVEN|cSEP2026-220.00"), std::string::npos) << text;
    // Twelve sizes of 1400 add up to 16800, so the last title and the last cell are present only
    // if the table was scaled down rather than cut off.
    EXPECT_NE(text.find("WH11"), std::string::npos) << "the last column is on the page";
    EXPECT_NE(text.find("WR2C11"), std::string::npos);
}

/*
 * Pins down the grid's behaviour through its public calls, mostly on a grid from fill with one
 * header row, so that model row 0 is grid row 1. Where an event matters, the tests send it to the
 * widget themselves or call the delegate directly, and then read back texts, colours and counts.
 * CountingSource shows when the grid asks its source for text. The outline tests use fillOutline,
 * whose grid has no fixed rows, and compare the visible rows as one string.
 */
#include "flex_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// A grid of rows x 3 with one header row: "Fonds", "Datum", "Waarde".
void fill(CvsFlexGrid& grid, int dataRows)
{
    grid.SetCols(3);
    grid.SetFixedRows(1);
    // The row count includes the header, hence the extra one. Data row 2 then reads "F2",
    // "20050102" and "20".
    grid.SetRows(dataRows + 1);
    grid.SetTextMatrix(0, 0, "Fonds");
    grid.SetTextMatrix(0, 1, "Datum");
    grid.SetTextMatrix(0, 2, "Waarde");
    for (int r = 1; r <= dataRows; ++r) {
        grid.SetTextMatrix(r, 0, "F" + std::to_string(r));
        grid.SetTextMatrix(r, 1, std::to_string(20050100 + r));
        grid.SetTextMatrix(r, 2, std::to_string(r * 10));
    }
}

// Cells "r<row>c<col>", red in odd rows, counting how often it is asked.
class CountingSource : public FlexCellSource {
public:
    // rows counts the header too, so that a grid row indexes texts directly, at row * columns +
    // col: with 3 columns, row 5 column 2 is entry 17.
    explicit CountingSource(int rows, int cols)
    {
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                texts.push_back("r" + std::to_string(row) + "c" + std::to_string(col));
        columns = cols;
    }
    std::string_view Text(int row, int col) const override
    {
        ++asked;
        // The result points into texts, so texts must not change while a caller holds it.
        return texts[static_cast<std::size_t>(row * columns + col)];
    }
    // An invalid colour for even rows means that the source has none to give.
    QColor ForeColor(int row, int) const override { return row % 2 ? QColor(Qt::red) : QColor(); }

    std::vector<std::string> texts;
    int columns = 0;
    mutable int asked = 0;
};

void wheel(CvsFlexGrid& grid, int delta)
{
    // The angle delta counts 120 to a wheel notch; the pixel delta stays empty, as with a plain
    // mouse wheel.
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &event);
}

}  // namespace

TEST(FlexGrid, FixedRowsAreTheHeaderAndCountInTheNumbering)
{
    CvsFlexGrid grid;
    fill(grid, 3);
    EXPECT_EQ(grid.GetRows(), 4);
    EXPECT_EQ(grid.GetCols(), 3);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.GetTextMatrix(0, 1), "Datum");
    EXPECT_EQ(grid.GetTextMatrix(2, 2), "20");
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), "Datum");
    EXPECT_EQ(grid.GetTextMatrix(9, 0), "") << "outside the grid";

    // A second fixed row joins the header; the texts stay where they were.
    grid.SetFixedRows(2);
    EXPECT_EQ(grid.GetRows(), 4);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.GetTextMatrix(1, 0), "F1");
    EXPECT_EQ(grid.GetTextMatrix(3, 0), "F3");
    // Both fixed rows share one header item, their texts on separate lines.
    EXPECT_EQ(grid.horizontalHeaderItem(0)->text(), "Fonds\nF1");

    grid.SetFixedCols(1);
    EXPECT_EQ(grid.GetTextMatrix(2, 0), "F2");
    // With two fixed rows, the first vertical header item belongs to grid row 2.
    EXPECT_EQ(grid.verticalHeaderItem(0)->text(), "F2");
    EXPECT_EQ(grid.columnCount(), 2);
}

TEST(FlexGrid, ColumnAlignmentHoldsForCellsMadeLater)
{
    CvsFlexGrid grid;
    grid.SetCols(2);
    grid.SetRows(3);
    grid.SetFixedRows(1);
    // One cell is written before the column is aligned, the other after; both must take it.
    grid.SetTextMatrix(1, 1, "12,50");
    grid.SetColAlignment(1, CvsFlexGrid::flexAlignRightCenter);
    grid.SetTextMatrix(2, 1, "7,00");
    for (int row : {1, 2}) {
        EXPECT_EQ(grid.GetCellAlignment(row, 1), CvsFlexGrid::flexAlignRightMiddle) << row;
        EXPECT_EQ(grid.GetCellAlignment(row, 0), CvsFlexGrid::flexAlignGeneral) << row;
    }
    grid.SetRows(4);  // an empty cell of a new row takes it too
    EXPECT_EQ(grid.GetCellAlignment(3, 1), CvsFlexGrid::flexAlignRightMiddle);
}

TEST(FlexGrid, ABatchOfCellWritesReachesTheViewsOnceAtItsEnd)
{
    CvsFlexGrid grid;
    grid.SetCols(3);
    grid.SetRows(4);
    grid.SetFixedRows(1);
    std::vector<std::pair<QModelIndex, QModelIndex>> changes;
    QObject::connect(grid.model(), &QAbstractItemModel::dataChanged,
                     [&changes](const QModelIndex& from, const QModelIndex& to) { changes.emplace_back(from, to); });
    {
        // Holds back the model's signals until it goes out of scope at the closing brace.
        const CvsFlexGrid::CellBatch batch(grid);
        for (int row = 1; row < 4; ++row)
            for (int col = 0; col < 3; ++col)
                grid.SetTextMatrix(row, col, std::to_string(row * 10 + col));
        grid.SetCellForeColor(2, 1, Qt::red);
        // The end of this inner batch mustn't release the outer one's signals early.
        grid.SetColAlignment(2, CvsFlexGrid::flexAlignRightCenter);  // a batch within the batch
        EXPECT_TRUE(changes.empty());
    }
    ASSERT_EQ(changes.size(), 1u);
    // One signal spans the written cells: grid rows 1 to 3 are model rows 0 to 2.
    EXPECT_EQ(changes.front().first, grid.model()->index(0, 0));
    EXPECT_EQ(changes.front().second, grid.model()->index(2, 2));
    EXPECT_EQ(grid.GetTextMatrix(3, 2), "32");
    EXPECT_EQ(grid.GetCellForeColor(2, 1), QColor(Qt::red));
    EXPECT_EQ(grid.GetCellAlignment(3, 2), CvsFlexGrid::flexAlignRightMiddle);
    grid.SetTextMatrix(1, 0, "after");  // outside a batch the views hear of each write
    EXPECT_EQ(changes.size(), 2u);
}

TEST(FlexGrid, CellColoursAndSorting)
{
    CvsFlexGrid grid;
    fill(grid, 4);
    grid.SetCellForeColor(2, 2, Qt::red);
    // Column 2 holds 10, 20, 30 and 40. Descending, 20 moves from row 2 to row 3 and has to bring
    // its colour.
    grid.SortByColumn(2, false);
    EXPECT_EQ(grid.GetTextMatrix(1, 2), "40");
    EXPECT_EQ(grid.GetTextMatrix(3, 2), "20");
    EXPECT_EQ(grid.GetCellForeColor(3, 2), QColor(Qt::red)) << "the colour moves with its row";
    EXPECT_EQ(grid.GetTextMatrix(0, 2), "Waarde") << "the header stays";

    EXPECT_EQ(grid.GetCellFloodPercent(1, 0), -1);
    // 140 percent is cut to 100; the -1 above stands for a cell without a flood.
    grid.SetCellFlood(1, 0, QColor(50, 200, 50), 140);
    EXPECT_EQ(grid.GetCellFloodPercent(1, 0), 100);
    EXPECT_EQ(grid.GetCellFloodColor(1, 0), QColor(50, 200, 50));

    // The program's own comparison: by date text, reversed.
    grid.SortRows([&](int a, int b) { return grid.GetTextMatrix(a, 1).compare(grid.GetTextMatrix(b, 1)); });
    // The callback gets two grid rows and answers below, at or above zero, as compare does. Dates
    // rise with the F number, so F1 returns to the top.
    EXPECT_EQ(grid.GetTextMatrix(1, 0), "F1");
    EXPECT_EQ(grid.GetTextMatrix(4, 0), "F4");
}

TEST(FlexGrid, ACellSourceShowsItsCellsUntilTheGridTakesThemOver)
{
    CvsFlexGrid grid;
    fill(grid, 2);
    grid.SetColAlignment(2, CvsFlexGrid::flexAlignRightCenter);
    auto source = std::make_shared<CountingSource>(1001, 3);
    int& asked = source->asked;
    // 1000 data rows and the header make 1001 grid rows, which is why the source was built with
    // 1001.
    grid.SetCellSource(1000, source);
    EXPECT_EQ(asked, 0) << "nothing is asked before it is shown or read";
    EXPECT_EQ(grid.GetRows(), 1001);
    EXPECT_EQ(grid.GetTextMatrix(0, 2), "Waarde");
    EXPECT_EQ(grid.GetTextMatrix(1000, 2), "r1000c2") << "earlier data cells gave way";
    EXPECT_EQ(grid.GetCellForeColor(1, 0), QColor(Qt::red));
    EXPECT_EQ(grid.GetCellForeColor(2, 0), QBrush().color()) << "as a plain cell of the grid's own";
    EXPECT_EQ(grid.GetCellAlignment(5, 2), CvsFlexGrid::flexAlignRightMiddle);

    // Shown: the view reads the source's texts for the visible cells alone.
    grid.resize(300, 200);
    grid.show();
    // Zeroed after show, so that only the painting in grab is counted.
    asked = 0;
    grid.grab();
    EXPECT_GT(asked, 0);
    // Allows 100 rows of 3 cells, far below the 3000 that the data rows hold.
    EXPECT_LT(asked, 3 * 100);

    // A cell written keeps what the source gave it for the rest.
    grid.SetTextMatrix(3, 1, "own");
    EXPECT_EQ(grid.GetTextMatrix(3, 1), "own");
    // The write made the cell the grid's own, but row 3 is odd, so the source's red must have come
    // along.
    EXPECT_EQ(grid.GetCellForeColor(3, 1), QColor(Qt::red));
    grid.SetCellForeColor(4, 0, Qt::blue);
    EXPECT_EQ(grid.GetTextMatrix(4, 0), "r4c0");

    // A sort makes every cell the grid's own and moves it with its row.
    grid.SortRows([&](int a, int b) { return b - a; });
    // b - a puts the higher row first, so row r ends at 1001 - r: row 3 at 998, row 4 at 997, and
    // row 501 at 500.
    EXPECT_EQ(grid.GetTextMatrix(1, 0), "r1000c0");
    EXPECT_EQ(grid.GetTextMatrix(998, 1), "own");
    EXPECT_EQ(grid.GetCellForeColor(997, 0), QColor(Qt::blue));
    asked = 0;
    EXPECT_EQ(grid.GetTextMatrix(500, 2), "r501c2");
    EXPECT_EQ(asked, 0) << "the source has ended";
}

TEST(FlexGrid, ASourcedColumnFitsItsWidestTextWhereverItStands)
{
    CvsFlexGrid grid;
    fill(grid, 0);
    const std::string wide = "Wijdverbreide Werkmaatschappij";
    auto source = std::make_shared<CountingSource>(5001, 3);
    // Row 4321, column 0: measuring only the first rows would miss it.
    source->texts[4321 * 3] = wide;
    grid.SetCellSource(5000, source);
    grid.AutoSize(0, 2);
    EXPECT_GE(grid.GetColWidth(0), grid.fontMetrics().horizontalAdvance(QString::fromStdString(wide)));
    EXPECT_LT(grid.GetColWidth(1), grid.GetColWidth(0));
    EXPECT_GE(grid.GetColWidth(2), grid.horizontalHeader()->sectionSizeHint(2)) << "the header fits too";
}

TEST(FlexGrid, WheelScrollsThreeRowsPerNotchAndKeepsTheHeader)
{
    CvsFlexGrid grid;
    fill(grid, 40);
    grid.resize(300, 200);
    grid.show();
    // Row 0 is fixed, so scrolling starts at row 1; each notch of 120 then moves three rows, here
    // from 1 to 4.
    EXPECT_EQ(grid.GetTopRow(), 1);
    wheel(grid, -120);
    EXPECT_EQ(grid.GetTopRow(), 4);
    wheel(grid, -60);
    EXPECT_EQ(grid.GetTopRow(), 4) << "a partial notch scrolls nothing";
    wheel(grid, -240);
    EXPECT_EQ(grid.GetTopRow(), 10);
    // Six notches would go up 18 rows, but only 9 lie above, so it stops at row 1.
    wheel(grid, 360 * 2);
    EXPECT_EQ(grid.GetTopRow(), 1) << "the first scrollable row is as far as it goes";
}

TEST(FlexGrid, SelectionAndEditing)
{
    CvsFlexGrid grid;
    fill(grid, 4);
    grid.SetSelectionMode(CvsFlexGrid::flexSelectionListBox);
    // Model rows 0 and 2 are grid rows 1 and 3.
    grid.selectionModel()->select(grid.model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid.selectionModel()->select(grid.model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(grid.GetSelectedRows(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(grid.IsSelected(3));
    EXPECT_FALSE(grid.IsSelected(2));

    grid.SetEditable(true);
    // Takes only column 2, refuses "0" there and adds ".00" to the rest, so that of the three
    // edits below one is accepted, one refused for its text and one for its column.
    grid.SetEditValidator([](int, int col, std::string& text) {
        if (col != 2 || text == "0")
            return false;
        text += ".00";
        return true;
    });
    std::vector<std::pair<int, int>> edited;
    QObject::connect(&grid, &CvsFlexGrid::CellEdited, [&](int row, int col) { edited.push_back({row, col}); });
    QLineEdit editor;
    // Feeds a separate line edit to the delegate, so the commit path runs without opening an
    // editor in the view.
    auto edit = [&](int row, int col, const char* text) {
        editor.setText(text);
        grid.itemDelegate()->setModelData(&editor, grid.model(), grid.model()->index(row - 1, col));
    };
    edit(2, 2, "12");
    edit(3, 2, "0");
    edit(3, 1, "x");
    EXPECT_EQ(grid.GetTextMatrix(2, 2), "12.00") << "the validator may rewrite the text";
    EXPECT_EQ(grid.GetTextMatrix(3, 2), "30") << "a refused edit keeps the old text";
    EXPECT_EQ(grid.GetTextMatrix(3, 1), "20050103");
    EXPECT_EQ(edited, (std::vector<std::pair<int, int>>{{2, 2}}));
}

TEST(FlexGrid, GridWideColoursShowAndEachKeepsTheOthers)
{
    CvsFlexGrid grid;
    fill(grid, 2);
    grid.resize(300, 200);
    grid.SetBackColor(QColor(255, 0, 0));
    grid.SetBackColorFixed(QColor(0, 0, 255));
    grid.SetGridColor(QColor(0, 255, 0));
    EXPECT_EQ(grid.GetBackColor(), QColor(255, 0, 0));
    EXPECT_EQ(grid.GetGridColor(), QColor(0, 255, 0));
    EXPECT_FALSE(grid.GetForeColor().isValid()) << "a colour never set stays the style's";

    const QImage shot = grid.grab().toImage();
    // Two rows leave the bottom of the viewport empty, so a point five pixels above its edge shows
    // the bare background.
    const QPoint belowRows = grid.viewport()->mapTo(&grid, QPoint(150, grid.viewport()->height() - 5));
    EXPECT_EQ(shot.pixelColor(belowRows), QColor(255, 0, 0)) << "the cells' background";
    const QRect header = grid.horizontalHeader()->geometry();
    EXPECT_EQ(shot.pixelColor(header.center().x() - 30, header.center().y()), QColor(0, 0, 255))
        << "the fixed row's background";
}

TEST(FlexGrid, BeforeEditCancelsOrGivesTheCellAnEditButton)
{
    CvsFlexGrid grid;
    fill(grid, 2);
    grid.SetEditable(true);
    grid.UseChoiceLists();
    grid.resize(400, 200);
    grid.show();
    // Column 0 cancels, column 1 asks for the button, and column 2 answers nothing and so edits as
    // text.
    QObject::connect(&grid, &CvsFlexGrid::BeforeEdit, [&](int, int col) {
        if (col == 0)
            grid.CancelEdit();
        else if (col == 1)
            grid.SetComboList(CvsFlexGrid::kEditButtonList);
    });
    std::vector<std::pair<int, int>> pressed;
    QObject::connect(&grid, &CvsFlexGrid::CellButtonClick, [&](int row, int col) {
        pressed.push_back({row, col});
        grid.SetRows(1);  // a handler may rebuild the grid at once
    });

    auto editorOf = [&](int row, int col) { return grid.indexWidget(grid.model()->index(row - 1, col)); };
    grid.EditCell(1, 0);
    EXPECT_EQ(editorOf(1, 0), nullptr) << "a cancelled edit opens no editor";
    EXPECT_EQ(grid.findChild<QLineEdit*>(), nullptr);

    grid.EditCell(1, 2);
    EXPECT_NE(editorOf(1, 2), nullptr) << "other cells edit as text";
    ASSERT_NE(grid.findChild<QLineEdit*>(), nullptr);
    grid.findChild<QLineEdit*>()->setText("99");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(grid.findChild<QLineEdit*>(), &enter);
    // The delegate queues the commit that Return asks for, so the events must run before the cell
    // has the text.
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.GetTextMatrix(1, 2), "99");

    grid.EditCell(2, 1);
    auto* button = grid.findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "...");
    EXPECT_EQ(grid.findChild<QLabel*>()->text(), "20050102") << "the button editor shows the cell's text";
    // click runs the handler before it returns, so the data rows are already gone at the next
    // line.
    button->click();
    EXPECT_EQ(pressed, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(grid.GetRows(), 1);
    // The closed editor is only marked for deletion; this carries it out, and then no button is
    // left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(grid.findChild<QToolButton*>(), nullptr);
}

namespace {

// Rows: A (node 0), a1 (leaf), B (node 1), b1 (leaf), C (node 2), c1, D (node 0), d1.
void fillOutline(CvsFlexGrid& grid)
{
    const struct {
        const char* text;
        int level;  // -1 a leaf
    } rows[] = {{"A", 0}, {"a1", -1}, {"B", 1}, {"b1", -1}, {"C", 2}, {"c1", -1}, {"D", 0}, {"d1", -1}};
    grid.SetCols(2);
    grid.SetRows(8);
    for (int r = 0; r < 8; ++r) {
        grid.SetTextMatrix(r, 0, rows[r].text);
        // The level goes in first, because SetIsNode is what works out the visible rows.
        if (rows[r].level >= 0) {
            grid.SetRowLevel(r, rows[r].level);
            grid.SetIsNode(r, true);
        }
    }
}

std::string shownRows(const CvsFlexGrid& grid)
{
    std::string shown;
    for (int r = 0; r < grid.GetRows(); ++r)
        if (grid.IsRowShown(r))
            shown += grid.GetTextMatrix(r, 0) + " ";
    return shown;
}

}  // namespace

TEST(FlexGrid, CollapsedNodesHideWhatIsBelowThemUpToTheirNextPeer)
{
    CvsFlexGrid grid;
    fillOutline(grid);
    // Nodes start closed, so just the two at level 0 show.
    EXPECT_EQ(shownRows(grid), "A D ");
    // Opens A and D, whose level 0 is below 1; B shows but stays closed.
    grid.OpenOutlineTo(1);
    EXPECT_EQ(shownRows(grid), "A a1 B D d1 ");
    grid.SetNodeExpanded(4, true);  // C under the collapsed B stays hidden, and so does its leaf
    EXPECT_EQ(shownRows(grid), "A a1 B D d1 ");
    // C was opened while hidden and kept that, so opening B brings back c1 as well.
    grid.SetNodeExpanded(2, true);
    EXPECT_EQ(shownRows(grid), "A a1 B b1 C c1 D d1 ");
    // Closing A hides all down to D, the next node at its level, though B and C are still open.
    grid.SetNodeExpanded(0, false);
    EXPECT_EQ(shownRows(grid), "A D d1 ");
    grid.SetNodeExpanded(1, true);  // a leaf is no node
    EXPECT_FALSE(grid.IsNode(1));
    EXPECT_FALSE(grid.IsNodeExpanded(1));
}

TEST(FlexGrid, RowsThatGoTakeTheirOutlineStateWithThem)
{
    CvsFlexGrid grid;
    fillOutline(grid);
    // With leftover state, the new row 0 would be a closed node again and hide row 1.
    grid.SetRows(0);
    grid.SetRows(2);
    EXPECT_FALSE(grid.IsNode(0));
    EXPECT_EQ(grid.GetRowLevel(0), 0);
    EXPECT_TRUE(grid.IsRowShown(0) && grid.IsRowShown(1));
}

TEST(FlexGrid, KeysOpenAndCloseTheCurrentNodeAndTicksStayTheProgramsChoice)
{
    CvsFlexGrid grid;
    fillOutline(grid);
    // The keys act on the current row, so A has to be current first.
    grid.Select(0, 0);
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, "+");
    QApplication::sendEvent(&grid, &plus);
    EXPECT_TRUE(grid.IsNodeExpanded(0));
    QKeyEvent minus(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier, "-");
    QApplication::sendEvent(&grid, &minus);
    EXPECT_FALSE(grid.IsNodeExpanded(0));

    grid.SetCellChecked(1, 1, true);
    grid.SetCellValue(1, 0, 42);
    EXPECT_TRUE(grid.GetCellChecked(1, 1));
    EXPECT_FALSE(grid.GetCellChecked(1, 0));
    EXPECT_EQ(grid.GetCellValue(1, 0), 42);
    EXPECT_FALSE(grid.item(1, 1)->flags() & Qt::ItemIsUserCheckable);
    grid.SetCellChecked(1, 1, false);
    EXPECT_FALSE(grid.GetCellChecked(1, 1));
}

// The grid operations that printing relies on.
#include "flex_grid.h"

#include <QComboBox>

#include <gtest/gtest.h>

TEST(FlexGridPrint, SizesInTwipsHiddenColumnsAndCellLooks)
{
    CvsFlexGrid grid;
    grid.SetCols(3);
    grid.SetRows(3);
    grid.SetFixedRows(1);
    grid.SetColWidthTwips(1, 1500);
    // A width is kept in whole pixels, so it may come back up to one pixel's twips off: 15 at 96
    // dpi.
    EXPECT_NEAR(grid.GetColWidthTwips(1), 1500, CvsFlexGrid::kTwipsPerInch / grid.logicalDpiX());
    grid.SetColHidden(2, true);
    EXPECT_TRUE(grid.GetColHidden(2));
    EXPECT_FALSE(grid.GetColHidden(1));

    QFont font("DejaVu Sans", 13);
    font.setItalic(true);
    grid.SetCellFont(1, 0, font);
    grid.SetCellFont(0, 1, font);  // a title cell
    EXPECT_TRUE(grid.GetCellFont(1, 0).italic());
    EXPECT_TRUE(grid.GetCellFont(0, 1).italic());
    // A cell that was given no font keeps the grid's.
    EXPECT_FALSE(grid.GetCellFont(2, 0).italic());

    // Runs through flexAlignGeneral as well, which is stored as an empty alignment and must read
    // back as itself.
    for (int code = CvsFlexGrid::flexAlignLeftTop; code <= CvsFlexGrid::flexAlignGeneral; ++code) {
        grid.SetCellAlignment(2, 1, code);
        EXPECT_EQ(grid.GetCellAlignment(2, 1), code);
    }

    // Flags the grid carries for its callers, unchanged.
    grid.SetRowFlag(2, CvsFlexGrid::flexRowFlag86, true);
    grid.SetRowLevel(2, 3);
    grid.SetRowValue(2, 77);
    grid.SetColFlag(1, true);
    grid.SetSetting(CvsFlexGrid::flexSetting6A, 4);
    // Setting one flag must leave the row's other one off.
    EXPECT_TRUE(grid.GetRowFlag(2, CvsFlexGrid::flexRowFlag86));
    EXPECT_FALSE(grid.GetRowFlag(2, CvsFlexGrid::flexRowFlag7A));
    EXPECT_EQ(grid.GetRowLevel(2), 3);
    EXPECT_EQ(grid.GetRowValue(2), 77);
    EXPECT_TRUE(grid.GetColFlag(1));
    EXPECT_EQ(grid.GetSetting(CvsFlexGrid::flexSetting6A), 4);
}

TEST(FlexGridPrint, ChoiceListsComeFromTheBeforeEditHandler)
{
    CvsFlexGrid grid;
    grid.SetCols(2);
    grid.SetRows(3);
    grid.SetFixedRows(1);
    grid.SetEditable(true);
    grid.UseChoiceLists();
    QObject::connect(&grid, &CvsFlexGrid::BeforeEdit, &grid, [&grid](int row, int) {
        // Row 1 gets a fixed list, row 2 one open to typing; an empty list means a plain text
        // field.
        grid.SetComboList(row == 1 ? "een|twee" : row == 2 ? "|vrij" : "");
    });
    int edited = -1;
    QObject::connect(&grid, &CvsFlexGrid::CellEdited, &grid, [&edited](int row, int) { edited = row; });
    grid.show();

    grid.EditCell(1, 1);
    auto* combo = grid.findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    ASSERT_EQ(combo->count(), 2);
    combo->setCurrentIndex(1);
    // Commits through the delegate directly; model row 0 is grid row 1, because the fixed row
    // isn't in the model.
    grid.itemDelegate()->setModelData(combo, grid.model(), grid.model()->index(0, 1));
    EXPECT_EQ(grid.GetTextMatrix(1, 1), "twee");
    EXPECT_EQ(edited, 1);

    // A list that begins with '|' also takes typed text.
    QWidget* editor = grid.itemDelegate()->createEditor(grid.viewport(), QStyleOptionViewItem(), grid.model()->index(1, 1));
    auto* open = qobject_cast<QComboBox*>(editor);
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isEditable());
    // Not among the entries, so it can only arrive as typed text.
    open->setEditText("getypt");
    grid.itemDelegate()->setModelData(open, grid.model(), grid.model()->index(1, 1));
    EXPECT_EQ(grid.GetTextMatrix(2, 1), "getypt");
    // The view didn't open this editor, so it won't close it; the test deletes it.
    delete editor;
}

// The layout editor and its dialogs, driven offscreen.
#include "adapt_dialog.h"
#include "com_resources.h"
#include "flex_grid.h"
#include "message_box.h"
#include "modal_test_helper.h"
#include "print_job.h"
#include "print_text_ids.h"
#include "printserv_test_support.h"
#include "test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace printserv_test;

namespace {

// Gives each test its own job whose layout goes under the test's own name, so values one test
// stores are not found by another.
class LayoutEditor : public ::testing::Test {
protected:
    // A layout of its own for each test.
    LayoutEditor() { job.layout.SetNames("Quorin", ::testing::UnitTest::GetInstance()->current_test_info()->name()); }

    // Opens the entry with exactly this caption; making it current is what swaps the editor's
    // page. The ASSERT ends only this helper, so callers still check the page they get.
    static void selectEntry(ZAdapt& editor, const QString& caption)
    {
        const auto found = editor.Entries()->findItems(caption, Qt::MatchExactly);
        ASSERT_FALSE(found.empty()) << caption.toStdString();
        editor.Entries()->setCurrentItem(found.front());
    }

    ZPrintJob job;
};

// Follows a column mask through a full round: chosen in the dialog, stored, and read back by a
// second editor on the same job.
TEST_F(LayoutEditor, HiddenColumnsAreStoredAsAMaskAndShownAgain)
{
    auto grid = MakeGrid("G", 3, 5);
    job.Add(ZPrintItem::Grid(grid.get()));
    {
        // The inner scope ends the first editor before a new one opens, so the second can only
        // know the mask from the layout.
        ZAdapt editor(job);
        selectEntry(editor, "Tabel");
        auto* page = dynamic_cast<ZAdaptGrid*>(editor.Page());
        ASSERT_NE(page, nullptr);
        // The handler is set before the click, because the click does not return until the modal
        // dialog has closed.
        whenModal([](QWidget* dialog) {
            auto* list = dialog->findChild<QListWidget*>("ctl_2021");
            ASSERT_EQ(list->count(), 5);
            // Captions count columns from 1, while list rows and mask bits count from 0: row 1 is
            // column 2.
            EXPECT_EQ(list->item(1)->text(), "Kolom 2: GH1");
            list->item(1)->setSelected(true);
            list->item(3)->setSelected(true);
            dialog->findChild<QPushButton*>("ctl_1")->click();
        });
        page->findChild<QPushButton*>("ctl_2020")->click();
        // The preview follows the dialog at once; the layout gets the mask with SaveCurrent.
        EXPECT_TRUE(page->PreviewGrid()->GetColHidden(1));
        editor.SaveCurrent();
    }
    // Rows 1 and 3 give bits 2 + 8 = 10. The job's first item has key I2, the second I3.
    EXPECT_EQ(job.layout.ReadItemValue("I2", "Mask", ""), "10");
    EXPECT_EQ(job.layout.ReadItemValue("I2", "Type", ""), "Grid");
    EXPECT_TRUE(grid->GetColWidth(1) > 0 && !grid->GetColHidden(1));  // the caller's grid is only read

    ZAdapt editor(job);
    selectEntry(editor, "Tabel");
    auto* page = dynamic_cast<ZAdaptGrid*>(editor.Page());
    ASSERT_NE(page, nullptr);
    // 10 has bits 1 and 3 set and bit 2 clear, so the preview hides column 3 and keeps column 2.
    EXPECT_EQ(page->Mask(), 10);
    EXPECT_TRUE(page->PreviewGrid()->GetColHidden(3));
    EXPECT_FALSE(page->PreviewGrid()->GetColHidden(2));
    // Filled by reference while the click below is still running, so it is complete when compared.
    std::vector<int> selected;
    whenModal([&](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>("ctl_2021");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected())
                selected.push_back(i);
        // Leaving through this button keeps the mask at 10; the first round used ctl_1 to take the
        // selection over.
        dialog->findChild<QPushButton*>("ctl_2")->click();
    });
    page->findChild<QPushButton*>("ctl_2020")->click();
    EXPECT_EQ(selected, (std::vector<int>{1, 3}));
    EXPECT_EQ(page->Mask(), 10);
}

TEST_F(LayoutEditor, EntriesFollowHeaderItemsAndFooter)
{
    WriteBitmap(quorin::testing::makeTempDir("pic") / "p.bmp", 4, 4);
    job.Add(ZPrintItem::Text("Eerste"));
    job.Add(ZPrintItem::Picture("/nonexistent.bmp"));
    job.footer = "|Voet|";
    ZAdapt editor(job);
    // Without a header the list starts at the first item: text, picture and footer make three. The
    // picture counts although its file does not exist.
    ASSERT_EQ(editor.Entries()->count(), 3);
    EXPECT_EQ(editor.Entries()->item(0)->text(), "Tekst");
    EXPECT_EQ(editor.Entries()->item(2)->text(), "Voetregel");

    editor.Entries()->setCurrentRow(0);
    ASSERT_NE(dynamic_cast<ZAdaptText*>(editor.Page()), nullptr);
    // Sets the spec directly on the page, without the font dialog; nothing reaches the layout
    // until SaveCurrent, which does not ask.
    dynamic_cast<ZAdaptText*>(editor.Page())->SetFontSpec("Arial,12,700,1,34,0");
    editor.SaveCurrent();
    EXPECT_EQ(job.layout.ReadItemValue("I2", "Type", ""), "Text");
    EXPECT_EQ(job.layout.ReadItemValue("I2", "Font", ""), "Arial,12,700,1,34,0");

    // A picture has no page; leaving it stores whether it prints.
    editor.Entries()->setCurrentRow(1);
    EXPECT_EQ(editor.Page(), nullptr);
    editor.findChild<QCheckBox*>("ctl_2008")->setChecked(false);
    editor.Entries()->setCurrentRow(2);
    // The picture is the second item, so its settings are under I3.
    EXPECT_EQ(job.layout.ReadItemValue("I3", "Present", ""), "0");
    EXPECT_NE(dynamic_cast<ZAdaptText*>(editor.Page()), nullptr);
}

// Covers the asking path: moving to another entry puts the question that SaveCurrent skips.
TEST_F(LayoutEditor, AChangedFontIsStoredOnLeavingOnlyWhenTheUserAgrees)
{
    job.Add(ZPrintItem::Text("Eerste"));
    job.Add(ZPrintItem::Text("Tweede"));
    ZAdapt editor(job);
    editor.Entries()->setCurrentRow(0);
    dynamic_cast<ZAdaptText*>(editor.Page())->SetFontSpec("Arial,14,400,1,34,0");
    // Has to exist before the row changes, since that change raises the question; the answer 0
    // counts as a refusal.
    MessageCapture no(0);
    editor.Entries()->setCurrentRow(1);
    ASSERT_EQ(no.messages().size(), 1u);
    // The empty default comes back, so the refused font was not written under I2.
    EXPECT_EQ(job.layout.ReadItemValue("I2", "Font", ""), "");
}

// Three grids side by side, one per table, give three table columns. A and B are equally wide but
// still get separate entries, as the position is part of the key.
TEST_F(LayoutEditor, AMatrixListsOneEntryPerTableColumnAndWidth)
{
    auto a = MakeGrid("A", 2, 3);
    auto b = MakeGrid("B", 2, 3);
    auto c = MakeGrid("C", 2, 5);
    CvsFlexGrid* grids[] = {a.get(), b.get(), c.get()};
    job.Add(ZPrintItem::GridMatrix(grids, 3, 3, 1));
    ZAdapt editor(job);
    editor.Entries()->setCurrentRow(0);
    auto* page = dynamic_cast<ZAdaptGrid*>(editor.Page());
    ASSERT_NE(page, nullptr);
    auto* tables = page->findChild<QComboBox*>("ctl_2029");
    ASSERT_EQ(tables->count(), 3);
    EXPECT_EQ(tables->itemText(0), "Tabel 1 - 3 kolommen");
    EXPECT_EQ(tables->itemText(1), "Tabel 2 - 3 kolommen");
    EXPECT_EQ(tables->itemText(2), "Tabel 3 - 5 kolommen");
    // The key joins item, table column and number of grid columns: the first table is I2-0-3, and
    // the third, with five columns, I2-2-5.
    EXPECT_EQ(page->GridKey(), "I2-0-3");
    page->ChooseTable(2);
    EXPECT_EQ(page->GridKey(), "I2-2-5");
    EXPECT_EQ(page->PreviewGrid()->GetCols(), 5);
    EXPECT_EQ(job.layout.ReadItemValue("I2-0-3", "Type", ""), "Grid");  // the table left was saved
}

TEST_F(LayoutEditor, AutomaticSizeHidesTheSizesButtonAndSizesAreStoredPerColumn)
{
    auto grid = MakeGrid("G", 2, 3);
    job.Add(ZPrintItem::Grid(grid.get()));
    // Stored before the editor is built, so the page finds it on opening; columns 0 and 2 have no
    // stored size and fall back to 1000.
    job.layout.WriteItemValue("I2", "Size1", "2000");
    ZAdapt editor(job);
    editor.Entries()->setCurrentRow(0);
    auto* page = dynamic_cast<ZAdaptGrid*>(editor.Page());
    ASSERT_NE(page, nullptr);
    // Qt reports a child as invisible while its window is not shown, so without this the
    // visibility checks could not tell the two states apart.
    editor.show();
    auto* sizes = page->findChild<QPushButton*>("ctl_2025");
    EXPECT_TRUE(sizes->isVisible());
    // The margin of 30 twips lets the preview's width differ slightly from the stored one.
    EXPECT_NEAR(page->PreviewGrid()->GetColWidthTwips(1), 2000, 30);
    EXPECT_NEAR(page->PreviewGrid()->GetColWidthTwips(0), 1000, 30);
    // setChecked emits toggled but not clicked, so the button has to follow the box's state and
    // not a mouse click.
    page->findChild<QCheckBox*>("ctl_2024")->setChecked(true);
    EXPECT_FALSE(sizes->isVisible());
    page->findChild<QCheckBox*>("ctl_2024")->setChecked(false);
    EXPECT_TRUE(sizes->isVisible());

    ZGridSize dialog(job, page->GridKey(), *page->PreviewGrid());
    // 1000 + 2000 + 1000: the stored width of column 1 between two defaults.
    EXPECT_EQ(dialog.Total(), "4000");
    // Row 0 is not a column's row: row 3 holds grid column 2. The edit signal is emitted by hand,
    // and the total becomes 1000 + 2000 + 1500 = 4500.
    dialog.Sizes()->SetTextMatrix(3, 1, "1500");
    emit dialog.Sizes()->CellEdited(3, 1);
    EXPECT_EQ(dialog.Total(), "4500");
    dialog.accept();
    EXPECT_EQ(job.layout.ReadItemValue("I2", "size2", ""), "1500");
    // Accepting also writes widths that were not edited: column 0 had no stored size and now has
    // its default of 1000.
    EXPECT_EQ(job.layout.ReadItemValue("I2", "size0", ""), "1000");
}

TEST_F(LayoutEditor, TheEnglishModuleGivesTheEditorItsTexts)
{
    std::string error;
    auto english = ResourceModule::Load(quorin::testing::binDir() / "libPrintservEnglish.so", error);
    ASSERT_TRUE(english) << error;
    // Switched before the editor is built, because it takes its texts from the current resources
    // in its constructor.
    const HINSTANCE before = SetResourceHandle(english.get());
    job.header = "|Kop|";
    ZAdapt editor(job);
    EXPECT_EQ(editor.windowTitle(), "Adapt print layout");
    EXPECT_EQ(editor.Entries()->item(0)->text(), "Header");
    EXPECT_EQ(editor.findChild<QPushButton*>("ctl_2016")->text(), "&Save");
    // The handle outlives the test while the module goes with english at the end of this scope, so
    // later tests need the earlier one back.
    SetResourceHandle(before);
}

} // namespace

/*
 * Checks the category filter by itself and then the whole dialog on a small document with four
 * stocks. The dialog is never shown: the tests find its controls by object name, click or select
 * in them, and call accept or reject directly. Settings start fresh for each test, so a value read
 * back afterwards comes from the dialog or from the test itself.
 */
#include "sel_stock.h"

#include "program_resources.h"
#include "test_support.h"

#include "message_box.h"
#include "profile.h"
#include "quorin_doc.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>

namespace {

TEST(SelStockFilter, AndOrNot)
{
    struct Case {
        std::uint32_t stock, selected;
        bool andMode, notFilter, passes;
    };
    // Each row gives the stock's mask, the selected mask, and mode, not, and the expected result.
    // The second and third rows differ only in the mode: one shared bit of two is enough for or,
    // not for and.
    const Case cases[] = {
        {0b011, 0b011, true, false, true},  {0b001, 0b011, true, false, false}, {0b001, 0b011, false, false, true},
        {0b100, 0b011, false, false, false}, {0b100, 0b011, false, true, true},  {0b011, 0b011, true, true, false},
        // No category selected: "EN" lists every stock, "OF" none.
        {0b101, 0, true, false, true},      {0b101, 0, false, false, false},    {0b101, 0, false, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StockPassesFilter(c.stock, c.selected, c.andMode, c.notFilter), c.passes)
            << c.stock << " " << c.selected << " " << c.andMode << c.notFilter;
}

class SelStock : public ::testing::Test {
protected:
    void SetUp() override
    {
        quorin::testing::freshSettings();
        LanguageResources().UseDutch();
        // The unnamed categories are there to be skipped; the dialog should list just the three
        // named below.
        doc.categories.assign(CQuorinDoc::kCategoryCount, "");
        doc.categories[1] = "Banken";
        doc.categories[4] = "Bouw";
        doc.categories[6] = "Banken";  // a second category of the same name
        // Ing has two categories, and Heijmans only the second "Banken", which tells the two
        // categories of that name apart.
        const std::pair<const char*, std::int32_t> stocks[] = {
            {"Abn", 1 << 1}, {"Bam", 1 << 4}, {"Ing", 1 << 1 | 1 << 4}, {"Heijmans", 1 << 6}};
        for (const auto& [name, mask] : stocks) {
            ZStock* stock = NewStock(name);
            stock->categoryMask = mask;
            doc.AddStock(stock);
        }
    }

    static QStringList Listed(ZSelStock& dialog)
    {
        QStringList names;
        auto* list = dialog.findChild<QListWidget*>("ctl_1000");
        for (int row = 0; row < list->count(); ++row)
            names << list->item(row)->text();
        return names;
    }
    // Sorted because selectedItems promises no order.
    static QStringList Selected(ZSelStock& dialog)
    {
        QStringList names;
        for (QListWidgetItem* item : dialog.findChild<QListWidget*>("ctl_1000")->selectedItems())
            names << item->text();
        names.sort();
        return names;
    }

    CQuorinDoc doc;
};

TEST_F(SelStock, SingleChoicePreselectsAndReturnsTheFirstSelected)
{
    std::string name = "Ing";
    ZSelStock dialog(&doc, &name);
    EXPECT_TRUE(name.empty());  // emptied until OK
    EXPECT_EQ(Listed(dialog), (QStringList{"Abn", "Bam", "Heijmans", "Ing"}));
    EXPECT_EQ(Selected(dialog), QStringList{"Ing"});
    // Adds row 1, Bam, to the preselected Ing in row 3. Both are selected now, and accept returns
    // the upper one.
    dialog.findChild<QListWidget*>("ctl_1000")->item(1)->setSelected(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(name, "Bam");
}

TEST_F(SelStock, CancelAndEmptySelection)
{
    std::vector<std::string> names = {"Abn", "Bam"};
    {
        ZSelStock dialog(&doc, &names);
        EXPECT_EQ(Selected(dialog), (QStringList{"Abn", "Bam"}));
        // The names were emptied during construction, so cancelling has nothing left to do for
        // them.
        dialog.reject();
    }
    EXPECT_TRUE(names.empty());

    MessageCapture messages;
    // names is empty by now, so nothing is preselected and accept has to refuse.
    ZSelStock dialog(&doc, &names);
    dialog.accept();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Selecteer eerst een fonds"});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(GetProfileInt("SelStock", "All", -1), -1);  // nothing written
}

TEST_F(SelStock, CategoryFilterIsKeptBetweenRuns)
{
    std::vector<std::string> names;
    {
        ZSelStock dialog(&doc, &names);
        dialog.findChild<QCheckBox*>("ctl_1589")->click();  // "Alle fondsen" off
        auto* categories = dialog.findChild<QListWidget*>("ctl_1593");
        EXPECT_TRUE(categories->isEnabled());
        ASSERT_EQ(categories->count(), 3);
        // Selecting the item refills the stock list through its signal. In the default and mode
        // bit 4 is required, which Bam and Ing have; the click on "NIET" below then leaves the
        // other two.
        categories->findItems("Bouw", Qt::MatchExactly).front()->setSelected(true);
        EXPECT_EQ(Listed(dialog), (QStringList{"Bam", "Ing"}));
        dialog.findChild<QCheckBox*>("ctl_1592")->click();  // "NIET"
        EXPECT_EQ(Listed(dialog), (QStringList{"Abn", "Heijmans"}));
        dialog.findChild<QListWidget*>("ctl_1000")->selectAll();
        dialog.accept();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Abn", "Heijmans"}));
    // The default of -1 shows that the value was really written.
    EXPECT_EQ(GetProfileInt("SelStock", "All", -1), 0);
    EXPECT_EQ(GetProfileInt("SelStock", "Not", -1), 1);
    EXPECT_EQ(GetProfileInt("SelStock", "Categories", -1), 1 << 4);

    // "Banken" stands for the first category of that name only.
    WriteProfileInt("SelStock", "Not", 0);
    // Only the second "Banken" is saved, yet restoring selects an item by name and selectedMask
    // turns it into bit 1. Abn and Ing are therefore listed, and Heijmans with bit 6 is not. The
    // setting "All" is still 0 from the first dialog.
    WriteProfileInt("SelStock", "Categories", 1 << 6);
    ZSelStock banks(&doc, &names);
    EXPECT_EQ(Listed(banks), (QStringList{"Abn", "Ing"}));
}

TEST_F(SelStock, AFilterThatLeavesNothingOpensWithAllStocks)
{
    WriteProfileInt("SelStock", "All", 0);
    WriteProfileInt("SelStock", "And", 0);  // "OF" without a category: nothing
    std::string name = "Abn";
    ZSelStock dialog(&doc, &name);
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("ctl_1589")->isChecked());
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("ctl_1591")->isChecked());
    EXPECT_EQ(Listed(dialog).size(), 4);
    // "Abn" was taken from the caller during the first fill, when the list was empty, so the
    // second fill selects nothing.
    EXPECT_TRUE(Selected(dialog).isEmpty());
}

}  // namespace

/*
 * Drives the category wizard through its handlers and its widgets, found by object name, and
 * checks both what the lists show and what reaches the document. Each test fills the document
 * before it builds the wizard, because the wizard takes its copies in the constructor. Changes
 * must stay in those copies until accept; after reject the document must be as it was.
 */
#include "category_wizard.h"

#include "message_box.h"
#include "price_doc_commands.h"
#include "program_resources.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

class CategoryWizard : public ::testing::Test {
protected:
    // Runs once, before the first fixture and its document are made.
    static void SetUpTestSuite()
    {
        ZCalendar::Init();
        SetResourceModule(&BuiltInResources());
    }

    // The returned pointer lets a test read the mask after accept has written it.
    ZStock* Add(const std::string& name, std::int32_t mask)
    {
        ZStock* stock = NewStock(name);
        stock->categoryMask = mask;
        doc.AddStock(stock);
        return stock;
    }

    // A control of the category page (the stock page numbers its buttons alike).
    template <class W>
    static W* Find(ZCatWiz& wizard, unsigned id)
    {
        // Searching from the wizard itself, 1311 could give the join button instead of the add
        // button.
        W* widget = wizard.findChild<QWidget*>("page_305")->findChild<W*>(QStringLiteral("ctl_%1").arg(id));
        EXPECT_TRUE(widget) << id;
        return widget;
    }
    static QStringList Items(const QListWidget* list)
    {
        QStringList items;
        for (int row = 0; row < list->count(); ++row)
            items.append(list->item(row)->text());
        return items;
    }
    static void Select(QListWidget* list, const QString& text)
    {
        // The text must be a row of the list: first() may not be called on an empty result.
        list->findItems(text, Qt::MatchExactly).first()->setSelected(true);
    }

    CQuorinDocUi doc;
};

TEST_F(CategoryWizard, NamesAreAddedChangedAndDeletedOnCopies)
{
    // Aex is in slots 0 and 1, so deleting one category and renaming the other shows which bit
    // goes and which stays.
    ZStock* aex = Add("Aex", 0b11);
    doc.categories[0] = "Banken";
    doc.categories[1] = "Olie";
    ZCatWiz wizard(&doc, nullptr);
    wizard.show();
    auto* list = Find<QListWidget>(wizard, 1583);
    auto* name = Find<QLineEdit>(wizard, 1584);
    auto* add = Find<QPushButton>(wizard, 1311);
    auto* change = Find<QPushButton>(wizard, 1313);
    EXPECT_EQ(Items(list), (QStringList{"Banken", "Olie"}));

    name->setText("Olie");
    EXPECT_FALSE(add->isEnabled());
    Select(list, "Olie");
    EXPECT_FALSE(change->isEnabled()) << "an existing name";
    EXPECT_EQ(Items(Find<QListWidget>(wizard, 1585)), QStringList{"Aex"});

    name->setText("Energie");
    ASSERT_TRUE(change->isEnabled());
    wizard.OnChange();  // the stocks keep their bit
    Select(list, "Banken");
    wizard.OnDelete();
    name->setText("Tech");
    wizard.OnAdd();  // into the freed slot 0, without stocks
    EXPECT_EQ(wizard.Categories()[0], "Tech");
    EXPECT_EQ(wizard.Categories()[1], "Energie");
    EXPECT_EQ(doc.categories[0], "Banken") << "nothing written before Finish";

    wizard.ShowPage(1);
    wizard.accept();
    EXPECT_EQ(doc.categories[0], "Tech");
    EXPECT_EQ(doc.categories[1], "Energie");
    // Bit 0 went with Banken and did not return with Tech, while bit 1 survived the change from
    // Olie to Energie.
    EXPECT_EQ(aex->categoryMask, 0b10);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(CategoryWizard, AddIsRefusedWhenAllSlotsAreTaken)
{
    for (int n = 0; n < 32; ++n)
        doc.categories[std::size_t(n)] = "C" + std::to_string(n);
    ZCatWiz wizard(&doc, nullptr);
    wizard.show();
    Find<QLineEdit>(wizard, 1584)->setText("New");
    EXPECT_FALSE(Find<QPushButton>(wizard, 1311)->isEnabled());
    MessageCapture messages;
    // Called directly, past the disabled button, to reach the handler's own check for a free slot.
    wizard.OnAdd();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Er kunnen maximaal 32 categorieën onderhouden worden."});
}

TEST_F(CategoryWizard, StocksJoinAndLeaveTheChosenCategory)
{
    ZStock* aex = Add("Aex", 0b1);
    ZStock* kpn = Add("Kpn", 0);
    ZStock* shell = Add("Shell", 0);
    doc.categories[0] = "Index";
    // Slot 3 is row 1 in the box, so the mask 0b1000 at the end proves that the bit follows the
    // slot and not the row.
    doc.categories[3] = "Telecom";
    ZCatWiz wizard(&doc, nullptr);
    wizard.show();
    wizard.ShowPage(1);
    auto* choice = wizard.findChild<QComboBox*>("ctl_1586");
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->currentText(), "Index");
    auto* members = wizard.findChild<QListWidget*>("ctl_1587");
    auto* others = wizard.findChild<QListWidget*>("ctl_1588");
    EXPECT_EQ(Items(members), QStringList{"Aex"});
    EXPECT_EQ(Items(others), (QStringList{"Kpn", "Shell"}));

    // The new choice refills both lists, and all three stocks are now outside the category.
    choice->setCurrentText("Telecom");
    Select(others, "Kpn");
    Select(others, "Shell");
    wizard.OnAddToCategory();
    EXPECT_EQ(Items(members), (QStringList{"Kpn", "Shell"}));
    Select(members, "Shell");
    wizard.OnRemoveFromCategory();
    EXPECT_EQ(Items(members), QStringList{"Kpn"});

    // Back and forward again shows every stock once.
    wizard.ShowPage(0);
    wizard.ShowPage(1);
    EXPECT_EQ(members->count() + others->count(), 3);

    wizard.accept();
    EXPECT_EQ(aex->categoryMask, 0b1);
    EXPECT_EQ(kpn->categoryMask, 0b1000);
    EXPECT_EQ(shell->categoryMask, 0);
}

TEST_F(CategoryWizard, CancelWritesNothing)
{
    ZStock* aex = Add("Aex", 0b1);
    doc.categories[0] = "Index";
    ZCatWiz wizard(&doc, nullptr);
    wizard.show();
    Select(wizard.findChild<QListWidget*>("ctl_1583"), "Index");
    // Clears the name and bit 0 in the copies only; after reject the document must still have
    // both.
    wizard.OnDelete();
    wizard.reject();
    EXPECT_EQ(doc.categories[0], "Index");
    EXPECT_EQ(aex->categoryMask, 0b1);
    EXPECT_FALSE(doc.IsModified());
}

}  // namespace

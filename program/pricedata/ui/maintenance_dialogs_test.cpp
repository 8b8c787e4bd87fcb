/*
 * Drives the margin and navigation order dialogs without running them modally: a test fills a
 * document, constructs a dialog on it, changes its controls and calls accept() or reject() itself.
 * Controls are found by object name, "ctl_" plus the control number, and results are read back
 * from the document and from captured message texts. The suite setup must come first, because
 * prices are dated from the calendar's today and the expected Dutch texts come from the resource
 * module. The last test checks instead that installing the dialogs enables their menu commands.
 */
#include "maintenance_dialogs.h"
#include "margin_dialog.h"
#include "order_dialog.h"
#include "price_doc_commands.h"

#include "flex_grid.h"
#include "message_box.h"
#include "program_resources.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QListWidget>

namespace {

class MaintenanceDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ZCalendar::Init();
        SetResourceModule(&BuiltInResources());
    }

    // The negative default for daysOld leaves the stock without any price; 0 gives it a close of
    // today. The returned pointer lets a test check the stock after the dialog has stored.
    ZStock* Add(const std::string& name, bool hasOptions = false, int daysOld = -1, int margin = 50)
    {
        ZStock* stock = NewStock(name);
        stock->hasOptions = hasOptions ? 1 : 0;
        stock->marginPercent = margin;
        if (daysOld >= 0)
            stock->SetPrice(ZCalendar::Today().GetDayNumber() - unsigned(daysOld), 1000);
        doc.AddStock(stock);
        return stock;
    }

    static std::vector<std::string> Items(const QListWidget* list)
    {
        std::vector<std::string> items;
        for (int row = 0; row < list->count(); ++row)
            items.push_back(list->item(row)->text().toStdString());
        return items;
    }

    static std::vector<std::string> GridRows(const CvsFlexGrid* grid)
    {
        std::vector<std::string> rows;
        // Row 0 holds the column titles, so the data starts at row 1.
        for (int row = 1; row < grid->GetRows(); ++row)
            rows.push_back(grid->GetTextMatrix(row, 0) + "=" + grid->GetTextMatrix(row, 1));
        return rows;
    }

    CQuorinDocUi doc;
};

TEST_F(MaintenanceDialogs, MarginListsOptionStocksWithARecentClose)
{
    // The ages sit on both sides of the limit: a close of 10 days ago still counts, one of 11 days
    // ago does not. The other two stocks each miss one condition, having no options or no price.
    Add("Aex", true, 10, 30);
    Add("Old", true, 11);
    Add("NoOptions", false, 0);
    Add("NoPrices", true);
    ZDlgMargin dialog(&doc, nullptr);
    const auto* grid = dialog.findChild<CvsFlexGrid*>("ctl_1707");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->GetTextMatrix(0, 0), "Fonds");
    EXPECT_EQ(GridRows(grid), std::vector<std::string>{"Aex=30"});
}

TEST_F(MaintenanceDialogs, MarginOkStoresPercentagesFromOneToHundredOnly)
{
    ZStock* aex = Add("Aex", true, 0, 30);
    ZStock* kpn = Add("Kpn", true, 0, 40);
    ZStock* shell = Add("Shell", true, 0, 50);
    {
        // OK on an untouched grid must leave the document unmodified, since accept() compares with
        // the stored percentage first.
        ZDlgMargin unchanged(&doc, nullptr);
        unchanged.accept();
        EXPECT_FALSE(doc.IsModified());
    }
    // A stored value of 40 doubles as the mark of a refused text, so an accepted case must not use
    // 40 itself.
    const struct {
        const char* text;
        int stored;
    } cases[] = {{"1", 1}, {"100", 100}, {" 25 ", 25}, {"0", 40}, {"101", 40}, {"-5", 40}, {"25.9", 40}, {"", 40}, {"ab", 40}};
    for (const auto& c : cases) {
        // The percentages are put back before the dialog is built, because its constructor copies
        // them into the grid.
        aex->marginPercent = 30;
        kpn->marginPercent = 40;
        MessageCapture messages;
        ZDlgMargin dialog(&doc, nullptr);
        auto* grid = dialog.findChild<CvsFlexGrid*>("ctl_1707");
        // Kpn's row gets the tested text while Aex's row gets a valid 31, which shows that a
        // refusal in one row does not hold back the others.
        grid->SetTextMatrix(2, 1, c.text);
        grid->SetTextMatrix(1, 1, "31");
        dialog.accept();
        EXPECT_EQ(aex->marginPercent, 31) << c.text;
        EXPECT_EQ(kpn->marginPercent, c.stored) << c.text;
        EXPECT_EQ(shell->marginPercent, 50);
        EXPECT_EQ(messages.texts().size(), c.stored == 40 ? 1u : 0u) << c.text;
        if (c.stored == 40) {
            EXPECT_EQ(messages.texts()[0], "Margin van Kpn moet tussen 1 en 100 liggen.");
        }
    }
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(MaintenanceDialogs, MarginCancelStoresNothing)
{
    ZStock* aex = Add("Aex", true, 0, 30);
    ZDlgMargin dialog(&doc, nullptr);
    dialog.findChild<CvsFlexGrid*>("ctl_1707")->SetTextMatrix(1, 1, "60");
    dialog.reject();
    EXPECT_EQ(aex->marginPercent, 30);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(MaintenanceDialogs, OrderMovesSortsAndSaves)
{
    for (const char* name : {"ABC", "ALFA", "Aegon", "BETA", "abn"})
        Add(name);
    // "Gone" names no stock in the document; the dialog is expected to keep it in the order.
    doc.navigationOrder = {"Aegon", "Gone", "abn", "ABC"};
    ZTTOrder dialog(&doc, nullptr);
    auto* order = dialog.findChild<QListWidget*>("ctl_1173");
    auto* others = dialog.findChild<QListWidget*>("ctl_1174");
    ASSERT_TRUE(order && others);
    EXPECT_EQ(Items(order), (std::vector<std::string>{"Aegon", "Gone", "abn", "ABC"}));
    EXPECT_EQ(Items(others), (std::vector<std::string>{"ALFA", "BETA"}));

    MessageCapture messages;
    dialog.OnToLeft();
    dialog.OnToRight();
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Selecteer eerst een fonds in de rechterlijst",
                                                          "Selecteer eerst een fonds in de linkerlijst"}));

    // With both rows selected, they are expected to arrive in reverse: BETA before ALFA.
    others->item(0)->setSelected(true);
    others->item(1)->setSelected(true);
    dialog.OnToLeft();
    EXPECT_EQ(Items(order), (std::vector<std::string>{"Aegon", "Gone", "abn", "ABC", "BETA", "ALFA"}));
    EXPECT_EQ(others->count(), 0);

    dialog.OnSortLeft();
    // The expected order ignores case. Sorting by character code would put ALFA before Aegon and
    // abn at the very end.
    EXPECT_EQ(Items(order), (std::vector<std::string>{"ABC", "abn", "Aegon", "ALFA", "BETA", "Gone"}));

    order->setCurrentRow(1);
    dialog.OnToRight();
    EXPECT_EQ(Items(others), std::vector<std::string>{"abn"});

    dialog.accept();
    EXPECT_EQ(doc.navigationOrder, (std::vector<std::string>{"ABC", "Aegon", "ALFA", "BETA", "Gone"}));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(MaintenanceDialogs, OrderAllToRightEmptiesTheOrderAndCancelKeepsIt)
{
    Add("Aex");
    doc.navigationOrder = {"Aex"};
    {
        // The cancelled dialog has its own scope, so the second one is built afresh from the
        // unchanged order.
        ZTTOrder dialog(&doc, nullptr);
        dialog.OnAllToRight();
        dialog.reject();
    }
    EXPECT_EQ(doc.navigationOrder, std::vector<std::string>{"Aex"});
    ZTTOrder dialog(&doc, nullptr);
    dialog.OnAllToRight();
    EXPECT_EQ(Items(dialog.findChild<QListWidget*>("ctl_1174")), std::vector<std::string>{"Aex"});
    dialog.accept();
    EXPECT_TRUE(doc.navigationOrder.empty());
}

TEST_F(MaintenanceDialogs, InstalledDialogsEnableTheirCommands)
{
    Add("Aex");
    auto enabled = [this](unsigned id) {
        CCmdUI ui(id);
        RouteUpdateUI(doc, ui);
        return ui.IsEnabled();
    };
    using C = CQuorinDocUi;
    EXPECT_FALSE(enabled(C::kNavigationOrder));
    InstallMaintenanceDialogs(true);
    EXPECT_TRUE(enabled(C::kNavigationOrder));
    EXPECT_TRUE(enabled(C::kMargins));
    // The installation is not tied to this test's document, so it is switched off again before the
    // test ends.
    InstallMaintenanceDialogs(false);
    EXPECT_FALSE(enabled(C::kMargins));
}

}  // namespace

/*
 * Drives the stock sheet without showing it: most tests build a sheet on a slot, set its widgets
 * by control id, and call its methods directly. Messages and questions are caught by
 * MessageCapture, which also supplies the answer to a question, and their texts are compared with
 * the built-in Dutch resources. The last two tests go through the document's commands instead and
 * act on the dialog from a ZDialogDriver callback. ShowPage matters throughout, since the sheet
 * stores options and dividends only from pages that were opened.
 */
#include "stock_sheet.h"
#include "maintenance_dialogs.h"
#include "price_doc_commands.h"

#include "message_box.h"
#include "program_resources.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

namespace fs = std::filesystem;

// googletest builds a new fixture for each test, so each one starts with its own document.
class StockSheet : public ::testing::Test {
protected:
    // Runs once before the first test. The resources have to be set before any sheet is built,
    // since its titles and labels are read from them.
    static void SetUpTestSuite()
    {
        ZCalendar::Init();
        SetResourceModule(&BuiltInResources());
    }

    // The name is put into navigationOrder by hand because AddStock leaves that list alone, as
    // DELTA shows in the rename test below.
    ZStock* Add(const std::string& name)
    {
        ZStock* stock = NewStock(name);
        doc.AddStock(stock);
        doc.navigationOrder.push_back(name);
        return stock;
    }

    template <class W>
    static W* Find(ZSetStock& sheet, unsigned id)
    {
        // Widgets are found by object name, for instance ctl_1677 for the name field. ASSERT works
        // only in functions returning void, so a missing widget is reported with its id through
        // EXPECT.
        W* widget = sheet.findChild<W*>(QStringLiteral("ctl_%1").arg(id));
        EXPECT_TRUE(widget) << id;
        return widget;
    }
    static void SetText(ZSetStock& sheet, unsigned id, const char* text) { Find<QLineEdit>(sheet, id)->setText(text); }
    // Changing the tab emits currentChanged, so the sheet runs its page check and marks the page
    // as opened, just as a click would.
    static void ShowPage(ZSetStock& sheet, int page) { sheet.findChild<QTabWidget*>()->setCurrentIndex(page); }

    CQuorinDocUi doc;
};

// Three refusals leave the slot empty; the fourth attempt creates the stock, and running again
// edits that same one.
TEST_F(StockSheet, NewStockNeedsAFreeNameAndGetsDefaults)
{
    Add("Aex");
    ZStock* stock = nullptr;
    ZSetStock sheet(&stock, &doc, nullptr);
    EXPECT_EQ(sheet.windowTitle(), "Nieuw fonds");
    // The sheet is never shown, so isVisible would be false for any widget. isVisibleTo tells
    // whether the button would appear along with the sheet.
    EXPECT_FALSE(Find<QPushButton>(sheet, 1682)->isVisibleTo(&sheet));
    MessageCapture messages;
    EXPECT_EQ(sheet.ValidateAndApply(), 1);
    SetText(sheet, 1677, "Aex");
    EXPECT_EQ(sheet.ValidateAndApply(), 1);
    SetText(sheet, 1677, "A|b");
    EXPECT_EQ(sheet.ValidateAndApply(), 1);
    // One message for each refused run, in order: no name, a name already taken, a name with the
    // separator in it.
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Fondsnaam is verplicht", "Naamswijziging is niet toegestaan.",
                                                          "Het teken | is niet toegestaan in een naam"}));
    EXPECT_EQ(stock, nullptr);

    SetText(sheet, 1677, "Kpn");
    SetText(sheet, 1684, "a,,b,");
    SetText(sheet, 1678, "KPN");
    ASSERT_EQ(sheet.ValidateAndApply(), 0);
    ASSERT_TRUE(stock);
    // The sheet creates the stock but does not add it to the document, so the test has to own it.
    std::unique_ptr<ZStock> owned(stock);
    EXPECT_EQ(stock->name, "Kpn");
    EXPECT_EQ(stock->importNames, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(stock->abbreviations, std::vector<std::string>{"KPN"});
    EXPECT_EQ(stock->hasOptions, 0);
    // The options page would suggest 3 and 6 here, but it was never opened, so zeros are stored.
    EXPECT_EQ(stock->secondTerms[0], 0);
    EXPECT_EQ(stock->secondTerms[1], 0);
    EXPECT_EQ(stock->startMonth, 1);
    EXPECT_EQ(stock->strikeStep, 250);
    EXPECT_EQ(stock->marginPercent, 50);
    // A second run edits the stock it created.
    EXPECT_EQ(sheet.ValidateAndApply(), 0);
    EXPECT_EQ(stock, owned.get());
}

// Tries both ends of each range and the first value beyond: 0..12 for terms, 1..5000 for the
// strike step, 1..100 for the margin.
TEST_F(StockSheet, OptionsPageChecksItsRanges)
{
    ZStock* aex = Add("Aex");
    aex->hasOptions = 1;
    const struct {
        unsigned field;
        const char* text;
        bool accepted;
    } cases[] = {{1690, "0", true},     {1695, "12", true},    {1693, "13", false}, {1691, "-1", false},
                 {1697, "1", true},     {1697, "5000", true},  {1697, "0", false},  {1697, "5001", false},
                 {1698, "1", true},     {1698, "100", true},   {1698, "0", false},  {1698, "101", false}};
    for (const auto& c : cases) {
        ZStock* slot = aex;
        // Each case gets a new sheet but the same stock, so accepted values pile up and a refused
        // one is gone with its sheet.
        ZSetStock sheet(&slot, &doc, nullptr);
        ShowPage(sheet, 1);
        SetText(sheet, c.field, c.text);
        MessageCapture messages;
        EXPECT_EQ(sheet.OptionsPageValid(false), c.accepted) << c.field << " " << c.text;
        EXPECT_EQ(messages.texts().empty(), c.accepted);
        EXPECT_EQ(sheet.ValidateAndApply(), c.accepted ? 0 : 1) << c.field << " " << c.text;
    }
    // The refused 0 and 101 came after the accepted 100, so finding 100 shows that a refusal wrote
    // nothing. The same holds for 5000 below.
    EXPECT_EQ(aex->marginPercent, 100);
    EXPECT_EQ(aex->strikeStep, 5000);
}

// Month 7 is shown as list index 6, "Juli", and goes back as 6 + 1.
TEST_F(StockSheet, StartMonthAboveMarchSurvivesAnOk)
{
    ZStock* aex = Add("Aex");
    aex->hasOptions = 1;
    aex->startMonth = 7;
    ZStock* slot = aex;
    ZSetStock sheet(&slot, &doc, nullptr);
    ShowPage(sheet, 1);
    EXPECT_EQ(Find<QComboBox>(sheet, 1696)->count(), 12);
    EXPECT_EQ(Find<QComboBox>(sheet, 1696)->currentText(), "Juli");
    ASSERT_EQ(sheet.ValidateAndApply(), 0);
    EXPECT_EQ(aex->startMonth, 7);
    EXPECT_TRUE(sheet.OptionsSeen());
}

// Walks through the import rules in order: no type chosen, type 0 without a page, type 3 without a
// page, type 3 with one. Only the first and third are refused, which gives the two messages.
TEST_F(StockSheet, AutomaticImportNeedsLoadTypeAndTeletextPage)
{
    ZStock* aex = Add("Aex");
    ZStock* slot = aex;
    ZSetStock sheet(&slot, &doc, nullptr);
    Find<QCheckBox>(sheet, 1685)->setChecked(true);
    MessageCapture messages;
    EXPECT_EQ(sheet.ValidateAndApply(), 1);
    Find<QComboBox>(sheet, 1686)->setCurrentIndex(0);
    // Type 0 needs no page, so its field stays hidden and the next run passes with it empty.
    EXPECT_FALSE(Find<QLineEdit>(sheet, 1688)->isVisibleTo(&sheet));
    EXPECT_EQ(sheet.ValidateAndApply(), 0);
    Find<QComboBox>(sheet, 1686)->setCurrentIndex(3);
    EXPECT_TRUE(Find<QLineEdit>(sheet, 1688)->isVisibleTo(&sheet));
    EXPECT_EQ(sheet.ValidateAndApply(), 1);
    SetText(sheet, 1688, "702");
    EXPECT_EQ(sheet.ValidateAndApply(), 0);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"laadtype is verplicht", "Teletekstpagina is verplicht"}));
    EXPECT_EQ(aex->autoImport, 1);
    EXPECT_EQ(aex->loadType, 3);
    EXPECT_EQ(aex->teletextPage, 702);
}

// Follows amounts from stored cents to list text and back, with refused input and a replaced line
// on the way.
TEST_F(StockSheet, DividendPageAddsReplacesAndStoresCents)
{
    ZStock* aex = Add("Aex");
    aex->dividends->Add(ZDate().Set(2006, 5, 1, false), 80);
    ZStock* slot = aex;
    ZSetStock sheet(&slot, &doc, nullptr);
    ShowPage(sheet, 2);
    auto* list = Find<QListWidget>(sheet, 1701);
    ASSERT_EQ(list->count(), 1);
    // The amount is padded to six places, so 0.80 has two spaces in front besides the one after
    // the colon.
    EXPECT_EQ(list->item(0)->text(), "20060501:   0.80");

    MessageCapture messages;
    const struct {
        // A day that does not exist, a date one digit short, an amount of zero and one that is no
        // number.
        const char* date;
        const char* amount;
    } refused[] = {{"20070230", "1"}, {"2007031", "1"}, {"20070315", "0"}, {"20070315", "x"}};
    for (const auto& c : refused) {
        SetText(sheet, 1703, c.date);
        SetText(sheet, 1704, c.amount);
        sheet.OnAddDividend();
    }
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"Ongeldige datum", "Ongeldige datum", "Ongeldige waarde", "Ongeldige waarde"}));
    SetText(sheet, 1703, "20070315");
    SetText(sheet, 1704, "2");
    sheet.OnAddDividend();
    // The date field still holds 20070315, so this replaces the line with 2.00 and the count stays
    // at two. A decimal comma is accepted.
    SetText(sheet, 1704, "1,25");
    sheet.OnAddDividend();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "20070315:   1.25");
    ASSERT_EQ(sheet.ValidateAndApply(), 0);
    ASSERT_EQ(aex->dividends->GetCount(), 2);
    EXPECT_EQ(aex->dividends->GetDate(1), ZDate().Set(2007, 3, 15, false));
    // 1.25 * 100 + 0.5 is 125.5, which is cut to 125.
    EXPECT_EQ(aex->dividends->GetValue(1), 125);

    SetText(sheet, 1703, "20060501");
    // Both fields must match a line once formatted: 0.8 becomes 0.80 and finds the 2006 entry.
    // Only the list shrinks, as nothing is stored after this.
    SetText(sheet, 1704, "0.8");
    sheet.OnRemoveDividend();
    EXPECT_EQ(list->count(), 1);
}

// Covers the three outcomes of a changed name: agreed but already taken, declined, and agreed and
// carried out.
TEST_F(StockSheet, RenameAsksAndGoesThroughTheRenameTable)
{
    ZStock* aex = Add("Aex");
    Add("Kpn");
    ZStock* slot = aex;
    ZSetStock sheet(&slot, &doc, nullptr);
    EXPECT_EQ(sheet.windowTitle(), "Wijzig fonds");
    SetText(sheet, 1677, "Kpn");
    MessageCapture messages(1);
    EXPECT_EQ(sheet.ValidateAndApply(), 1);
    // The question is captured too, so the refusal is the last text and not the only one.
    EXPECT_EQ(messages.texts().back(), "Naamswijziging is niet toegestaan.");
    SetText(sheet, 1677, "Aex Index");
    messages.setAnswer(0);
    EXPECT_EQ(sheet.ValidateAndApply(), 1);
    EXPECT_EQ(aex->name, "Aex");
    messages.setAnswer(1);
    EXPECT_EQ(sheet.ValidateAndApply(), 0);
    EXPECT_EQ(aex->name, "Aex Index");
    std::string renamed;
    // The document remembers the change, so the old name leads to the new one.
    EXPECT_TRUE(doc.FindRename("Aex", &renamed));
    EXPECT_EQ(renamed, "Aex Index");
}

// The names of the stock list in list order, then the navigation order.
std::vector<std::string> StockNames(const CQuorinDoc& document)
{
    std::vector<std::string> names;
    ZListIter<ZStock> it(document.stocks.get());
    for (ZStock* stock = it.First(); stock; stock = it.Next())
        names.push_back(stock->name);
    // The bar marks where the list ends and the navigation order begins, so one comparison covers
    // both.
    names.push_back("|");
    names.insert(names.end(), document.navigationOrder.begin(), document.navigationOrder.end());
    return names;
}

TEST_F(StockSheet, ARenamedStockTakesItsNamePlaceEverywhere)
{
    ZStock* alfa = Add("ALFA");
    Add("BETA");
    Add("GAMMA");
    // Deliberately not in name order, so a mix-up between the two orders would show.
    doc.navigationOrder = {"GAMMA", "ALFA", "BETA"};
    alfa->categoryMask = 0b10;
    alfa->SetPriceAt(ZDate().Set(2004, 3, 8, false), 1234);
    const fs::path path = quorin::testing::makeTempDir("rename") / "koersen.qrd";
    ASSERT_TRUE(doc.OnSaveDocument(path.string()));
    doc.SetPathName(path.string(), false);
    doc.SelectStock("ALFA");

    // The slot is the document's own current stock, so the StepStock call further on also changes
    // what this sheet points to.
    ZSetStock sheet(&doc.currentStock, &doc, nullptr);
    SetText(sheet, 1677, "ZETA");
    MessageCapture yes(1);
    ASSERT_EQ(sheet.ValidateAndApply(), 0);

    // In the stock list ZETA moves to the end, because that list is in name order. In the
    // navigation order it takes over the second place that ALFA had.
    const std::vector<std::string> expected{"BETA", "GAMMA", "ZETA", "|", "GAMMA", "ZETA", "BETA"};
    EXPECT_EQ(StockNames(doc), expected);
    EXPECT_EQ(doc.FindStock("ZETA"), alfa);
    EXPECT_EQ(doc.FindStock("ALFA"), nullptr);
    EXPECT_EQ(doc.currentStock, alfa);
    EXPECT_EQ(doc.GetTitle(), "koersen (ZETA)");
    // Stepping goes on from the renamed stock's place in the navigation order.
    doc.StepStock(1);
    EXPECT_EQ(doc.currentStock->name, "BETA");
    // A stock added after the rename still lands in name order.
    doc.AddStock(NewStock("DELTA"));
    EXPECT_EQ(StockNames(doc).at(1), "DELTA");
    EXPECT_EQ(StockNames(doc).at(3), "ZETA");

    // Saving and opening again shows that mask and price are found under the new name. DELTA is in
    // the list only, since nobody put it into navigationOrder.
    ASSERT_TRUE(doc.OnSaveDocument(path.string()));
    CQuorinDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path.string()));
    EXPECT_EQ(StockNames(reopened),
              (std::vector<std::string>{"BETA", "DELTA", "GAMMA", "ZETA", "|", "GAMMA", "ZETA", "BETA"}));
    const ZStock* zeta = reopened.FindStock("ZETA");
    ASSERT_TRUE(zeta);
    EXPECT_EQ(zeta->categoryMask, 0b10);
    EXPECT_EQ(zeta->prices->GetValueAt(ZDate().Set(2004, 3, 8, false)), 1234);
}

// The abbreviation must end up at Aex although the slot points to Kpn afterwards, which holds only
// if storing comes before stepping.
TEST_F(StockSheet, NavigationStoresStepsAndEnds)
{
    ZStock* aex = Add("Aex");
    ZStock* kpn = Add("Kpn");
    doc.currentStock = aex;
    ZSetStock sheet(&doc.currentStock, &doc, nullptr);
    SetText(sheet, 1678, "AEX");
    sheet.Navigate(1);
    EXPECT_EQ(aex->abbreviations, std::vector<std::string>{"AEX"});
    EXPECT_EQ(doc.currentStock, kpn);
    EXPECT_EQ(sheet.ModalResult(), ZSetStock::kNavigated);
}

TEST_F(StockSheet, NewStockCommandAddsTheStockAndCancelAddsNone)
{
    ASSERT_TRUE(doc.OnNewDocument());
    {
        // The braces end this driver before the next one is set up, so that it cannot cancel the
        // second dialog.
        ZDialogDriver cancel([](ZDialog& dialog) { dialog.reject(); });
        RouteCommand(doc, CQuorinDocUi::kNewStock);
    }
    EXPECT_EQ(doc.GetStockCount(), 0);
    // Gives the order an entry beforehand, so the check can tell that the new name is added at the
    // end.
    doc.navigationOrder = {"Aex"};
    // The name, not the widget: the dialog and its fields are gone when it is checked.
    QString focused;
    ZDialogDriver fill([&focused](ZDialog& dialog) {
        // focusWidget reports a widget only within the active window, so the dialog is made active
        // before asking.
        QApplication::setActiveWindow(&dialog);
        if (const QWidget* widget = QApplication::focusWidget())
            focused = widget->objectName();
        dialog.findChild<QLineEdit*>("ctl_1677")->setText("Kpn");
        dialog.accept();
    });
    RouteCommand(doc, CQuorinDocUi::kNewStock);
    ASSERT_TRUE(doc.FindStock("Kpn"));
    EXPECT_EQ(doc.navigationOrder, (std::vector<std::string>{"Aex", "Kpn"})) << "Next reaches the new stock";
    EXPECT_EQ(focused, "ctl_1677") << "typing starts in the name";
    EXPECT_EQ(doc.currentStock, doc.FindStock("Kpn"));
    EXPECT_TRUE(doc.IsModified());
}

// Goes through the edit command to the dialog and back: the field set in the callback must reach
// the current stock and mark the document as modified.
TEST_F(StockSheet, EditCommandOpensTheSheetOnTheCurrentStock)
{
    doc.currentStock = Add("Aex");
    InstallMaintenanceDialogs(true);
    ZDialogDriver edit([](ZDialog& dialog) {
        dialog.findChild<QLineEdit*>("ctl_1684")->setText("AEX-INDEX");
        dialog.accept();
    });
    RouteCommand(doc, CQuorinDocUi::kEditStock);
    // Switched off again right after the command, so the dialogs do not stay installed for other
    // tests.
    InstallMaintenanceDialogs(false);
    EXPECT_EQ(doc.currentStock->importNames, std::vector<std::string>{"AEX-INDEX"});
    EXPECT_TRUE(doc.IsModified());
}

}  // namespace

/*
 * Drives the price file's entry dialogs and checks what they leave in the document. Before each
 * test the same small file is loaded and dumped as text; Edits() later saves the document, reads
 * it back and lists the lines that differ, so a test sees what would reach the disk. Dialogs that
 * open inside a call are answered by a ZDialogDriver and message boxes by a MessageCapture, and
 * both must be in place before that call. Amounts in the dumps are in cents.
 */
#include "dividend_dialog.h"
#include "expiration_days.h"
#include "maintenance_dialogs.h"
#include "manual_entry.h"
#include "option_labels.h"
#include "option_series_dialog.h"
#include "price_doc_commands.h"

#include "com_runtime.h"
#include "flex_grid.h"
#include "graph_wnd.h"
#include "message_box.h"
#include "price_file_fixture.h"
#include "program_resources.h"
#include "quorin_doc_host.h"
#include "recording_chart.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

ZDate Date(int year, int month, int day)
{
    return ZDate().Set(year, month, day, false);
}

// What a price file holds, one fact a line, read back from the saved bytes.
std::vector<std::string> Dump(CQuorinDoc& doc)
{
    // Read back through a fresh document, so an edit that saving would lose shows up as no change
    // at all.
    CQuorinDoc saved;
    price_fixture::Load(saved, price_fixture::Save(doc));
    std::vector<std::string> lines;
    // The table is flat, twelve days a year with January first. A table that stops within a year
    // gives a shorter last line: 30 entries make three lines, the third with six days.
    for (std::size_t year = 0; year * 12 < saved.expirationDays.size(); ++year) {
        std::string line = "expiry " + std::to_string(ZDate::kFirstYear + int(year)) + ":";
        for (std::size_t i = year * 12; i < std::min(saved.expirationDays.size(), year * 12 + 12); ++i)
            line += " " + std::to_string(saved.expirationDays[i]);
        lines.push_back(line);
    }
    for (const std::string& name : saved.navigationOrder)
        lines.push_back("order " + name);
    for (const std::string& name : saved.categories)
        lines.push_back("category " + name);
    ZListIter<ZStock> stocks(saved.stocks.get());
    for (const ZStock* stock = stocks.First(); stock; stock = stocks.Next()) {
        const std::string prefix = "stock " + stock->name + " ";
        lines.push_back(prefix + "margin " + std::to_string(stock->marginPercent));
        // IsEmpty() stands in the loop condition because an empty series has no first and last day
        // to walk between. Days with a negative value give no line.
        for (unsigned day = stock->prices->GetFirstDay(); !stock->prices->IsEmpty() && day <= stock->prices->GetLastDay(); ++day) {
            if (stock->prices->GetValue(day) >= 0)
                lines.push_back(prefix + "close " + ZCalendar::GetDate(int(day))->Format() + "=" +
                                std::to_string(stock->prices->GetValue(day)));
        }
        for (int i = 0; i < stock->dividends->GetCount(); ++i)
            lines.push_back(prefix + "dividend " + stock->dividends->GetDate(unsigned(i)).Format() + "=" +
                            std::to_string(stock->dividends->GetValue(unsigned(i))));
        // A series gives one line for itself and one for each price. Deleting the fixture's March
        // call therefore shows as two lines, "stock AEX call 20100301 30000" and the same text
        // followed by " 20100309=450".
        for (const auto& [list, kind] : {std::pair{stock->calls.get(), "call "}, std::pair{stock->puts.get(), "put "}}) {
            ZListIter<ZOptionSeries> it(list);
            for (const ZOptionSeries* series = it.First(); series; series = it.Next()) {
                const std::string name = prefix + kind + series->expiry.Format() + " " + std::to_string(series->strike);
                lines.push_back(name);
                const ZDaySeries& prices = series->prices;
                for (unsigned day = prices.GetFirstDay(); !prices.IsEmpty() && day <= prices.GetLastDay(); ++day) {
                    if (prices.GetValue(day) >= 0)
                        lines.push_back(name + " " + ZCalendar::GetDate(int(day))->Format() + "=" +
                                        std::to_string(prices.GetValue(day)));
                }
            }
        }
    }
    return lines;
}

// The lines that went ("- ") and came ("+ ") between two dumps.
std::vector<std::string> Changes(std::vector<std::string> before, std::vector<std::string> after)
{
    // set_difference needs both sides sorted; the arguments are copies, so the caller's dumps keep
    // their order. Lines that merely change places make no difference, and of two equal lines that
    // become one, a single "- " line is reported.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    std::vector<std::string> gone, came, changes;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(came));
    // Lines that went come first, then those that came, each group in sorted order. Expected lists
    // in the tests must follow that order.
    for (const std::string& line : gone)
        changes.push_back("- " + line);
    for (const std::string& line : came)
        changes.push_back("+ " + line);
    return changes;
}

// A small price file: two stocks, AEX with a close, dividends and options, the
// expiration days of 2009 and 2010.
std::vector<std::uint8_t> FixtureFile()
{
    price_fixture::FileWriter file(11);
    std::vector<std::int16_t> days;
    // Fills the table up to but not including January 2011, so December 2010 is its last entry.
    // The expiration day tests count on 2011 being the first year not covered.
    ExtendExpirationDays(&days, ExpirationIndex(2011, 1));
    file.Header(days, {"AEX", "KPN"});
    file.Tariffs({}, "");
    file.Categories({"Index"});
    price_fixture::Stock aex;
    aex.name = "AEX";
    aex.hasOptions = 1;
    aex.prices = {{Date(2010, 3, 9), 30000}};
    aex.dividends = {{Date(2010, 4, 20), 55}};
    // In cents: strike 30000 with price 450 shows as 300.00 and 4.50. February has expired by the
    // working dates in March, March has a price and June has none; the only put shares March's
    // expiry and strike, so one series exists on both sides.
    aex.calls = {{Date(2010, 2, 1), 29000, {}}, {Date(2010, 3, 1), 30000, {{Date(2010, 3, 9), 450}}},
                 {Date(2010, 6, 1), 30000, {}}};
    aex.puts = {{Date(2010, 3, 1), 30000, {}}};
    file.Record(aex);
    price_fixture::Stock kpn;
    kpn.name = "KPN";
    kpn.dividends = {{Date(2009, 8, 3), 40}};
    file.Record(kpn);
    file.EmptyName();
    return file.Bytes();
}

// Gives each test a freshly loaded document with AEX as current stock, and the means to find
// controls and to list what changed.
class PriceEntryDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ZCalendar::Init();
        SetResourceModule(&BuiltInResources());
        std::string error;
        // Registered once for the suite, before the first test builds a dialog with a chart in it.
        ASSERT_EQ(RegisterServerLibrary(quorin::testing::binDir() / "libChartserv.so", &error), S_OK) << error;
    }

    void SetUp() override
    {
        price_fixture::Load(doc, FixtureFile());
        // Cleared after loading, so that IsModified() later speaks of the test's own actions.
        doc.SetModifiedFlag(false);
        // Points into the list just loaded, so it has to be set again after each load.
        doc.currentStock = doc.FindStock("AEX");
        fixture = Dump(doc);
    }

    // The working date goes back to today for the tests that follow.
    void TearDown() override { GetQuorinDocHost().SetWorkingDate(ZDate()); }

    // Compares with the state at the start of the test, not with the previous call, so the edits
    // add up.
    std::vector<std::string> Edits() { return Changes(fixture, Dump(doc)); }

    template <class W>
    static W* Find(QWidget& dialog, unsigned id)
    {
        // Controls carry their number in the object name, such as ctl_1006. A missing number, or
        // one on another kind of widget, fails the test and prints the number.
        W* widget = dialog.findChild<W*>(QStringLiteral("ctl_%1").arg(id));
        EXPECT_TRUE(widget) << id;
        return widget;
    }

    static std::vector<std::string> Items(const QListWidget* list)
    {
        std::vector<std::string> items;
        for (int row = 0; row < list->count(); ++row)
            items.push_back(list->item(row)->text().toStdString());
        return items;
    }

    CQuorinDocUi doc;
    // The dump that Edits() compares with. A test that prepares the document by hand has to take
    // it again, or its own preparation counts as an edit.
    std::vector<std::string> fixture;
};

// ---- option texts -----------------------------------------------------------

TEST_F(PriceEntryDialogs, OptionTextsReadBackWhatTheyShow)
{
    // Rounds to the nearest cent: 12.345 is 1234.5 cents and goes up to 1235, 12.344 is 1234.4 and
    // goes down.
    EXPECT_EQ(TypedCents(12.345), 1235);
    EXPECT_EQ(TypedCents(12.344), 1234);
    const OptionKey key{2010, 3, 2750};
    EXPECT_EQ(EntryLabel(key), "MRT2010-  27.50");
    EXPECT_EQ(EntryLine(key, 1.35), "MRT2010-  27.50     1.35");
    // The price behind the label is ignored, so a whole list line can be turned back into its key.
    EXPECT_EQ(ParseEntryLabel("MRT2010-  27.50     1.35"), key);
    EXPECT_EQ(EntryLinePrice("MRT2010-  27.50     1.35"), 135);
    // A line without a price gives no value, which differs from a price of zero.
    EXPECT_EQ(EntryLinePrice("MRT2010-  27.50"), std::nullopt);
    // The strike is padded to seven characters, as in "  27.50", but 12345.67 takes eight. The
    // label then grows by one, and cutting the line at a fixed column would lose the last digit.
    EXPECT_EQ(EntryLineLabel(EntryLine({2010, 12, 1234567}, 2.0)), "DEC2010-12345.67");
    // An unknown month name gives no key instead of a wrong month.
    EXPECT_EQ(ParseEntryLabel("XYZ2010-  27.50"), std::nullopt);
    EXPECT_EQ(SeriesLabel(key), "MRT 2010 27.50");
    EXPECT_EQ(ParseSeriesLabel("MRT 2010 27.50"), key);
}

// ---- manual entry -----------------------------------------------------------

TEST_F(PriceEntryDialogs, ManualEntryStoresTheTypedCloseInCents)
{
    {
        ZAddData dialog(Date(2010, 3, 10), &doc, nullptr);
        EXPECT_EQ(Find<QLineEdit>(dialog, 1006)->text(), "");
        EXPECT_EQ(Find<QPushButton>(dialog, 1005)->text(), "20100310");
        // OK with an untouched close field ends the dialog normally but stores nothing, not even a
        // zero.
        dialog.accept();
        EXPECT_EQ(dialog.ModalResult(), IDOK);
    }
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(Edits().empty());

    // A point and a comma both serve as decimal sign. The second round overwrites the first, and
    // as the fixture has no close on that day, one "+" line is left each time.
    for (const auto& [typed, cents] : {std::pair{"12.345", 1235}, std::pair{"12,344", 1234}}) {
        ZAddData dialog(Date(2010, 3, 10), &doc, nullptr);
        Find<QLineEdit>(dialog, 1006)->setText(typed);
        // Qt sends textEdited for a user's typing but not for setText, so the test sends it by
        // hand. Without it the field would not count as typed.
        Find<QLineEdit>(dialog, 1006)->textEdited(typed);
        dialog.accept();
        EXPECT_EQ(Edits(), std::vector<std::string>{"+ stock AEX close 20100310=" + std::to_string(cents)}) << typed;
    }
    EXPECT_TRUE(doc.IsModified());

    ZAddData reopened(Date(2010, 3, 9), &doc, nullptr);
    // The 30000 cents of the fixture, shown with two decimals.
    EXPECT_EQ(Find<QLineEdit>(reopened, 1006)->text(), "300.00");

    // A close that cannot stand as typed is refused and the dialog stays.
    const std::vector<std::string> before = Edits();
    MessageCapture messages;
    ZAddData refused(Date(2010, 3, 10), &doc, nullptr);
    Find<QLineEdit>(refused, 1006)->setText("1e300");
    Find<QLineEdit>(refused, 1006)->textEdited("1e300");
    // The dialog has to be visible first, otherwise isVisible() could not tell whether accept()
    // closed it.
    refused.show();
    refused.accept();
    EXPECT_TRUE(refused.isVisible());
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Slotkoers: \"1e300\" is geen getal van 0 tot en met 20000000."});
    // The refused text leaves the earlier close of 1234 cents in place.
    EXPECT_EQ(Edits(), before);
}

TEST_F(PriceEntryDialogs, ManualEntryListsOptionsFromTheEntryMonthOn)
{
    ZAddData dialog(Date(2010, 3, 9), &doc, nullptr);
    auto* list = Find<QListWidget>(dialog, 1011);
    // February is left out, while March stays although its expiry is held as the 1st and the entry
    // date is the 9th: whole months are compared.
    EXPECT_EQ(Items(list), (std::vector<std::string>{"MRT2010- 300.00     4.50", "JUN2010- 300.00"}));
    // The check box brings the expired February call back, making three lines.
    Find<QCheckBox>(dialog, 1009)->click();
    EXPECT_EQ(list->count(), 3);
    // Switches from calls to puts; with expired series still shown there is just the one March
    // put.
    Find<QRadioButton>(dialog, 1008)->click();
    EXPECT_EQ(Items(list), std::vector<std::string>{"MRT2010- 300.00"});
}

TEST_F(PriceEntryDialogs, ManualEntryTakesOptionValuesOneAfterTheOther)
{
    MessageCapture messages;
    ZAddData dialog(Date(2010, 3, 9), &doc, nullptr);
    auto* list = Find<QListWidget>(dialog, 1011);
    auto* value = Find<QLineEdit>(dialog, 1012);
    // The minimum is checked before the selection. No line is selected in either try, yet 0.04
    // gets the message about the minimum and only 5 gets the one about choosing an option.
    value->setText("0.04");
    dialog.OnOptionValue();
    value->setText("5");
    dialog.OnOptionValue();
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"Opties hebben een minimale waarde van 0.05", "Kies eerst een optie"}));

    list->setCurrentRow(0);
    value->setText("4.50");  // the stored price: no change
    dialog.OnOptionValue();
    // Taking a value moves the selection one line down, even when the price is unchanged, so that
    // a column of prices can be typed without the mouse.
    EXPECT_EQ(list->currentRow(), 1);
    value->setText("7,25");
    dialog.OnOptionValue();
    EXPECT_EQ(list->currentRow(), 1);  // the last line stays selected
    EXPECT_EQ(Items(list), (std::vector<std::string>{"MRT2010- 300.00     4.50", "JUN2010- 300.00     7.25"}));
    EXPECT_EQ(value->text(), "");
    value->setText("9.99");  // typed but not taken
    dialog.accept();
    // March was given the price it already had and 9.99 was never taken, so June's 7,25 is the
    // single edit.
    EXPECT_EQ(Edits(), std::vector<std::string>{"+ stock AEX call 20100601 30000 20100309=725"});
}

TEST_F(PriceEntryDialogs, ManualEntryAddsNewOptionsAtTheirPlaceOnStoring)
{
    ZAddData dialog(Date(2010, 3, 9), &doc, nullptr);
    auto* list = Find<QListWidget>(dialog, 1011);
    auto newOption = [&](bool call, int monthIndex, const char* year, const char* strike) {
        // The driver has to exist before OnNewOption(), which does not return until the inner
        // dialog has closed. The month is an index from zero: 3 is April.
        ZDialogDriver driver([&](ZDialog& d) {
            Find<QRadioButton>(d, call ? 1015 : 1016)->setChecked(true);
            Find<QComboBox>(d, 1017)->setCurrentIndex(monthIndex);
            Find<QComboBox>(d, 1018)->setCurrentText(year);
            Find<QLineEdit>(d, 1020)->setText(strike);
            d.accept();
        });
        dialog.OnNewOption();
    };
    newOption(true, 3, "2010", "310");
    // The new line is placed by expiry, between March and June, and becomes the selected one.
    EXPECT_EQ(Items(list), (std::vector<std::string>{"MRT2010- 300.00     4.50", "APR2010- 310.00", "JUN2010- 300.00"}));
    EXPECT_EQ(list->currentRow(), 1);
    MessageCapture messages;
    // June 300.00 is already there: no second line appears, but the selection moves to the
    // existing one.
    newOption(true, 5, "2010", "300");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Optie bestaat al"});
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentRow(), 2);
    // Adding a put while calls are shown switches the list to the puts. The strike "250,5" becomes
    // 250.50.
    newOption(false, 8, "2011", "250,5");
    EXPECT_EQ(Items(list), (std::vector<std::string>{"MRT2010- 300.00", "SEP2011- 250.50"}));
    EXPECT_EQ(doc.FindStock("AEX")->puts->GetCount(), 1);  // nothing stored yet

    // The value goes to the selected line, which is the September put just added.
    Find<QLineEdit>(dialog, 1012)->setText("3");
    dialog.OnOptionValue();
    dialog.accept();
    // The April call is stored too, though the list shows puts by now and no price was given for
    // it.
    EXPECT_EQ(Edits(), (std::vector<std::string>{"+ stock AEX call 20100401 31000", "+ stock AEX put 20110901 25050",
                                                 "+ stock AEX put 20110901 25050 20100309=300"}));
}

TEST_F(PriceEntryDialogs, NewOptionOffersYearsUpToFiveAheadAndNeedsAStrike)
{
    std::unique_ptr<ZOptionSeries> created;
    ZNewOption dialog(&created, nullptr);
    auto* years = Find<QComboBox>(dialog, 1018);
    // The offered years follow the clock, so the expected ones are worked out from today and not
    // written down.
    const int thisYear = ZCalendar::Today().Year();
    EXPECT_EQ(years->itemText(0), "1996");
    EXPECT_EQ(years->itemText(years->count() - 1), QString::number(thisYear + 5));
    EXPECT_EQ(years->currentText(), QString::number(thisYear));
    auto* ok = Find<QPushButton>(dialog, 1);
    // OK is off while the strike is empty and comes on with the first text.
    EXPECT_FALSE(ok->isEnabled());
    Find<QLineEdit>(dialog, 1020)->setText("25");
    EXPECT_TRUE(ok->isEnabled());
    Find<QRadioButton>(dialog, 1016)->setChecked(true);
    dialog.accept();
    // Call or put is told by the dialog's result, because the series itself holds just an expiry
    // and a strike.
    EXPECT_EQ(dialog.ModalResult(), ZNewOption::kPut);
    ASSERT_TRUE(created);
    // The expiry is held as the first day of the month, and the strike 25 as 2500 cents.
    EXPECT_EQ(created->expiry, Date(thisYear, ZCalendar::Today().Month(), 1));
    EXPECT_EQ(created->strike, 2500);
}

TEST_F(PriceEntryDialogs, ManualEntryCommandStepsStoresAndOpensAgainOnTheNextStock)
{
    // The handlers sit in a table shared by the whole process. They are removed again below, since
    // InstalledEntryDialogsEnableTheirCommands expects to start without them.
    InstallMaintenanceDialogs(true);
    GetQuorinDocHost().SetWorkingDate(Date(2010, 3, 10));
    std::vector<std::string> stocks;
    ZDialogDriver driver([&](ZDialog& dialog) {
        stocks.push_back(Find<QLabel>(dialog, 1004)->text().toStdString());
        // Called for each dialog that opens: the first types a close and steps to the next stock,
        // the second is cancelled so that the chain ends.
        if (stocks.size() == 1) {
            Find<QLineEdit>(dialog, 1006)->setText("301");
            Find<QLineEdit>(dialog, 1006)->textEdited("301");
            Find<QPushButton>(dialog, 1456)->click();
        } else {
            dialog.reject();
        }
    });
    RouteCommand(doc, CQuorinDocUi::kManualEntry);
    // The step has changed the document's current stock by the time the command returns.
    EXPECT_EQ(doc.currentStock, doc.FindStock("KPN"));
    // Lets queued events run, so that the dialog on KPN has come and gone before the handlers are
    // removed.
    QApplication::processEvents();
    InstallMaintenanceDialogs(false);
    EXPECT_EQ(stocks, (std::vector<std::string>{"AEX", "KPN"}));
    EXPECT_EQ(Edits(), std::vector<std::string>{"+ stock AEX close 20100310=30100"});
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(PriceEntryDialogs, ManualEntryOkWithoutTypingLeavesTheDocumentUnmodified)
{
    InstallMaintenanceDialogs(true);
    ZDialogDriver driver([](ZDialog& dialog) { dialog.accept(); });
    RouteCommand(doc, CQuorinDocUi::kManualEntry);
    InstallMaintenanceDialogs(false);
    // Shows that a dialog did open; without this the check for an unmodified document could pass
    // with nothing having happened.
    EXPECT_EQ(driver.Runs(), 1);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(PriceEntryDialogs, ManualEntryDateStepsStoreAndMoveTheWorkingDate)
{
    GetQuorinDocHost().SetWorkingDate(Date(2010, 3, 8));
    ZAddData dialog(Date(2010, 3, 8), &doc, nullptr);
    Find<QLineEdit>(dialog, 1006)->setText("299");
    Find<QLineEdit>(dialog, 1006)->textEdited("299");
    Find<QPushButton>(dialog, 1458)->click();
    // This result sets a step apart from OK and Cancel.
    EXPECT_EQ(dialog.ModalResult(), ZAddData::kStepped);
    // 8 March 2010 is a Monday, so one step back lands on Friday the 5th.
    EXPECT_EQ(GetQuorinDocHost().GetWorkingDate(), Date(2010, 3, 5));  // over the weekend
    // The close is stored under the day it was typed for, not under the day stepped to.
    EXPECT_EQ(Edits(), std::vector<std::string>{"+ stock AEX close 20100308=29900"});
}

TEST_F(PriceEntryDialogs, ManualEntryCancelStoresNothing)
{
    ZAddData dialog(Date(2010, 3, 9), &doc, nullptr);
    Find<QLineEdit>(dialog, 1006)->setText("1");
    Find<QLineEdit>(dialog, 1006)->textEdited("1");
    Find<QListWidget>(dialog, 1011)->setCurrentRow(0);
    Find<QLineEdit>(dialog, 1012)->setText("1");
    // The option price is taken into the list, a step further than the typed close. Cancel must
    // drop both.
    dialog.OnOptionValue();
    dialog.reject();
    EXPECT_TRUE(Edits().empty());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(PriceEntryDialogs, ManualEntryAsksWhenAnOptionPriceDeviates)
{
    ZAddData dialog(Date(2010, 3, 9), &doc, nullptr);
    Find<QListWidget>(dialog, 1011)->setCurrentRow(1);
    // An option price of 250 on a stock that closed at 300.
    Find<QLineEdit>(dialog, 1012)->setText("250");
    dialog.OnOptionValue();
    // Made to answer 1, which is Yes; 0 is No.
    MessageCapture messages(1);
    dialog.FinishAndStep(1);
    ASSERT_EQ(messages.texts().size(), 1u);
    // rfind from position 0 tests the start of the text, so the rest of the message is free to
    // change.
    EXPECT_EQ(messages.texts()[0].rfind("Eén van de optiekoersen\n", 0), 0u) << messages.texts()[0];
    EXPECT_EQ(doc.currentStock, doc.FindStock("AEX"));  // Yes: the dialog stays on the stock
    // The price is stored before the question is asked, so it is in the document although the step
    // did not go through.
    EXPECT_EQ(Edits(), std::vector<std::string>{"+ stock AEX call 20100601 30000 20100309=25000"});
    // With No the same step goes on to KPN.
    messages.setAnswer(0);
    dialog.FinishAndStep(1);
    EXPECT_EQ(doc.currentStock, doc.FindStock("KPN"));
    EXPECT_EQ(dialog.ModalResult(), ZAddData::kStepped);
}

// ---- dividends --------------------------------------------------------------

TEST_F(PriceEntryDialogs, DividendsAddReplaceAndWriteBackOnOk)
{
    ZDividend dialog(&doc, nullptr);
    auto* grid = Find<CvsFlexGrid>(dialog, 1157);
    // Two dividends and the heading row.
    ASSERT_EQ(grid->GetRows(), 3);
    EXPECT_EQ(grid->GetTextMatrix(0, 0), "Fonds");
    EXPECT_EQ(grid->GetTextMatrix(1, 0) + " " + grid->GetTextMatrix(1, 1) + " " + grid->GetTextMatrix(1, 2),
              "AEX 20100420 0.55");

    MessageCapture messages;
    auto* date = Find<QLineEdit>(dialog, 1852);
    auto* amount = Find<QLineEdit>(dialog, 1855);
    date->setText("20100420");
    amount->setText("1");
    dialog.OnAdd();  // no stock chosen yet
    {
        ZDialogDriver choose([](ZDialog& chooser) {
            chooser.findChild<QListWidget*>("ctl_1000")->findItems("AEX", Qt::MatchExactly).first()->setSelected(true);
            chooser.accept();
        });
        dialog.OnChooseEntryStock();
    }
    EXPECT_EQ(Find<QLabel>(dialog, 1853)->text(), "AEX");
    const struct {
        const char* date;
        const char* amount;
    } refused[] = {{"20050230", "1"}, {"2005013", "1"}, {"20100501", "0"}, {"20100501", "x"}, {"20100501", "1e300"}};
    // In turn: a day that does not exist, a date of seven digits, an amount of zero, a text and a
    // number out of range. Zero can be read as a number but is refused with a message of its own.
    for (const auto& c : refused) {
        date->setText(c.date);
        amount->setText(c.amount);
        dialog.OnAdd();
    }
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"Geef aan voor welk fonds het dividend is.", "Datum incorrect.\nGebruik format jjjjmmdd",
                                        "Datum incorrect.\nGebruik format jjjjmmdd", "Ongeldig waarde voor dividend.",
                                        "Dividend: \"x\" is geen getal van 0 tot en met 20000000.",
                                        "Dividend: \"1e300\" is geen getal van 0 tot en met 20000000."}));
    // None of the six refused tries left a row behind.
    EXPECT_EQ(grid->GetRows(), 3);

    date->setText("20100420");
    amount->setText("1,25");
    dialog.OnAdd();  // the same stock and date: replaces
    date->setText("20101020");
    amount->setText("0.6");
    dialog.OnAdd();
    // The first entry overwrote a row and the second added one: a heading, two for AEX and one for
    // KPN.
    EXPECT_EQ(grid->GetRows(), 4);
    EXPECT_EQ(grid->GetTextMatrix(1, 2), "1.25");
    dialog.accept();
    // A replaced amount shows as a line gone and a line come, 55 cents making way for 125.
    EXPECT_EQ(Edits(), (std::vector<std::string>{"- stock AEX dividend 20100420=55", "+ stock AEX dividend 20100420=125",
                                                 "+ stock AEX dividend 20101020=60"}));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(PriceEntryDialogs, DividendsFilterByStockAndDeleteSelectedRows)
{
    ZDividend dialog(&doc, nullptr);
    auto* grid = Find<CvsFlexGrid>(dialog, 1157);
    // Filtering with no stock chosen hides all dividends and leaves the heading row.
    Find<QCheckBox>(dialog, 1849)->click();
    EXPECT_EQ(grid->GetRows(), 1);  // no filter stock yet
    {
        ZDialogDriver choose([](ZDialog& chooser) {
            chooser.findChild<QListWidget*>("ctl_1000")->findItems("KPN", Qt::MatchExactly).first()->setSelected(true);
            chooser.accept();
        });
        dialog.OnChooseFilterStock();
    }
    ASSERT_EQ(grid->GetRows(), 2);
    EXPECT_EQ(grid->GetTextMatrix(1, 0), "KPN");

    MessageCapture messages(1);
    // Makes sure that no row is selected, so that the first OnDelete() gives the hint and not the
    // question.
    grid->clearSelection();
    dialog.OnDelete();
    grid->Select(1, 0);
    dialog.OnDelete();
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"Selecteer eerst welke dividenden u wilt verwijderen.",
                                        "Weet u zeker, dat u het geselecteerde dividend wilt verwijderen?\n"
                                        "KPN op 20090803: 0.40"}))
        << "the question names the dividend it deletes";
    EXPECT_EQ(grid->GetRows(), 1);
    // OK is pressed with the filter still on. AEX's dividend is hidden, not deleted, so it must
    // survive the writing back.
    dialog.accept();
    EXPECT_EQ(Edits(), std::vector<std::string>{"- stock KPN dividend 20090803=40"});
}

TEST_F(PriceEntryDialogs, DividendsCancelChangesNothing)
{
    ZDividend dialog(&doc, nullptr);
    Find<CvsFlexGrid>(dialog, 1157)->Select(1, 0);
    // Yes to the question deletes the row in the dialog; the document would get the change on OK,
    // which never comes.
    MessageCapture yes(1);
    dialog.OnDelete();
    dialog.reject();
    EXPECT_TRUE(Edits().empty());
    EXPECT_FALSE(doc.IsModified());
}

// ---- option series ----------------------------------------------------------

TEST_F(PriceEntryDialogs, OptionSeriesListFiltersAndShowsPresence)
{
    // The working date decides which year is selected when the dialog opens, here the year of the
    // fixture's series.
    GetQuorinDocHost().SetWorkingDate(Date(2010, 3, 9));
    ZDlgOptions dialog(&doc, doc.currentStock, nullptr);
    EXPECT_EQ(dialog.Labels(), (std::vector<std::string>{"FEB 2010 290.00", "MRT 2010 300.00", "JUN 2010 300.00"}));
    auto* series = Find<QListWidget>(dialog, 1840);
    EXPECT_EQ(series->count(), 3);
    auto* months = Find<QListWidget>(dialog, 1841);
    // Items count from zero, so this is February, the month of the 290.00 series.
    months->item(1)->setSelected(false);
    EXPECT_EQ(Items(series), (std::vector<std::string>{"MRT 2010 300.00", "JUN 2010 300.00"}));
    // No month selected means no series, not a list without a filter.
    months->clearSelection();
    EXPECT_EQ(series->count(), 0);
    months->selectAll();

    series->setCurrentRow(1);
    // March has one price, so the first and the last date shown below are the same day.
    EXPECT_EQ(Find<QLabel>(dialog, 1845)->text(), "Aanwezig");
    EXPECT_EQ(Find<QLabel>(dialog, 1846)->text(), "20100309");
    EXPECT_EQ(Find<QLabel>(dialog, 1847)->text(), "20100309");
    // Presence is looked up again for the puts, and March has one of those as well.
    Find<QRadioButton>(dialog, 1844)->click();
    EXPECT_EQ(Find<QLabel>(dialog, 1845)->text(), "Aanwezig");
    series->setCurrentRow(2);
    EXPECT_EQ(Find<QLabel>(dialog, 1845)->text(), "Afwezig");  // a call only, viewed as put
    EXPECT_EQ(Find<QLabel>(dialog, 1846)->text(), "");

    GetQuorinDocHost().SetWorkingDate(Date(2012, 1, 2));
    ZDlgOptions otherYear(&doc, doc.currentStock, nullptr);
    EXPECT_EQ(Find<QListWidget>(otherYear, 1840)->count(), 3);  // no series that year: every year selected
}

TEST_F(PriceEntryDialogs, OptionSeriesDeleteRemovesCallAndPut)
{
    GetQuorinDocHost().SetWorkingDate(Date(2010, 3, 9));
    ZDlgOptions dialog(&doc, doc.currentStock, nullptr);
    auto* series = Find<QListWidget>(dialog, 1840);
    // Answers No at first, so that the question can be checked without losing the series.
    MessageCapture messages(0);
    dialog.OnDeleteSeries();  // nothing selected
    EXPECT_TRUE(messages.texts().empty());
    series->setCurrentRow(1);
    dialog.OnDeleteSeries();
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], "Weet u zeker dat u optieserie\nAEX MRT-2010 300.00\n(Calls en Puts)\nwilt verwijderen?");
    EXPECT_TRUE(Edits().empty());
    messages.setAnswer(1);
    dialog.OnDeleteSeries();
    EXPECT_EQ(Items(series), (std::vector<std::string>{"FEB 2010 290.00", "JUN 2010 300.00"}));
    // One Yes removes three lines: the call, its price and the put of the same expiry and strike.
    EXPECT_EQ(Edits(), (std::vector<std::string>{"- stock AEX call 20100301 30000", "- stock AEX call 20100301 30000 20100309=450",
                                                 "- stock AEX put 20100301 30000"}));
    EXPECT_TRUE(doc.IsModified());
    // The list has moved up, so row 1 is now June.
    series->setCurrentRow(1);
    dialog.OnDeleteSeries();  // a call only: the puts stay
    EXPECT_EQ(doc.currentStock->puts->GetCount(), 0);
    EXPECT_EQ(doc.currentStock->calls->GetCount(), 1);
}

TEST_F(PriceEntryDialogs, OptionSeriesDialogSnapsBackAndCharts)
{
    GetQuorinDocHost().SetWorkingDate(Date(2010, 3, 9));
    ZDlgOptions dialog(&doc, doc.currentStock, nullptr);
    dialog.show();
    ASSERT_TRUE(dialog.Chart());
    ASSERT_TRUE(dialog.Chart()->ChartWindow());
    // Smaller than the dialog allows, so it goes back to 470 by 400.
    dialog.resize(300, 300);
    EXPECT_EQ(dialog.size(), QSize(470, 400));
    const QWidget* window = dialog.Chart()->ChartWindow();
    const QWidget* seriesList = Find<QListWidget>(dialog, 1840);
    for (const QSize& size : {QSize(1000, 500), QSize(600, 500)}) {
        dialog.resize(size);
        EXPECT_EQ(window->width(), window->height());
        // The chart stays square, its side being the smaller of the room below and the room to the
        // right. At 1000 by 500 it can be at most 480, because 20 of the height is kept free.
        EXPECT_EQ(window->width(), std::min(size.height() - 20, size.width() - window->x() - 10));
        // However narrow the dialog, the chart must not cover the list of series.
        EXPECT_GT(window->x(), seriesList->mapTo(&dialog, QPoint(seriesList->width(), 0)).x());
    }

    ZDaySeries prices;
    for (const ZDate& day : {Date(2010, 3, 1), Date(2010, 3, 3), Date(2010, 3, 9)})
        prices.SetValueAt(day, 150);
    quorin::testing::RecordingChart chart;
    PlotOptionPrices(&chart, prices, Date(2010, 3, 1).GetDayNumber(), Date(2010, 3, 9).GetDayNumber());
    // The span runs from 1 to 9 March, but a day without a price gives no point, so there are
    // three. The price of 150 cents is drawn as 1.5.
    ASSERT_EQ(chart.base.size(), 3u);
    EXPECT_EQ(chart.base[1], std::pair(double(Date(2010, 3, 3).GetDayNumber()), 1.5));
}

TEST_F(PriceEntryDialogs, RemoveTakesExactlyTheSeriesOfThatExpiryAndStrike)
{
    ZList<ZOptionSeries> calls;
    // March 3000 is added twice on purpose: one Remove takes one of them and leaves its twin.
    for (const auto& [expiry, strike] : {std::pair{Date(2010, 3, 1), 3000}, std::pair{Date(2010, 3, 1), 3200},
                                         std::pair{Date(2010, 6, 1), 3000}, std::pair{Date(2010, 3, 1), 3000}})
        calls.Add(new ZOptionSeries(expiry, strike));
    // A separate object, so the match has to be made by expiry and strike and not by address.
    const ZOptionSeries key(Date(2010, 3, 1), 3000);
    calls.Remove(&key);
    std::vector<std::pair<ZDate, int>> left;
    ZListIter<ZOptionSeries> it(&calls);
    for (const ZOptionSeries* series = it.First(); series; series = it.Next())
        left.emplace_back(series->expiry, series->strike);
    EXPECT_EQ(left, (std::vector<std::pair<ZDate, int>>{
                        {Date(2010, 3, 1), 3000}, {Date(2010, 3, 1), 3200}, {Date(2010, 6, 1), 3000}}));
    const ZOptionSeries absent(Date(2010, 3, 2), 3000);  // another day of the month is another series
    calls.Remove(&absent);
    EXPECT_EQ(calls.GetCount(), 3);
}

// ---- expiration days --------------------------------------------------------

TEST_F(PriceEntryDialogs, ThirdFridays)
{
    // The third Friday falls between the 15th and the 21st. January 2010 and February 2008 both
    // begin on a Friday and give the earliest case.
    EXPECT_EQ(ThirdFriday(2010, 1), 15);
    EXPECT_EQ(ThirdFriday(2010, 3), 19);
    EXPECT_EQ(ThirdFriday(2008, 2), 15);
    EXPECT_EQ(ThirdFriday(2026, 12), 18);
}

TEST_F(PriceEntryDialogs, ExpirationDaysOpenOnTodaysYearAndAppendYears)
{
    const int thisYear = ZCalendar::Today().Year();
    {
        // The fixture's table ends with 2010, so today's year has no stored days and the calendars
        // show a stand-by date around the 21st.
        ZExpDays uncovered(&doc, nullptr);
        EXPECT_EQ(uncovered.ShownYear(), thisYear);
        for (int month = 1; month <= 12; ++month) {
            const ZDate date = uncovered.Calendar(month)->Date();
            EXPECT_EQ(date.Year(), thisYear);
            EXPECT_TRUE(date.Day() == 21 || date.Day() == 20) << month;  // the 21st, or the Saturday before a Sunday
        }
        // The year on offer is the first one missing from the table, not the one after the year
        // shown.
        EXPECT_EQ(uncovered.NextYearToAdd(), 2011);
        uncovered.OnNextYear();
        EXPECT_EQ(uncovered.ShownYear(), thisYear);
    }
    // Covers this year and no more. The dialog is built anew below to pick up the longer table.
    ExtendExpirationDays(&doc.expirationDays, ExpirationIndex(thisYear + 1, 1));
    ZExpDays dialog(&doc, nullptr);
    EXPECT_EQ(dialog.Calendar(3)->Date(), Date(thisYear, 3, ThirdFriday(thisYear, 3)));
    dialog.OnNextYear();  // the last year the table covers
    EXPECT_EQ(dialog.ShownYear(), thisYear);
    dialog.OnAddYear();
    EXPECT_EQ(dialog.ShownYear(), thisYear + 1);
    EXPECT_EQ(Find<QPushButton>(dialog, 1313)->text(), QString::number(thisYear + 2) + " &toevoegen");
    // An added year starts with its third Fridays filled in.
    EXPECT_EQ(dialog.Calendar(1)->Date(), Date(thisYear + 1, 1, ThirdFriday(thisYear + 1, 1)));
    dialog.OnPrevYear();
    EXPECT_EQ(dialog.ShownYear(), thisYear);
    dialog.OnNextYear();
    // The second step has nowhere to go and stays on the last year covered.
    dialog.OnNextYear();
    EXPECT_EQ(dialog.ShownYear(), thisYear + 1);
}

TEST_F(PriceEntryDialogs, ExpirationDaysOkFillsTheGapYearsWithThirdFridays)
{
    ZExpDays dialog(&doc, nullptr);
    dialog.accept();
    const int thisYear = ZCalendar::Today().Year();
    // The table has no room for gaps: storing this year means filling 2011 and later as well. It
    // ends with December of this year.
    ASSERT_EQ(doc.expirationDays.size(), ExpirationIndex(thisYear + 1, 1));
    EXPECT_EQ(doc.expirationDays[ExpirationIndex(2011, 1)], 21);
    EXPECT_EQ(doc.expirationDays[ExpirationIndex(thisYear - 1, 12)], ThirdFriday(thisYear - 1, 12));
    // This year itself gets the dates on the calendars, not the third Fridays used for the years
    // between.
    EXPECT_EQ(doc.expirationDays[ExpirationIndex(thisYear, 1)], dialog.Calendar(1)->Date().Day());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(PriceEntryDialogs, ExpirationDaysPickWeekdaysOnly)
{
    doc.expirationDays[ExpirationIndex(2010, 1)] = 17;  // a Sunday: shown and stored as the Saturday
    doc.expirationDays[ExpirationIndex(2010, 8)] = 1;   // a Sunday on the 1st: the Monday after
    doc.expirationDays[ExpirationIndex(2010, 4)] = 31;  // past April's end: its last day
    ExtendExpirationDays(&doc.expirationDays, ExpirationIndex(ZCalendar::Today().Year() + 1, 1));
    // Taken again after the three days set by hand, so that the comparison at the end shows the
    // dialog's work alone.
    fixture = Dump(doc);
    ZExpDays dialog(&doc, nullptr);
    // The dialog opens on today's year and has to be walked back to 2010.
    while (dialog.ShownYear() > 2010)
        dialog.OnPrevYear();
    ZDlgCalMonth* january = dialog.Calendar(1);
    EXPECT_EQ(january->Date(), Date(2010, 1, 16));
    EXPECT_EQ(dialog.Calendar(8)->Date(), Date(2010, 8, 2));
    EXPECT_EQ(dialog.Calendar(4)->Date(), Date(2010, 4, 30));
    CvsFlexGrid* grid = january->Grid();
    // Rows are weekdays from Monday at 0, columns are weeks from 1, and column 0 holds the names.
    // Friday the 1st is therefore at (4, 1) and Saturday the 16th at (5, 3).
    EXPECT_EQ(grid->GetTextMatrix(4, 1), "1");  // Friday 1 January 2010
    EXPECT_EQ(grid->GetTextMatrix(0, 0), "ma");
    EXPECT_EQ(grid->GetCellFloodPercent(5, 3), 100);  // the chosen Saturday
    january->PickDay(5, 2);                              // a Saturday
    january->PickDay(0, 1);                              // an empty cell
    january->PickDay(0, 0);                              // a weekday name
    // None of the three clicks counts. The 16th stays although it is a Saturday itself: a weekend
    // day can be shown but not picked.
    EXPECT_EQ(january->Date(), Date(2010, 1, 16));
    january->PickDay(3, 3);  // Thursday the 14th
    EXPECT_EQ(january->Date(), Date(2010, 1, 14));
    // The red mark moves to the picked day, and the cell it left turns pale yellow.
    EXPECT_EQ(grid->GetCellFloodColor(3, 3), QColor(255, 0, 0));
    EXPECT_EQ(grid->GetCellFloodColor(5, 3), QColor(255, 255, 192));
    dialog.accept();
    // Only January was clicked, yet April's 31 and August's 1 are stored as the days shown for
    // them. A year is one line, so three changed months make one line gone and one come.
    EXPECT_EQ(Changes(fixture, Dump(doc)),
              (std::vector<std::string>{"- expiry 2010: 17 19 19 31 21 18 16 1 17 15 19 17",
                                        "+ expiry 2010: 14 19 19 30 21 18 16 2 17 15 19 17"}));
}

TEST_F(PriceEntryDialogs, ExpirationDaysCancelChangesNothing)
{
    ZExpDays dialog(&doc, nullptr);
    dialog.OnAddYear();
    // A Monday in the second week, which is a real day of February. The added year and this pick
    // must both vanish on Cancel.
    dialog.Calendar(2)->PickDay(0, 2);
    dialog.reject();
    EXPECT_TRUE(Edits().empty());
}

TEST_F(PriceEntryDialogs, InstalledEntryDialogsEnableTheirCommands)
{
    // Asks the document's update rules as a menu would, through a fresh CCmdUI.
    auto enabled = [this](unsigned id) {
        CCmdUI ui(id);
        RouteUpdateUI(doc, ui);
        return ui.IsEnabled();
    };
    using C = CQuorinDocUi;
    const unsigned commands[] = {C::kManualEntry, C::kDividends, C::kOptions, C::kExpirationDays};
    // The document has a list and a current stock, so the missing handlers are what keeps these
    // commands off.
    for (unsigned id : commands)
        EXPECT_FALSE(enabled(id)) << id;
    InstallMaintenanceDialogs(true);
    for (unsigned id : commands)
        EXPECT_TRUE(enabled(id)) << id;
    ZDialogDriver cancel([](ZDialog& dialog) { dialog.reject(); });
    for (unsigned id : commands)
        RouteCommand(doc, id);
    InstallMaintenanceDialogs(false);
    // One dialog for each of the four commands, so none of them ran into nothing.
    EXPECT_EQ(cancel.Runs(), 4);
    EXPECT_TRUE(Edits().empty());
}

}  // namespace

// The portfolio dialogs driven offscreen on a fixture portfolio.
#include "complete_dialog.h"
#include "pf_add_dialog.h"
#include "pf_delete_dialog.h"
#include "pf_edit_dialogs.h"
#include "show_trans_dialog.h"
#include "split_dialog.h"
#include "tariff_dialogs.h"

#include "flex_grid.h"
#include "message_box.h"
#include "pf_doc_test_support.h"
#include "option_series.h"
#include "portfolio_storage.h"
#include "quorin_doc_host.h"
#include "program_resources.h"
#include "resource_module.h"
#include "test_support.h"
#include "text_format.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>

namespace {

using portfolio_testing::MakeDate;
using portfolio_testing::OptionTrade;
using portfolio_testing::Trade;

// Dialogs name each control "ctl_" plus its id, so 1043 is found as "ctl_1043". A missing control
// is recorded with EXPECT, because ASSERT cannot be used in a function that returns a value.
template <class Widget>
Widget* Find(QWidget& dialog, unsigned id)
{
    auto* widget = dialog.findChild<Widget*>(QStringLiteral("ctl_%1").arg(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

// setText() emits textChanged but not textEdited, so a dialog that listened only to textEdited
// would not react to this.
void Type(QWidget& dialog, unsigned id, const char* text)
{
    Find<QLineEdit>(dialog, id)->setText(QString::fromUtf8(text));
}

// Chooses an item as the user does, so that the dialog's handlers run.
void Choose(QWidget& dialog, unsigned id, const char* text)
{
    QComboBox* box = Find<QComboBox>(dialog, id);
    // The match is exact and case-sensitive. Choosing the item that is already current emits no
    // currentIndexChanged, so handlers on that signal then do not run.
    const int index = box->findText(QString::fromUtf8(text));
    ASSERT_GE(index, 0) << text;
    box->setCurrentIndex(index);
}

std::string Text(QWidget& dialog, unsigned id)
{
    return Find<QLineEdit>(dialog, id)->text().toStdString();
}

std::vector<std::string> Items(QWidget& dialog, unsigned id)
{
    std::vector<std::string> items;
    const QComboBox* box = Find<QComboBox>(dialog, id);
    for (int i = 0; i < box->count(); ++i)
        items.push_back(box->itemText(i).toStdString());
    return items;
}

// Control ids of the transaction form, from which Find() builds the object names. The type is
// unsigned to match the id parameter of the helpers.
enum Control : unsigned { kDate = 1043, kAction = 1044, kAmount = 1045, kStock = 1046, kCallPut = 1047,
                          kMonth = 1048, kStrike = 1049, kPrice = 1050, kCosts = 1051, kYear = 1053 };

// Picks a transaction kind by its code: the list shows it in the user's language.
static void ChooseAction(QWidget& dialog, int code)
{
    QComboBox* box = Find<QComboBox>(dialog, kAction);
    const int index = box->findData(code);
    ASSERT_GE(index, 0) << code;
    box->setCurrentIndex(index);
}

// Gives each test a fresh portfolio with a deposit and two share purchases, on a price document
// with three stocks. Members are destroyed in reverse order, so pf and host go before the price
// document they point to, and capture, declared first, is there for messages during the whole life
// of the others.
class PfDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pricedata_testing::InitTestCalendar();
        SetResourceModule(&BuiltInResources());
    }

    void SetUp() override
    {
        // Amounts are in cents and rates in hundredths of a percent: 750 is shown as 7.50 and 35
        // as 0.35%.
        ZTariff schema("Bank");
        schema.shareFixed = 750;
        schema.shareRate1 = 35;
        price.tariffs = std::make_unique<ZList<ZTariff>>();
        price.tariffs->Add(new ZTariff(schema));
        // The default has to point at the schema inside the list, not at the local one, which is
        // gone when SetUp() returns.
        price.defaultTariff = price.tariffs->Find(&schema);
        price.RegisterTariffs();
        for (const char* name : {"ABC", "ABC-X", "XYZ"})
            portfolio_testing::AddDailyStock(price, name, MakeDate(2002, 1, 1), MakeDate(2002, 12, 31),
                                             [](ZDate) { return 1000; });
        // Only ABC gets a schema by name; ABC-X and XYZ keep the tariff name they start with.
        price.FindStock("ABC")->tariffName = "Bank";
        host.priceDocuments = {&price};
        ASSERT_TRUE(pf.OnNewDocument());
        // A deposit of 100,000.00. The purchases are 10 ABC at 5.00 and 10 ABC-X at 15.00, each
        // with 8.00 costs, which leaves ample cash for the trades the tests add.
        engine().AddTransaction(new ZTransaction(MakeDate(2002, 1, 2), kDeposit, 10000000));
        engine().AddTransaction(Trade(MakeDate(2002, 1, 3), kBuyStock, 10, "ABC", 500, 800));
        engine().AddTransaction(Trade(MakeDate(2002, 1, 3), kBuyStock, 10, "ABC-X", 1500, 800));
        // Messages from the setup are dropped, so a test sees only those it causes itself.
        capture.clear();
    }

    ZPortfolio& engine() { return *pf.Engine(); }

    // The transactions of the portfolio file the engine saves, one line each.
    std::vector<std::string> SavedDump()
    {
        // The file is read back into a second engine, so the result shows what was really stored:
        // a field lost in saving or loading would make it differ from the Dump() of a live engine.
        const std::string path = (dir / "dump.pfd").string();
        EXPECT_TRUE(ZPortfolioFile(engine()).Save(path, ZPortfolioFile::Backup::None));
        ZPortfolio reread(&price);
        ZPortfolioFile(reread).Load(path, true);
        return Dump(reread);
    }
    static std::vector<std::string> Dump(const ZPortfolio& portfolio)
    {
        std::vector<std::string> lines;
        ZListIter<ZTransaction> it(portfolio.transactions.get());
        for (const ZTransaction* t = it.First(); t; t = it.Next())
            lines.push_back(t->GetText());
        return lines;
    }
    // The first open position in the stock, or null when there is none, which is how the tests see
    // that a position was closed. The pointer belongs to the engine, so it is looked up again
    // after each change.
    const ZTransaction* Position(const std::string& stock)
    {
        ZListIter<ZTransaction> it(engine().positions.get());
        for (const ZTransaction* t = it.First(); t; t = it.Next())
            if (t->stock == stock)
                return t;
        return nullptr;
    }
    // The first applied transaction of this kind and stock, or null. Unlike Position() it still
    // finds a purchase after its position was closed. Cash transactions have an empty stock.
    const ZTransaction* Applied(int action, const std::string& stock)
    {
        ZListIter<ZTransaction> it(engine().transactions.get());
        for (const ZTransaction* t = it.First(); t; t = it.Next())
            if (t->action == action && t->stock == stock)
                return t;
        return nullptr;
    }

    // Questions are answered with 1, which means yes, unless a test calls setAnswer().
    MessageCapture capture{1};
    CQuorinDoc price;
    pf_doc_testing::TestPfHost host;
    CPfDoc pf;
    std::filesystem::path dir = quorin::testing::makeTempDir();
};

TEST_F(PfDialogs, ANewTransactionStartsAsACallOfJanuary)
{
    ZPfAdd dialog(&pf, nullptr);
    const ZPfEntryTexts texts = dialog.Texts();
    // The list shows the kind in the user's language; the entry keeps the stored word.
    EXPECT_EQ(texts.action, "OpenBuy");
    EXPECT_EQ(Find<QComboBox>(dialog, kAction)->currentText(), QStringLiteral("Openen koop"));
    EXPECT_EQ(texts.callPut, "c");
    EXPECT_EQ(texts.month, "JAN");
    // The tests run on a fixed date, 17 December 2026, and not on that of the clock; the years
    // offered below depend on it.
    EXPECT_EQ(texts.date, "20261217");
    // December: January of next year is the first series offered.
    EXPECT_EQ(Items(dialog, kYear), (std::vector<std::string>{"2027", "2028", "2029", "2030", "2031", "2032"}));
    EXPECT_EQ(texts.year, "2027");
    EXPECT_EQ(Items(dialog, kStock), (std::vector<std::string>{"ABC", "ABC-X", "XYZ"}));
    EXPECT_TRUE(capture.texts().empty());
}

TEST_F(PfDialogs, CostsAreThoseOfTheFeeTableAsTheUserTypes)
{
    ZPfAdd dialog(&pf, nullptr);
    ChooseAction(dialog, kBuyStock);
    Choose(dialog, kStock, "ABC");
    Type(dialog, kAmount, "10");
    Type(dialog, kPrice, "25");
    // The expected costs come from the same fee table under ABC's own schema, so the test checks
    // which arguments the form passes and how it formats the result, not the tariff arithmetic.
    EXPECT_EQ(Text(dialog, kCosts), FormatString("%4.2f", price.feeTable.Calculate("Bank", kBuyStock, 10, 0, 25)));
    // A comma also works as the decimal sign. The quantity is split into 12 whole shares and a
    // fraction of 0.5 before it is priced.
    Type(dialog, kAmount, "12,5");
    const std::string costs = FormatString("%4.2f", price.feeTable.Calculate("Bank", kBuyStock, 12, 0.5, 25));
    EXPECT_EQ(Text(dialog, kCosts), costs);
    Type(dialog, kPrice, "");
    EXPECT_EQ(Text(dialog, kCosts), costs);  // nothing to price: the costs stay

    ChooseAction(dialog, kDeposit);
    // The dialog was not shown, so isVisible() would be false for every field. isVisibleTo() tells
    // whether the field would appear along with the dialog.
    EXPECT_FALSE(Find<QLineEdit>(dialog, kAmount)->isVisibleTo(&dialog));
    EXPECT_FALSE(Find<QComboBox>(dialog, kStock)->isVisibleTo(&dialog));
    EXPECT_FALSE(Find<QLineEdit>(dialog, kCosts)->isVisibleTo(&dialog));
    EXPECT_TRUE(Find<QLineEdit>(dialog, kPrice)->isVisibleTo(&dialog));
    // For a cash transaction the price field takes the amount of money, so its label changes too.
    // The ampersand marks the shortcut letter.
    EXPECT_EQ(Find<QLabel>(dialog, 1567)->text().toStdString(), "&Bedrag:");
}

// Takes one portfolio through adding, closing, changing and deleting, then compares the saved file
// with a portfolio built directly from the transactions that should be left. A record that one of
// the steps touched by mistake would show up there.
TEST_F(PfDialogs, AddCloseChangeAndDeleteTouchExactlyTheirRecords)
{
    const std::vector<std::string> before = Dump(engine());
    {
        ZPfAdd add(&pf, nullptr);
        // The kind is chosen first, because choosing it refills the lists that the stock is then
        // picked from.
        ChooseAction(add, kBuyStock);
        Choose(add, kStock, "XYZ");
        Type(add, kDate, "20020201");
        Type(add, kAmount, "4");
        Type(add, kPrice, "10");
        add.show();
        add.accept();
        EXPECT_EQ(add.ModalResult(), IDOK);
    }
    const ZPfSelection closeRow{"ABC-X BuyStock 10 15.00 ", *Position("ABC-X")};
    {
        // With changeMode false the form proposes the opposite trade: a bought position gives a
        // sale of the same stock and the full quantity of 10. Only date and price are left to
        // type.
        ZPfAdd close(&pf, closeRow, false, nullptr);
        EXPECT_EQ(close.windowTitle().toStdString(), "Transactie sluiten");
        EXPECT_EQ(close.Texts().action, "SellStock");
        EXPECT_EQ(close.Texts().stock, "ABC-X");
        EXPECT_EQ(close.Texts().amount, "10");
        Type(close, kDate, "20020301");
        Type(close, kPrice, "16");
        close.show();
        close.accept();
        EXPECT_EQ(close.ModalResult(), IDOK);
    }
    const ZPfSelection changeRow{"20020103 ABC BuyStock 10 5.00 8.00 ", *Applied(kBuyStock, "ABC")};
    {
        ZPfAdd change(&pf, changeRow, true, nullptr);
        EXPECT_EQ(change.Texts().price, "5.00");
        EXPECT_EQ(change.Texts().costs, "8.00");  // the stored costs, not the tariff's
        Type(change, kPrice, "6");
        // Costs are typed after the price, since the form may compute them again when the price
        // changes. The expected portfolio below counts on 8.00.
        Type(change, kCosts, "8.00");
        change.show();
        change.accept();
        EXPECT_EQ(change.ModalResult(), IDOK);
    }
    EXPECT_NE(Position("ABC"), nullptr);
    // Closing removes the position but not its history: the purchase of ABC-X is still among the
    // transactions below.
    EXPECT_EQ(Position("ABC-X"), nullptr);
    EXPECT_EQ(Applied(kBuyStock, "ABC")->price, 600);
    EXPECT_EQ(Applied(kBuyStock, "ABC-X")->price, 1500);

    {
        ZPfDelete remove(&pf, nullptr);
        remove.show();
        remove.accept();  // nothing selected: the dialog stays
        EXPECT_TRUE(remove.isVisible());
        CvsFlexGrid* grid = remove.Grid();
        // Row 0 is the header, so 0 can stand for "not found".
        int xyzRow = 0;
        for (int row = 1; row < grid->GetRows(); ++row)
            if (grid->GetTextMatrix(row, 1) == "XYZ")
                xyzRow = row;
        ASSERT_GT(xyzRow, 0);
        grid->Select(xyzRow, 0);
        remove.accept();
        EXPECT_EQ(remove.ModalResult(), IDOK);
    }

    // XYZ is missing here because its purchase was added and deleted again. ABC carries the
    // changed price, and the sale of ABC-X has been added.
    ZPortfolio expected(&price);
    expected.AddTransaction(new ZTransaction(MakeDate(2002, 1, 2), kDeposit, 10000000));
    expected.AddTransaction(Trade(MakeDate(2002, 1, 3), kBuyStock, 10, "ABC", 600, 800));
    expected.AddTransaction(Trade(MakeDate(2002, 1, 3), kBuyStock, 10, "ABC-X", 1500, 800));
    auto* sale = Trade(MakeDate(2002, 3, 1), kSellStock, 10, "ABC-X", 1600);
    // The fee table gives money and the transaction holds whole cents. Adding 0.5 rounds to the
    // nearest cent, so a product of 805.9999 becomes 806 and is not cut to 805.
    sale->costs = static_cast<int>(price.feeTable.Calculate("", kSellStock, 10, 0, 16) * 100 + 0.5);
    expected.AddTransaction(sale);
    EXPECT_EQ(SavedDump(), Dump(expected));
    EXPECT_NE(SavedDump(), before);
}

TEST_F(PfDialogs, AChangeOfAnUnknownRowChangesNothing)
{
    const ZPfSelection gone{"20020105 ABC BuyStock 99 1.00 ", *Trade(MakeDate(2002, 1, 5), kBuyStock, 99, "ABC", 100)};
    const std::vector<std::string> before = Dump(engine());
    ZPfAdd change(&pf, gone, true, nullptr);
    // The constructor itself reports the missing row, using the text of the selection. That text
    // ends in a space, hence the two spaces in the message.
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Kan 20020105 ABC BuyStock 99 1.00  niet vinden."});
    change.show();
    // With nothing to replace, accept() ends the dialog as cancelled and leaves the engine alone.
    change.accept();
    EXPECT_EQ(change.ModalResult(), IDCANCEL);
    EXPECT_EQ(Dump(engine()), before);
}

TEST_F(PfDialogs, ARefusedAddStaysOpenAndARefusedChangeCloses)
{
    ZPfAdd add(&pf, nullptr);
    ChooseAction(add, kSellStock);
    EXPECT_EQ(Items(add, kStock), (std::vector<std::string>{"ABC", "ABC-X"}));  // the shares held
    Type(add, kDate, "20020201");
    // Only 10 shares are held, so a sale of 50 is refused. The form stays open with the typed
    // values still there to correct.
    Type(add, kAmount, "50");
    Type(add, kPrice, "10");
    add.show();
    add.accept();
    EXPECT_TRUE(add.isVisible());
    ASSERT_FALSE(capture.texts().empty());
    // rfind() with position 0 matches only at the start, so this tests the heading and leaves the
    // reason after it free.
    EXPECT_EQ(capture.texts().back().rfind("Fout in toevoegen transactie\n", 0), 0u);

    capture.clear();
    const ZPfSelection row{"ABC", *Applied(kBuyStock, "ABC")};
    ZPfAdd change(&pf, row, true, nullptr);
    // 100000 shares at 5.00 cost 500,000.00, while only 100,000.00 was ever deposited. The refusal
    // must leave the old transaction in place with its quantity of 10, as checked at the end.
    Type(change, kAmount, "100000");  // more than the cash pays for
    change.show();
    change.accept();
    EXPECT_FALSE(change.isVisible());
    ASSERT_FALSE(capture.texts().empty());
    EXPECT_EQ(capture.texts().back().rfind("Fout in wijzigen transactie\n", 0), 0u);
    EXPECT_EQ(Applied(kBuyStock, "ABC")->amount, 10);
}

// Each case fills the form with values that are accepted and then overwrites one field, so the
// single message must come from that field. 1e300 is a valid floating-point number that no int can
// hold, and converting it unchecked would be undefined; the range has to be tested first. The
// limit of 20000000 for money is 2000000000 in cents, which still fits a 32-bit int.
TEST_F(PfDialogs, TypedValuesThatCannotStandAreRefusedNamingTheField)
{
    const std::vector<std::string> before = Dump(engine());
    const struct {
        int action;
        unsigned field;
        const char* text;
        const char* message;
    } cases[] = {
        {kBuyStock, kDate, "20020231", "Datum: \"20020231\" is geen bestaande datum in de vorm jjjjmmdd."},
        {kDeposit, kPrice, "99999999999", "Koers of bedrag: \"99999999999\" is geen getal van 0 tot en met 20000000."},
        {kDeposit, kPrice, "1e300", "Koers of bedrag: \"1e300\" is geen getal van 0 tot en met 20000000."},
        {kBuyStock, kAmount, "1e300", "Aantal: \"1e300\" is geen getal van 0 tot en met 1000000000."},
        {kBuyStock, kCosts, "1e300", "Kosten: \"1e300\" is geen getal van 0 tot en met 20000000."},
    };
    for (const auto& c : cases) {
        ZPfAdd add(&pf, nullptr);
        ChooseAction(add, c.action);
        Choose(add, kStock, "XYZ");
        Type(add, kDate, "20020201");
        Type(add, kAmount, "4");
        Type(add, kPrice, "10");
        Type(add, kCosts, "1");
        // Typed last, so that neither the other fields nor a new computation of the costs can
        // overwrite the bad value.
        Type(add, c.field, c.text);
        add.show();
        // Cleared just before accept(), so the comparison below counts only the messages of the
        // check.
        capture.clear();
        add.accept();
        EXPECT_TRUE(add.isVisible()) << c.text;
        EXPECT_EQ(capture.texts(), std::vector<std::string>{c.message});
    }
    EXPECT_EQ(Dump(engine()), before);
}

TEST_F(PfDialogs, AChangedFractionKeepsItsQuantity)
{
    // The last argument is the fraction in units of a hundred-millionth: 5000000 is 0.05 and makes
    // the quantity 12.05. The zero after the decimal point must survive being shown and read back,
    // as 12.5 would be another quantity.
    engine().AddTransaction(Trade(MakeDate(2002, 2, 4), kBuyStock, 12, "XYZ", 1000, 123, 5000000));
    // A copy, because the change may replace the engine's transaction and a pointer to it would
    // then no longer be usable.
    const ZTransaction original = *Applied(kBuyStock, "XYZ");
    ZPfAdd change(&pf, ZPfSelection{"XYZ", original}, true, nullptr);
    EXPECT_EQ(change.Texts().amount, "12.05");
    EXPECT_EQ(change.Texts().costs, "1.23");
    // Nothing is typed: accepting the form as it opened must give back an equal transaction,
    // including the stored costs of 1.23.
    change.show();
    change.accept();
    const ZTransaction* kept = Applied(kBuyStock, "XYZ");
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->IsEqual(&original)) << kept->GetText();
}

// An expiration can apply to bought and written options alike, so both stocks are offered, while
// ABC-X, held only as shares, is not. The two series differ in type, month, year and strike, so a
// list that ignored the chosen stock would show a value of the other one.
TEST_F(PfDialogs, ClosingOptionsOffersTheirSeries)
{
    engine().AddTransaction(OptionTrade(MakeDate(2002, 2, 4), kOpenBuy, 2, "XYZ", false, MakeDate(2003, 3, 1), 1100, 50));
    engine().AddTransaction(OptionTrade(MakeDate(2002, 2, 4), kOpenSell, 1, "ABC", true, MakeDate(2004, 6, 1), 900, 40));
    ZPfAdd dialog(&pf, nullptr);
    ChooseAction(dialog, kExpiration);
    EXPECT_EQ(Items(dialog, kStock), (std::vector<std::string>{"ABC", "XYZ"}));
    Choose(dialog, kStock, "XYZ");
    EXPECT_EQ(Items(dialog, kCallPut), std::vector<std::string>{"p"});
    EXPECT_EQ(Items(dialog, kMonth), std::vector<std::string>{"MRT"});
    EXPECT_EQ(Items(dialog, kYear), std::vector<std::string>{"2003"});
    // The stored strike of 1100 is in cents and is shown as 11.00.
    EXPECT_EQ(Text(dialog, kStrike), "11.00");
}

TEST_F(PfDialogs, WithoutADocumentTheEngineItselfTakesTheTransaction)
{
    ZPfAdd dialog(&price, &engine(), nullptr);
    EXPECT_EQ(Items(dialog, kStock), std::vector<std::string>{"ABC"});  // the first open position's stock
    ChooseAction(dialog, kDeposit);
    Type(dialog, kDate, "20020105");
    Type(dialog, kPrice, "100");
    dialog.show();
    dialog.accept();
    EXPECT_EQ(dialog.ModalResult(), IDOK);
    EXPECT_NE(Applied(kDeposit, ""), nullptr);
    // Three transactions from SetUp() plus this deposit. The document is not marked as modified,
    // because the form went straight to the engine.
    EXPECT_EQ(engine().transactions->GetCount(), 4);
    EXPECT_FALSE(pf.IsModified());
}

TEST_F(PfDialogs, DeletingWithoutADocumentHidesCashAndConsolidation)
{
    ZPfDelete dialog(&price, &engine(), nullptr);
    // The header row counts too, so two trades give three rows.
    EXPECT_EQ(dialog.Grid()->GetRows(), 3);  // the two trades, not the deposit
    EXPECT_FALSE(Find<QWidget>(dialog, 1510)->isEnabled());
    EXPECT_EQ(dialog.Grid()->GetTextMatrix(1, 3), "10");
    EXPECT_EQ(dialog.Grid()->GetTextMatrix(0, 0), "Datum");
}

TEST_F(PfDialogs, SplitNeedsAStockARealDateAndAPositiveFactor)
{
    ZStock* stock = nullptr;
    ZDate date;
    double factor = 0;
    ZSplit dialog(&price, &stock, &date, &factor, nullptr);
    // The state of the OK button is the check here: it has to follow every edit of stock, date and
    // factor. The date starts out valid, since OK comes on before one is typed.
    QPushButton* ok = Find<QPushButton>(dialog, kOkControl);
    EXPECT_FALSE(ok->isEnabled());
    Type(dialog, 1165, "2");
    EXPECT_FALSE(ok->isEnabled());  // no stock yet
    Choose(dialog, 1162, "ABC");
    EXPECT_TRUE(ok->isEnabled());
    for (const char* refused : {"0", "-2", "abc"}) {
        Type(dialog, 1165, refused);
        EXPECT_FALSE(ok->isEnabled()) << refused;
    }
    Type(dialog, 1165, "0.5");
    EXPECT_TRUE(ok->isEnabled());
    // 2004 is a leap year: 29 February exists and 30 February does not, so the check must know the
    // calendar and not just count eight digits.
    Type(dialog, 1163, "20040230");
    EXPECT_FALSE(ok->isEnabled());
    Type(dialog, 1163, "20040229");
    EXPECT_TRUE(ok->isEnabled());

    // 0 answers the confirmation with no, and 1 further on with yes. The results go through the
    // pointers given to the constructor and are read only after the yes.
    capture.setAnswer(0);
    dialog.show();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());  // "No" keeps the values typed
    EXPECT_EQ(capture.texts().back(), "Splits ABC met factor  0.50 op datum 20040229");
    capture.setAnswer(1);
    dialog.accept();
    EXPECT_EQ(stock, price.FindStock("ABC"));
    EXPECT_EQ(date, MakeDate(2004, 2, 29));
    EXPECT_EQ(factor, 0.5);
}

TEST_F(PfDialogs, TheSplitCommandAdjustsThePortfolio)
{
    // The command opens its dialog modally and would wait for a user, so the driver runs this
    // function on the dialog to fill it in and accept it.
    ZDialogDriver driver([](ZDialog& dialog) {
        Choose(dialog, 1162, "ABC");
        Type(dialog, 1163, "20020601");
        Type(dialog, 1165, "2");
        dialog.accept();
    });
    EXPECT_TRUE(RunSplitCommand(pf, nullptr));
    // The purchase of 3 January lies before the split date. With a factor of 2 its 10 shares at
    // 5.00 become 20 at 2.50, which keeps the value at 50.00, and the open position follows.
    EXPECT_EQ(Applied(kBuyStock, "ABC")->amount, 20);
    EXPECT_EQ(Applied(kBuyStock, "ABC")->price, 250);
    EXPECT_EQ(Position("ABC")->amount, 20);
    EXPECT_TRUE(pf.IsModified());
    EXPECT_EQ(capture.texts().size(), 3u);  // the warning, the question, the rounding warning
}

TEST_F(PfDialogs, TransactionsOnADateShowEveryEntry)
{
    ZShowTrans dialog(nullptr);
    const std::unique_ptr<ZTransaction> t(Trade(MakeDate(2002, 1, 3), kBuyStock, 10, "ABC", 500, 800));
    for (int i = 0; i < 250; ++i)
        dialog.AddTransaction("Portefeuille " + std::to_string(i), *t);
    dialog.show();
    EXPECT_EQ(dialog.Grid()->GetRows(), 251);
    // Entry i is in row i + 1 below the header, so the last of the 250, number 249, is in row 250.
    EXPECT_EQ(dialog.Grid()->GetTextMatrix(250, 0), "Portefeuille 249");
    EXPECT_EQ(dialog.Grid()->GetTextMatrix(250, 1), "ABC");
    EXPECT_EQ(dialog.Grid()->GetTextMatrix(250, 2), "Aankoop aandelen");
    EXPECT_EQ(Find<QLabel>(dialog, 1433)->text().toStdString(), "20261217");
}

TEST_F(PfDialogs, MissingValuesListsUnpricedOptionPositions)
{
    // The option expires in March 2027, after the fixed working date, so the position still needs
    // a value. The series added below has no price yet, which makes it the one missing value.
    engine().AddTransaction(OptionTrade(MakeDate(2002, 2, 4), kOpenBuy, 2, "XYZ", false, MakeDate(2027, 3, 1), 1100, 50));
    ZOptionSeries* series = new ZOptionSeries(MakeDate(2027, 3, 1), 1100);
    price.FindStock("XYZ")->puts = std::make_unique<ZList<ZOptionSeries>>();
    price.FindStock("XYZ")->puts->Add(series);
    int shown = 0;
    ZDialogDriver driver([&shown](ZDialog& dialog) {
        // The cast to a reference throws if the command opens some other kind of dialog.
        auto& complete = dynamic_cast<ZComplete&>(dialog);
        ++shown;
        EXPECT_EQ(complete.Grid()->GetRows(), 2);
        // Type, month and year of the series, then its strike: a put of March 2027 at 11.00.
        EXPECT_EQ(complete.Grid()->GetTextMatrix(1, 1), "pMRT2027-11.00");
        complete.Grid()->SetTextMatrix(1, 2, "0.35");
        dialog.accept();
    });
    RunMissingValuesCommand(pf, nullptr);
    EXPECT_EQ(shown, 1);
    // The 0.35 typed in the grid is stored as 35 cents under the working date.
    EXPECT_EQ(series->prices.GetValueAt(GetQuorinDocHost().GetWorkingDate()), 35);
    // The value is known now, so the second run opens no dialog and only reports that.
    RunMissingValuesCommand(pf, nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(capture.texts().back(), "Alle waarden zijn bekend.");
}

class TariffDialogs : public PfDialogs {
protected:
    // The choice function is global, so it is reset after each test; otherwise a later test could
    // run the function of an earlier one.
    void TearDown() override { SetStringChoice({}); }
    static std::vector<std::string> ListItems(QWidget& dialog)
    {
        std::vector<std::string> items;
        const QListWidget* list = Find<QListWidget>(dialog, 1860);
        for (int i = 0; i < list->count(); ++i)
            items.push_back(list->item(i)->text().toStdString());
        return items;
    }
    static std::string Shown(QWidget& dialog, unsigned id) { return Find<QLabel>(dialog, id)->text().toStdString(); }
};

TEST_F(TariffDialogs, ADocumentWithoutSchemasShowsZeros)
{
    CQuorinDoc empty;
    ZDlgShowTariffs dialog(&empty, nullptr);
    EXPECT_TRUE(ListItems(dialog).empty());
    EXPECT_EQ(Shown(dialog, 1861), "0.00");
    EXPECT_EQ(Shown(dialog, 1863), "0");
    EXPECT_EQ(Shown(dialog, 1866), "0.00%");
    dialog.accept();
    // Accepting the dialog unchanged must not create an empty list or a default schema in a
    // document that had none.
    EXPECT_EQ(empty.tariffs, nullptr);
    EXPECT_EQ(empty.defaultTariff, nullptr);
}

TEST_F(TariffDialogs, SchemasAreAddedFromPresetsAndTheDefaultStays)
{
    // Answers the list of presets in place of the user and checks that five are offered.
    SetStringChoice([](const std::vector<std::string>& items, const std::string& title) {
        EXPECT_EQ(title, "Selecteer een broker");
        EXPECT_EQ(items.size(), 5u);
        return std::vector<std::string>{"Binck"};
    });
    ZDlgShowTariffs dialog(&price, nullptr);
    EXPECT_EQ(ListItems(dialog), std::vector<std::string>{"Bank"});
    EXPECT_EQ(Shown(dialog, 1876), "Bank");
    EXPECT_EQ(Shown(dialog, 1861), "7.50");
    EXPECT_EQ(Shown(dialog, 1866), "0.35%");

    ZDialogDriver driver([](ZDialog& editor) {
        Find<QPushButton>(editor, 1311)->click();
        EXPECT_EQ(Find<QLineEdit>(editor, 1578)->text().toStdString(), "Binck");
        // The percent sign may be typed along; the rate is stored as 35, as checked after
        // accepting.
        Type(editor, 1246, "0.35%");
        editor.accept();
    });
    dialog.OnAddSchema();
    EXPECT_EQ(ListItems(dialog), (std::vector<std::string>{"Bank", "Binck"}));
    EXPECT_EQ(Shown(dialog, 1866), "0.35%");
    EXPECT_EQ(Shown(dialog, 1863), "100000");

    capture.clear();
    // Back to the first schema, which is the default and therefore cannot be deleted.
    Find<QListWidget>(dialog, 1860)->setCurrentRow(0);
    dialog.OnDeleteSchema();
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Het standaard tariefschema kan niet verwijderd worden"});
    dialog.accept();
    ZTariff key("Binck");
    ASSERT_NE(price.tariffs->Find(&key), nullptr);
    EXPECT_EQ(price.tariffs->Find(&key)->shareRate1, 35);
    // A second fee table holding only this schema gives the costs to compare with. Equal results
    // show that accepting also registered the schema for pricing; the test for more than 0 rules
    // out that both are merely zero.
    ZFeeTable alone;
    alone.Register(*price.tariffs->Find(&key));
    EXPECT_GT(price.feeTable.Calculate("Binck", kBuyStock, 100, 0, 20), 0.0);
    EXPECT_EQ(price.feeTable.Calculate("Binck", kBuyStock, 100, 0, 20), alone.Calculate("Binck", kBuyStock, 100, 0, 20));
}

TEST_F(TariffDialogs, ATwentyFirstSchemaIsRefused)
{
    // Starts at 1 because "Bank" already takes a slot, so the loop fills the table exactly.
    for (int i = 1; i < ZFeeTable::kSlots; ++i)
        price.tariffs->Add(new ZTariff("Schema " + std::to_string(i)));
    ZDlgShowTariffs dialog(&price, nullptr);
    int editors = 0;
    ZDialogDriver driver([&editors](ZDialog&) { ++editors; });
    dialog.OnAddSchema();
    // The refusal comes before the editor opens, so the user does not fill in a schema that cannot
    // be kept.
    EXPECT_EQ(editors, 0);
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Er kunnen niet meer dan 20 tariefschema's zijn."});
}

TEST_F(TariffDialogs, RenamingTheDefaultKeepsItTheDefault)
{
    ZDlgShowTariffs dialog(&price, nullptr);
    ZDialogDriver driver([](ZDialog& editor) {
        Type(editor, 1578, "Huisbank");
        editor.accept();
    });
    dialog.OnEditSchema();
    EXPECT_EQ(Shown(dialog, 1876), "Huisbank");
    dialog.accept();
    ASSERT_NE(price.defaultTariff, nullptr);
    EXPECT_EQ(price.defaultTariff->name, "Huisbank");
    // Stocks refer to their schema by name, so renaming it must also update them; otherwise ABC
    // would refer to a name that is gone.
    EXPECT_EQ(price.FindStock("ABC")->tariffName, "Huisbank");
}

TEST_F(TariffDialogs, TheEditorRefusesAnEmptyOrTakenName)
{
    // The names already taken are passed in, so the editor can refuse a duplicate without a
    // document. The three accepts below try an empty name, a taken one and a free one, and only
    // the last closes it.
    ZDlgTariff2 editor({"Bank", "Other"}, nullptr, nullptr);
    editor.show();
    editor.accept();
    Type(editor, 1578, "Other");
    editor.accept();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{"Vul eerst de naam in.",
                                                          "Er bestaat al een tariefschema met deze naam."}));
    Type(editor, 1578, "New");
    editor.accept();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.Result().name, "New");
    EXPECT_EQ(editor.Result().shareFixed, 0);  // empty fields give 0
}

}  // namespace

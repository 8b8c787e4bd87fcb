/*
 * Exercises a transaction from its texts and constructors to pricing, ordering, splits, storage,
 * entry checks and name repair. Stored turns a transaction into bytes and ReadBack loads bytes as
 * a given version, so together they cover both directions of Serialize; the older layouts are
 * built by hand because storing only makes the newest. The fixture supplies the document and
 * captures the messages, so a test has to add its stocks and set the answer to questions before
 * the call that needs them.
 */
#include "transaction.h"

#include "archive.h"
#include "english_resources.h"
#include "portfolio.h"
#include "portfolio_fixture.h"
#include "stock_chooser.h"
#include "tariff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace portfolio_testing;

namespace {

class TransactionTest : public PortfolioTest {};

// An Archive made without bytes is a storing one, so the 3 has no effect on the layout. The
// parameter is not const because Serialize also reads into its object.
std::vector<std::uint8_t> Stored(ZTransaction& t)
{
    Archive out;
    t.Serialize(out, 3);
    return out.bytes();
}

ZTransaction ReadBack(std::vector<std::uint8_t> bytes, short version)
{
    Archive in(std::move(bytes));
    ZTransaction t;
    t.Serialize(in, version);
    // Leftover bytes mean that the reader and the record disagree about the layout, even if the
    // fields look right.
    EXPECT_TRUE(in.atEnd());
    return t;
}

void PutName(Archive& out, const char* text)
{
    char field[20] = {};
    std::memcpy(field, text, std::min(std::strlen(text), sizeof field));
    out.write(field, sizeof field);
}

} // namespace

TEST_F(TransactionTest, TextForms)
{
    // The fraction counts hundred-millionths of a share: 50000000 is a half, so 10 shares show as
    // 10.5. Price and costs are in cents, 2550 showing as 25.50.
    std::unique_ptr<ZTransaction> buy(Trade(MakeDate(2001, 2, 3), kBuyStock, 10, "Ahold", 2550, 1000, 50000000));
    EXPECT_EQ(buy->GetText(), "20010203: Ahold                           BuyStock     10.5      25.50      10.00");
    buy->fraction = 0;
    EXPECT_EQ(buy->GetText(), "20010203: Ahold                           BuyStock     10      25.50      10.00");
    EXPECT_EQ(buy->GetCloseText(), "SellStock    10 Ahold");

    std::unique_ptr<ZTransaction> call(
        OptionTrade(MakeDate(2000, 12, 1), kOpenSell, 2, "KPN", true, MakeDate(2001, 1, 1), 2500, 150, 375));
    EXPECT_EQ(call->GetOptionCode(), "KPN|cJAN2001-25.00 ");
    EXPECT_EQ(call->GetCloseText(), "CloseBuy      2 KPN|cJAN2001-25.00 ");
    EXPECT_EQ(call->GetGridRow(),
              (std::vector<std::string>{"20001201", "KPN|cJAN2001-25.00 ", "OpenSell", "2", "1.50", "3.75"}));

    // This constructor takes a sum in cents. It shows in the price column with the amount left
    // blank, and there is no position to close, hence the empty close text.
    const ZTransaction deposit(MakeDate(2000, 1, 3), kDeposit, 100000);
    EXPECT_EQ(deposit.GetGridRow(), (std::vector<std::string>{"20000103", "", "Deposit", "", "1000.00", "0.00"}));
    EXPECT_EQ(deposit.GetCloseText(), "");
}

TEST_F(TransactionTest, ShownTextsNameTheKindInTheUsersLanguageAndLeaveTheSubject)
{
    // A subject that holds a kind's word stays: the kind is the word before the amount.
    std::unique_ptr<ZTransaction> buy(Trade(MakeDate(2001, 2, 3), kBuyStock, 10, "Dividend SellStock", 2550, 1000, 0));
    std::unique_ptr<ZTransaction> call(
        OptionTrade(MakeDate(2000, 12, 1), kOpenSell, 2, "KPN", true, MakeDate(2001, 1, 1), 2500, 150, 375));
    // Word and amount share fifteen places with the amount at the right, so "CloseBuy      2" and
    // "Sluiten koop  2" are equally long. A longer word keeps one space and pushes the rest along,
    // as "Aankoop aandelen 10" does. In "Expiration12345" the amount touches the word, which must
    // still be found.
    const struct {
        std::string stored;
        std::string dutch;
        std::string english;
    } cases[] = {
        {buy->GetText(), "20010203: Dividend SellStock              Aankoop aandelen 10      25.50      10.00",
         "20010203: Dividend SellStock              Buy shares   10      25.50      10.00"},
        {buy->GetCloseText(), "Verkoop aandelen 10 Dividend SellStock", "Sell shares  10 Dividend SellStock"},
        {call->GetCloseText(), "Sluiten koop  2 KPN|cJAN2001-25.00 ", "Close buy     2 KPN|cJAN2001-25.00 "},
        {"Sluit positie: OpenBuy       3 KPN", "Sluit positie: Openen koop   3 KPN", "Sluit positie: Open buy      3 KPN"},
        {"Expiration12345 KPN", "Expiratie 12345 KPN", "Expiration 12345 KPN"},
        {"a Dividend without an amount", "a Dividend without an amount", "a Dividend without an amount"},
        {"", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZTransaction::ShowActionWord(c.stored), c.dutch) << c.stored;
    EXPECT_EQ(buy->GetShownText(), cases[0].dutch);
    EXPECT_EQ(call->GetShownGridRow()[2], "Openen verkoop");
    EXPECT_EQ(call->GetGridRow()[2], "OpenSell") << "the stored row keeps the stored word";

    // The Dutch checks have to come before this object, which turns the shown texts to English.
    const quorin::testing::EnglishResources english;
    ASSERT_TRUE(english.Loaded());
    for (const auto& c : cases)
        EXPECT_EQ(ZTransaction::ShowActionWord(c.stored), c.english) << c.stored;
}

TEST_F(TransactionTest, ConstructorsKeepTheInvariants)
{
    ZStock* stock = AddFlatStock("A", 1000);
    // The amount of 40, the call flag, the expiry and the strike are all passed in on purpose: a
    // dividend has no use for them, and the constructor must drop them.
    const ZTransaction dividend(MakeDate(2001, 2, 5), kDividend, 40, stock, 1, MakeDate(2001, 3, 1), 2500, 700);
    EXPECT_EQ(dividend.amount, 0);
    EXPECT_EQ(dividend.isCall, 0);
    EXPECT_TRUE(dividend.expiry.IsNull());
    EXPECT_EQ(dividend.strike, 0);
    EXPECT_EQ(dividend.stock, "A");

    const ZTransaction call(MakeDate(2001, 2, 5), kOpenBuy, 2, stock, 1, MakeDate(2001, 3, 1), 2500, 150);
    EXPECT_EQ(call.isCall, 1);
    EXPECT_EQ(call.strike, 2500);

    // A cash action takes a null stock, which becomes an empty name, and loses the fraction given
    // to it.
    const ZTransaction cash(MakeDate(2001, 2, 5), kDeposit, 0, 50000000, nullptr, 0, ZDate(), 0, 100);
    EXPECT_EQ(cash.fraction, 0);
    EXPECT_EQ(cash.costs, 0);
    EXPECT_EQ(cash.stock, "");
}

// A trade is priced by the schemas its document holds when it is made.
TEST_F(TransactionTest, CostsFollowTheDocumentsFeeTableAsItChanges)
{
    ZStock* stock = AddFlatStock("A", 1000);
    stock->AttachDocument(&doc);
    // Makes a new trade on each call, since the costs are worked out in the constructor. The trade
    // is 100 shares at 50.00.
    const auto costsOfABuy = [stock] {
        return ZTransaction(MakeDate(2001, 2, 5), kBuyStock, 100, stock, 0, ZDate(), 0, 5000).costs;
    };
    EXPECT_EQ(costsOfABuy(), 0);  // no schema yet
    doc.feeTable.Register(ZTariff("Bank"));
    EXPECT_EQ(costsOfABuy(), 2250);
    stock->tariffName = "Cheap";
    EXPECT_EQ(costsOfABuy(), 0);  // a schema the table does not hold
    // Without the fixed part the same trade costs 1250 in place of 2250, so that part is 1000
    // cents by default.
    ZTariff cheap("Cheap");
    cheap.shareFixed = 0;
    doc.feeTable.Register(cheap);
    EXPECT_EQ(costsOfABuy(), 1250);
    // Bank goes too, so Cheap becomes the first schema once it is registered again.
    doc.feeTable.Clear();
    EXPECT_EQ(costsOfABuy(), 0);
    doc.feeTable.Register(cheap);
    stock->tariffName.clear();
    EXPECT_EQ(costsOfABuy(), 1250);  // the default is the first schema again
}

TEST_F(TransactionTest, ActionNamesAndCodes)
{
    EXPECT_EQ(ZTransaction::GetActionCode("Costs"), 11);
    // 12 is the code of NoAction and also the answer for a name that is not known. Names match by
    // case, so "buystock" is unknown.
    EXPECT_EQ(ZTransaction::GetActionCode("NoAction"), 12);
    EXPECT_EQ(ZTransaction::GetActionCode("buystock"), 12);
    EXPECT_STREQ(ZTransaction::GetActionName(13), "Unknown action");
    EXPECT_STREQ(ZTransaction::GetActionName(-1), "Unknown action");
    for (int code = 0; code < 12; ++code)
        EXPECT_EQ(ZTransaction::GetActionCode(ZTransaction::GetActionName(code)), code);
}

TEST_F(TransactionTest, ListOrderWithinADayIsByAmountThenPrice)
{
    const ZDate day = MakeDate(2001, 5, 7);
    const ZTransaction deposit(day, kDeposit, 100000);
    std::unique_ptr<ZTransaction> buyOne(Trade(day, kBuyStock, 1, "A", 100));
    std::unique_ptr<ZTransaction> sellFive(Trade(day, kSellStock, 5, "A", 100));
    std::unique_ptr<ZTransaction> buyTen(Trade(day, kBuyStock, 10, "A", 100));
    std::unique_ptr<ZTransaction> earlier(Trade(MakeDate(2001, 5, 4), kBuyStock, 99, "A", 100));
    // The deposit has no share amount, so it precedes the buy of 1 although its price is far
    // higher.
    EXPECT_TRUE(deposit.IsLess(buyOne.get()));
    EXPECT_TRUE(sellFive->IsLess(buyTen.get()));
    EXPECT_TRUE(earlier->IsLess(&deposit));
    // A transaction is not less than itself, as a strict order for sorting demands.
    EXPECT_FALSE(buyTen->IsLess(buyTen.get()));
}

TEST_F(TransactionTest, SplitAdjustsEarlierTradesAndReturnsTheRoundingCash)
{
    ZStock* stock = AddFlatStock("A", 1000);
    std::unique_ptr<ZTransaction> buy(Trade(MakeDate(2001, 3, 1), kBuyStock, 15, "A", 1001));
    // 15 shares at 10.01 cost 150.15. After the split, 5.005 rounds to 5.01 and 30 shares cost
    // 150.30; the difference of 0.15 is returned in currency units, not cents.
    EXPECT_NEAR(buy->ApplySplit(stock, MakeDate(2001, 6, 1), 2.0), 0.15, 1e-12);
    EXPECT_EQ(buy->amount, 30);
    EXPECT_EQ(buy->price, 501);

    std::unique_ptr<ZTransaction> onSplitDay(Trade(MakeDate(2001, 6, 1), kBuyStock, 15, "A", 1001));
    // A trade on the split day itself is already in new shares and stays as it is.
    EXPECT_EQ(onSplitDay->ApplySplit(stock, MakeDate(2001, 6, 1), 2.0), 0);
    EXPECT_EQ(onSplitDay->amount, 15);

    // 3.75 shares double to 7.5: the half stays in the fraction and the whole share carries into
    // the amount.
    std::unique_ptr<ZTransaction> fractional(Trade(MakeDate(2001, 3, 1), kBuyStock, 3, "A", 1000, 0, 75000000));
    fractional->ApplySplit(stock, MakeDate(2001, 6, 1), 2.0);
    EXPECT_EQ(fractional->amount, 7);
    EXPECT_EQ(fractional->fraction, 50000000);
}

// The 50 bytes are two dates of 2, six numbers of 4, the name of 20 and the call flag of 2.
TEST_F(TransactionTest, StoredRecordRoundTripsInFiftyBytes)
{
    std::unique_ptr<ZTransaction> t(
        OptionTrade(MakeDate(2001, 2, 3), kOpenBuy, 4, "KPN", true, MakeDate(2001, 6, 1), 2750, 125, 900));
    t->fraction = 123;
    const std::vector<std::uint8_t> bytes = Stored(*t);
    ASSERT_EQ(bytes.size(), 50u);
    EXPECT_TRUE(ReadBack(bytes, 3).IsEqual(t.get()));
}

TEST_F(TransactionTest, LongNameIsStoredAsItsFirstNineteenCharacters)
{
    std::unique_ptr<ZTransaction> t(Trade(MakeDate(2001, 2, 3), kBuyStock, 1, "ABCDEFGHIJKLMNOPQRSTUVWXY", 100));
    EXPECT_EQ(ReadBack(Stored(*t), 3).stock, "ABCDEFGHIJKLMNOPQRS");
}

TEST_F(TransactionTest, OlderLayoutsRead)
{
    // Version 3 Dividend with an amount: the amount goes.
    std::unique_ptr<ZTransaction> dividend(Trade(MakeDate(2001, 2, 3), kDividend, 12, "A", 5000));
    EXPECT_EQ(ReadBack(Stored(*dividend), 3).amount, 0);

    // Version 1: 46 bytes without the fraction.
    Archive v1;
    WriteDate(v1, MakeDate(2001, 2, 3));
    v1.writeInt32(kBuyStock);
    v1.writeInt32(7);
    PutName(v1, "Ahold");
    v1.writeInt16(0);
    WriteDate(v1, ZDate());
    v1.writeInt32(0);
    v1.writeInt32(2500);
    v1.writeInt32(1000);
    // Guards the record built by hand: it must be the newest layout less the 4 bytes of the
    // fraction.
    ASSERT_EQ(v1.bytes().size(), 46u);
    const ZTransaction one = ReadBack(v1.bytes(), 1);
    EXPECT_EQ(one.amount, 7);
    EXPECT_EQ(one.fraction, 0);
    EXPECT_EQ(one.stock, "Ahold");
    EXPECT_EQ(one.costs, 1000);

    // Version 0: 66 bytes, amounts in currency units, the option as text.
    const auto version0 = [](const char* option) {
        Archive v0;
        v0.writeUInt16(11323);  // days since 1970-01-01: 2001-01-01
        v0.writeInt32(kOpenBuy);
        v0.writeInt32(3);
        PutName(v0, "KPN");
        PutName(v0, option);
        v0.writeDouble(1.26);
        v0.writeDouble(9.0);
        return v0.bytes();
    };
    // The 66 bytes are 2 for the day count, 8 for action and amount, 40 for the two text fields
    // and 16 for the two doubles.
    ASSERT_EQ(version0("cMRT2001").size(), 66u);
    const ZTransaction zero = ReadBack(version0("cMRT2001 25.00"), 0);
    EXPECT_EQ(zero.date, MakeDate(2001, 1, 1));
    EXPECT_EQ(zero.isCall, 1);
    EXPECT_EQ(zero.expiry, MakeDate(2001, 3, 1));
    EXPECT_EQ(zero.strike, 2500);
    EXPECT_EQ(zero.price, 126);
    EXPECT_EQ(zero.costs, 900);
    // An unreadable month costs only the expiry; the record is still read to its end, which
    // ReadBack checks.
    EXPECT_TRUE(ReadBack(version0("pXYZ2001 25.00"), 0).expiry.IsNull());
}

TEST_F(TransactionTest, ValidateRejectsWithTheEntryMessages)
{
    capture.setAnswer(0);
    const ZTransaction emptyDeposit(MakeDate(2001, 2, 5), kDeposit, 0);
    EXPECT_FALSE(emptyDeposit.Validate(&doc));
    EXPECT_EQ(capture.texts().back(), "Waarde kan niet 0 zijn");

    AddFlatStock("KPN", 2500);
    // The amount of 0 raises no message for an expiration. The question about the costs comes
    // first, and the no set above ends the check before the series is looked up.
    std::unique_ptr<ZTransaction> expiry(
        OptionTrade(MakeDate(2001, 2, 5), kExpiration, 0, "KPN", true, MakeDate(2001, 1, 1), 2500, 0));
    EXPECT_FALSE(expiry->Validate(&doc));
    EXPECT_EQ(capture.texts().back(), "Kosten zijn 0\nWeet u het zeker?");
    capture.setAnswer(1);
    EXPECT_TRUE(expiry->Validate(&doc));  // after "yes", the absent series is asked about and accepted
    EXPECT_EQ(capture.texts().back(), "Optieserie is niet aanwezig\nWeet u het zeker?");

    // Each row is sound up to the check it aims at, with prices and costs above 0, so no question
    // about zeros comes in between and the expected message is the last one.
    const struct {
        ZTransaction* t;
        const char* message;
    } rejected[] = {
        {Cash(MakeDate(1996, 2, 29), kDeposit, 100), "Datum te ver in het verleden"},
        {Cash(MakeDate(2026, 12, 18), kDeposit, 100), "Transactie in de toekomst!"},
        {Trade(MakeDate(2001, 2, 5), kBuyStock, 0, "KPN", 100, 100), "Aantal kan niet 0 zijn"},
        {Trade(MakeDate(2001, 2, 5), kBuyStock, 1, "Een fonds met een lange naam", 100, 100),
         "De fondsnaam Een fonds met een lange naam is langer dan 19 tekens.\n"
         "Een portefeuillebestand kan deze naam niet bewaren."},
        {OptionTrade(MakeDate(2001, 2, 5), kOpenBuy, 1, "Onbekend", true, MakeDate(2001, 3, 1), 2500, 100, 100),
         "Kan het fonds niet vinden"},
    };
    for (const auto& c : rejected) {
        // The table holds raw pointers from the fixture's helpers; each is freed at the end of its
        // turn.
        std::unique_ptr<ZTransaction> owned(c.t);
        EXPECT_FALSE(owned->Validate(&doc)) << c.message;
        EXPECT_EQ(capture.texts().back(), c.message);
    }
}

TEST_F(TransactionTest, EntryChecksAndRefusalsFollowTheLanguage)
{
    // Made before the checks run, because the message texts are fetched when they are needed.
    const quorin::testing::EnglishResources english;
    ASSERT_TRUE(english.Loaded());
    capture.setAnswer(0);
    const ZTransaction emptyDeposit(MakeDate(2001, 2, 5), kDeposit, 0);
    EXPECT_FALSE(emptyDeposit.Validate(&doc));
    EXPECT_EQ(capture.texts().back(), "Value cannot be 0");
    EXPECT_EQ(ZPortfolio::GetErrorText(kNotEnoughHeld), "Sale of more than is held.");
    EXPECT_EQ(ZPortfolio::GetErrorText(-70), "Unknown error -70");
}

TEST_F(TransactionTest, RepairStockNameUsesTheRenameTableOrTheChooser)
{
    AddFlatStock("Royal Dutch", 5000);
    doc.AddRename("Koninklijke Olie", "Royal Dutch", false);
    std::unique_ptr<ZTransaction> renamed(Trade(MakeDate(2001, 2, 5), kBuyStock, 1, "Koninklijke Olie", 100));
    EXPECT_EQ(renamed->RepairStockName(&doc), -1);
    EXPECT_EQ(renamed->stock, "Royal Dutch");
    EXPECT_EQ(renamed->RepairStockName(&doc), 1);

    std::unique_ptr<ZTransaction> unknown(Trade(MakeDate(2001, 2, 5), kBuyStock, 1, "Verdwenen", 100));
    EXPECT_EQ(unknown->RepairStockName(&doc), 0);  // no chooser installed: nothing chosen
    // The chooser is shared by the whole program, so the previous one is put back below to keep
    // later tests from using this one.
    const StockChooser previous = SetStockChooser([](CQuorinDoc*) { return std::string("Royal Dutch"); });
    // Gets as far as the chooser only because the question before it is answered with yes, without
    // a setAnswer here.
    EXPECT_EQ(unknown->RepairStockName(&doc), -1);
    SetStockChooser(previous);
    EXPECT_EQ(unknown->stock, "Royal Dutch");
    std::string target;
    // The choice was kept as a rename, so the next transaction with this name needs no question.
    EXPECT_TRUE(doc.FindRename("Verdwenen", &target));
    EXPECT_EQ(target, "Royal Dutch");
}

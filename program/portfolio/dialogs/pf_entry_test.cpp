// The transaction dialog's rules without widgets.
#include "pf_entry.h"

#include "portfolio_fixture.h"

#include <gtest/gtest.h>

namespace {

using portfolio_testing::MakeDate;
using portfolio_testing::OptionTrade;
using portfolio_testing::Trade;

// Comma and point both work as decimal separator. Share actions keep the part behind it, option
// actions drop it, and a text without a number gives zero instead of an error.
TEST(PfEntry, QuantitiesKeepAFractionOnlyForShares)
{
    struct Case {
        const char* text;
        int action;
        int whole, fraction;
    };
    // "12.05" must give 5000000 and "12.5" 50000000: the fraction counts 1e-8 units, so the zero
    // after the separator matters.
    const Case cases[] = {
        {"12,5", kBuyStock, 12, 50000000}, {"12.5", kSellStock, 12, 50000000}, {"12,5", kOpenBuy, 12, 0},
        {"12.05", kBuyStock, 12, 5000000}, {"7", kBuyStock, 7, 0},             {"", kBuyStock, 0, 0},
        {"abc", kOpenSell, 0, 0},
    };
    for (const Case& c : cases) {
        const ZQuantity q = pf_entry::ParseQuantity(c.text, c.action);
        EXPECT_EQ(q.whole, c.whole) << c.text;
        EXPECT_EQ(q.fraction, c.fraction) << c.text;
    }
    // The way back drops the trailing zeros, and a whole amount gets no separator at all.
    EXPECT_EQ(pf_entry::QuantityText(12, 5000000), "12.05");
    EXPECT_EQ(pf_entry::QuantityText(12, 50000000), "12.5");
    EXPECT_EQ(pf_entry::QuantityText(7, 0), "7");
}

// Between -99 and -1 cents the whole part is 0, which cannot carry a minus sign, so the text has
// to get it separately.
TEST(PfEntry, AmountsKeepTheirSignBelowOneUnit)
{
    // The last two cases are the limits of int. The lowest is written as a subtraction because
    // 2147483648 itself does not fit in an int.
    const std::pair<int, const char*> cases[] = {
        {0, "0.00"},       {5, "0.05"},         {-1, "-0.01"},          {-10, "-0.10"},
        {-99, "-0.99"},    {-100, "-1.00"},     {-1234, "-12.34"},      {1234, "12.34"},
        {2147483647, "21474836.47"},            {-2147483647 - 1, "-21474836.48"},
    };
    for (const auto& [cents, text] : cases)
        EXPECT_EQ(pf_entry::CentsText(cents), text) << cents;
}

// The date's own month still belongs to the current year, an earlier month moves the list on by
// one year, and StartYear changes between 30 September and 1 October.
TEST(PfEntry, OptionYearsFollowTheDateAndMonth)
{
    EXPECT_EQ(pf_entry::OfferedYears(MakeDate(2004, 1, 15), 1), (std::vector<int>{2004, 2005, 2006, 2007, 2008, 2009}));
    EXPECT_EQ(pf_entry::OfferedYears(MakeDate(2004, 3, 15), 1).front(), 2005);  // January has passed
    EXPECT_EQ(pf_entry::OfferedYears(MakeDate(2004, 3, 15), 3).front(), 2004);
    EXPECT_EQ(pf_entry::StartYear(MakeDate(2004, 9, 30)), 2004);
    EXPECT_EQ(pf_entry::StartYear(MakeDate(2004, 10, 1)), 2005);
    // The date is passed in, so the expected end, 2026 + 6 = 2032, does not depend on the day the
    // test runs.
    const std::vector<int> all = pf_entry::AllYears(MakeDate(2026, 12, 17));
    EXPECT_EQ(all.front(), 1996);
    EXPECT_EQ(all.back(), 2032);
}

// Takes a share and an option trade through TextsOf and BuildTransaction and expects an equal
// record, so a field lost or rounded on either way shows up.
TEST(PfEntry, TextsOfATransactionBuildItAgain)
{
    // Set up before the dates are formatted as text and parsed again.
    pricedata_testing::InitTestCalendar();
    // 12 shares plus 5000000 units of 1e-8 is 12.05; price and costs are in cents, so 995 must
    // read "9.95".
    std::unique_ptr<ZTransaction> share(Trade(MakeDate(2004, 2, 3), kBuyStock, 12, "ABC", 1525, 995, 5000000));
    std::unique_ptr<ZTransaction> option(
        OptionTrade(MakeDate(2004, 2, 3), kOpenSell, 3, "ABC", false, MakeDate(2005, 3, 1), 2250, 105, 1200));
    // Both kinds are needed: the share leaves the option texts empty, the option fills them.
    for (const ZTransaction* t : {share.get(), option.get()}) {
        const ZPfEntryTexts texts = pf_entry::TextsOf(*t);
        const std::unique_ptr<ZTransaction> rebuilt = pf_entry::BuildTransaction(nullptr, texts);
        rebuilt->stock = t->stock;  // no price document names the stock here
        EXPECT_TRUE(rebuilt->IsEqual(t)) << t->GetText() << " / " << rebuilt->GetText();
    }
    EXPECT_EQ(pf_entry::TextsOf(*share).amount, "12.05");
    EXPECT_EQ(pf_entry::TextsOf(*share).costs, "9.95");
    // The month name is the Dutch one, so March reads MRT, and the strike of 2250 cents ends
    // without padding.
    EXPECT_EQ(pf_entry::OptionText(*option), "pMRT2005-22.50");
}

// The lookup must compare the whole record. "AB" differs from the listed trades at 500 only in its
// name, so matching on the start of a name would wrongly find one.
TEST(PfEntry, ARowFindsExactlyItsOwnRecord)
{
    ZList<ZTransaction> list;
    // Makes the iteration order equal the order of the Add calls, on which first and second
    // depend.
    list.SetInsertMode(kInsertBack);
    list.Add(Trade(MakeDate(2004, 2, 3), kBuyStock, 10, "ABC-X", 1500));
    list.Add(Trade(MakeDate(2004, 2, 3), kBuyStock, 10, "ABC", 500));
    list.Add(Trade(MakeDate(2004, 2, 3), kBuyStock, 10, "ABC", 500));
    // A separate object with the same content, so the match cannot come from comparing addresses.
    std::unique_ptr<ZTransaction> abc(Trade(MakeDate(2004, 2, 3), kBuyStock, 10, "ABC", 500));
    std::unique_ptr<ZTransaction> other(Trade(MakeDate(2004, 2, 3), kBuyStock, 10, "AB", 500));
    ZListIter<ZTransaction> it(&list);
    const ZTransaction* first = it.First();
    const ZTransaction* second = it.Next();
    EXPECT_EQ(pf_entry::FindSame(&list, *first), first);
    EXPECT_EQ(pf_entry::FindSame(&list, *abc), second);  // of identical ones the first
    EXPECT_EQ(pf_entry::FindSame(&list, *other), nullptr);
}

// Uses one share position, one bought call and one written put, so each closing action meets a
// position it accepts, and selling shares and selling an option each meet one they must refuse.
TEST(PfEntry, ClosingActionsOfferWhatTheyClose)
{
    const ZDate day = MakeDate(2004, 2, 3);
    std::unique_ptr<ZTransaction> shares(Trade(day, kBuyStock, 10, "ABC", 500));
    std::unique_ptr<ZTransaction> bought(OptionTrade(day, kOpenBuy, 1, "ABC", true, MakeDate(2005, 1, 1), 500, 50));
    std::unique_ptr<ZTransaction> written(OptionTrade(day, kOpenSell, 1, "ABC", false, MakeDate(2005, 1, 1), 500, 50));
    EXPECT_TRUE(pf_entry::CanClose(kSellStock, *shares));
    EXPECT_FALSE(pf_entry::CanClose(kSellStock, *bought));
    EXPECT_TRUE(pf_entry::CanClose(kCloseSell, *bought));
    EXPECT_FALSE(pf_entry::CanClose(kCloseSell, *written));
    EXPECT_TRUE(pf_entry::CanClose(kCloseBuy, *written));
    EXPECT_TRUE(pf_entry::CanClose(kExpiration, *bought));
    EXPECT_TRUE(pf_entry::CanClose(kExpiration, *written));
    // An action that opens a position closes nothing, not even shares of its own kind.
    EXPECT_FALSE(pf_entry::CanClose(kBuyStock, *shares));
}

}  // namespace

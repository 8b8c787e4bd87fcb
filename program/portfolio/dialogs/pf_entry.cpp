/*
 * Converts between the texts of a transaction entry and a ZTransaction, and holds the rules for
 * closing positions, option years and costs. Money becomes whole cents and parts of shares become
 * 1e-8 units, so both are rounded once, on entry. ParseQuantity, Cents and BuildTransaction report
 * no errors, so bad input has to be caught with TypedValueError beforehand. TextsOf is the way
 * back from BuildTransaction. The functions share no state but the constant month table.
 */
#include "pf_entry.h"

#include "portfolio.h"
#include "quorin_doc.h"
#include "text_format.h"
#include "typed_value.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pf_entry {

// The lambda runs once, on the first call; later calls return a reference to the same vector.
const std::vector<std::string>& MonthAbbreviations()
{
    static const std::vector<std::string> months = [] {
        std::vector<std::string> names;
        for (int month = 1; month <= 12; ++month)
            names.emplace_back(MonthName(MonthNames::DutchShort, month));
        return names;
    }();
    return months;
}

// The comparison is exact, including case. Position 0 gives 1, so "MRT" gives 3.
int MonthNumber(const std::string& text)
{
    const auto& months = MonthAbbreviations();
    for (std::size_t i = 0; i < months.size(); ++i)
        if (months[i] == text)
            return static_cast<int>(i) + 1;
    return 13;
}

std::string OptionText(const ZTransaction& t)
{
    std::string text = FormatString("%c%s%04d-%-6.2f", t.isCall ? 'c' : 'p',
                                    MonthName(MonthNames::DutchShort, t.expiry.Month()), t.expiry.Year(),
                                    t.strike / 100.0);
    // The format pads the strike to six characters on the right, so 5.00 ends in two spaces that
    // are removed here.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

ZQuantity ParseQuantity(const std::string& text, int action)
{
    const double number = ParseNumber(text);
    ZQuantity quantity;
    // Beyond the engine's limits anyway; kept inside int so that the engine refuses it.
    const double whole = std::trunc(std::min(number, 2e9));
    quantity.whole = static_cast<int>(whole);
    const bool shares = action == kBuyStock || action == kSellStock;
    // Without a separator the fraction stays 0. "12,5" for shares gives whole 12 and 0.5 * 1e8 =
    // 50000000; the added 0.5 rounds, so a binary remainder just below the true value does not
    // lose a unit.
    if (shares && text.find_first_of(".,") != std::string::npos)
        quantity.fraction = static_cast<int>((number - whole) * ZTransaction::kFractionUnit + 0.5);
    return quantity;
}

std::string QuantityText(int amount, int fraction)
{
    // A temporary transaction is used only for its FractionDigits: 12 with fraction 5000000 gives
    // "12.05", and fraction 0 adds nothing.
    ZTransaction t;
    t.fraction = fraction;
    return std::to_string(amount) + t.FractionDigits();
}

int Cents(const std::string& text)
{
    // Adding 0.5 rounds to the nearest cent: 9.95 * 100 may land just below 995 and would
    // otherwise be cut to 994. The cap of 2e9 keeps the cast inside int.
    return static_cast<int>(std::min(ParseNumber(text) * 100 + 0.5, 2e9));
}

// The value is widened before its sign is dropped, because the lowest int has no positive
// counterpart in int.
std::string CentsText(int cents)
{
    // The sign goes in front of the whole amount: -10 cents has no whole units to carry it.
    const long long magnitude = std::llabs(static_cast<long long>(cents));
    return FormatString("%s%lld.%02lld", cents < 0 ? "-" : "", magnitude / 100, magnitude % 100);
}

// Has to name the same actions as the cases of CanClose; an action added to one belongs in the
// other.
bool IsClosingAction(int action)
{
    return action == kSellStock || action == kCloseBuy || action == kCloseSell || action == kExpiration;
}

// Selling closes what was bought and buying closes what was written. Expiration ends both kinds of
// option position, but never shares.
bool CanClose(int action, const ZTransaction& position)
{
    switch (action) {
    case kSellStock: return position.action == kBuyStock;
    case kCloseSell: return position.action == kOpenBuy;
    case kCloseBuy: return position.action == kOpenSell;
    case kExpiration: return position.action == kOpenBuy || position.action == kOpenSell;
    default: return false;
    }
}

// The pointers lead to the engine's own elements, not to copies, so they must not be used once the
// positions list changes or goes away.
std::vector<const ZTransaction*> ClosablePositions(const ZPortfolio& engine, int action)
{
    std::vector<const ZTransaction*> found;
    ZListIter<ZTransaction> it(engine.positions.get());
    for (const ZTransaction* position = it.First(); position; position = it.Next())
        if (CanClose(action, *position))
            found.push_back(position);
    return found;
}

std::vector<int> OfferedYears(ZDate date, int month)
{
    // The month of the date itself still counts as this year. On 15 March 2004, month 1 starts at
    // 2005 and month 3 at 2004.
    const int first = month < date.Month() ? date.Year() + 1 : date.Year();
    std::vector<int> years;
    for (int year = first; year < first + 6; ++year)
        years.push_back(year);
    return years;
}

int StartYear(ZDate date)
{
    return date.Month() >= 10 ? date.Year() + 1 : date.Year();
}

std::vector<int> AllYears(ZDate today)
{
    std::vector<int> years;
    for (int year = 1996; year <= today.Year() + 6; ++year)
        years.push_back(year);
    return years;
}

// costs is written only when the result is true. The fee table gets the price in currency units,
// not cents, and the fraction as part of a unit: 50000000 becomes 0.5.
bool EntryCosts(CQuorinDoc* document, const ZPfEntryTexts& texts, double* costs)
{
    const int action = ZTransaction::GetActionCode(texts.action);
    const ZQuantity quantity = ParseQuantity(texts.amount, action);
    const double price = ParseNumber(texts.price);
    // An amount below one share, such as 0.5, has whole 0 but still counts as a quantity.
    if ((quantity.whole == 0 && quantity.fraction == 0) || price == 0 || !document)
        return false;
    const ZStock* stock = document->FindStock(texts.stock);
    if (!stock)
        return false;
    *costs = document->feeTable.Calculate(stock->GetTariffName(), action, quantity.whole,
                                          double(quantity.fraction) / ZTransaction::kFractionUnit, price);
    return true;
}

std::string TypedValueError(const ZPfEntryTexts& texts)
{
    ZDate date;
    double quantity = 0;
    int cents = 0;
    // Each later check runs only while error is empty, so the first bad field decides the message.
    // The parsed values are discarded.
    std::string error = typed_value::Date(res_ids::IDS_FIELD_DATE, texts.date, &date);
    if (error.empty())
        error = typed_value::Number(res_ids::IDS_FIELD_QUANTITY, texts.amount, 0, typed_value::kMaxQuantity, &quantity);
    if (error.empty())
        error = typed_value::Cents(res_ids::IDS_FIELD_PRICE, texts.price, &cents);
    if (error.empty())
        error = typed_value::Cents(res_ids::IDS_FIELD_COSTS, texts.costs, &cents);
    const int action = ZTransaction::GetActionCode(texts.action);
    // Relies on the option actions being numbered without a gap from kOpenBuy to kExpiration. For
    // shares the strike text is ignored, whatever it holds.
    if (error.empty() && action >= kOpenBuy && action <= kExpiration)
        error = typed_value::Cents(res_ids::IDS_FIELD_STRIKE, texts.strike, &cents);
    return error;
}

std::unique_ptr<ZTransaction> BuildTransaction(CQuorinDoc* document, const ZPfEntryTexts& texts)
{
    ZDate date;
    date.Parse(texts.date.c_str());
    const int action = ZTransaction::GetActionCode(texts.action);
    const ZQuantity quantity = ParseQuantity(texts.amount, action);
    ZDate expiry;
    // An expiry is stored as the first day of its month. Share entries from TextsOf leave year and
    // month empty, which gives year 0 and month 13 here.
    expiry.Set(std::atoi(texts.year.c_str()), MonthNumber(texts.month), 1, false);
    // Without a document, or for an unknown name, the transaction is still built but with a null
    // stock.
    const ZStock* stock = document ? document->FindStock(texts.stock) : nullptr;
    auto t = std::make_unique<ZTransaction>(date, action, quantity.whole, quantity.fraction, stock,
                                            texts.callPut == "c", expiry, Cents(texts.strike), Cents(texts.price));
    t->costs = Cents(texts.costs);
    return t;
}

ZPfEntryTexts TextsOf(const ZTransaction& t)
{
    ZPfEntryTexts texts;
    texts.date = t.date.Format();
    texts.action = ZTransaction::GetActionName(t.action);
    texts.amount = QuantityText(t.amount, t.fraction);
    texts.stock = t.stock;
    texts.price = CentsText(t.price);
    texts.costs = CentsText(t.costs);
    // For shares the four option texts stay empty.
    if (t.IsOption()) {
        texts.callPut = t.isCall ? "c" : "p";
        texts.month = MonthName(MonthNames::DutchShort, t.expiry.Month());
        texts.year = std::to_string(t.expiry.Year());
        texts.strike = CentsText(t.strike);
    }
    return texts;
}

// Compares by content, so row may be a separate copy. The result points into list and lives no
// longer than its element there.
const ZTransaction* FindSame(const ZList<ZTransaction>* list, const ZTransaction& row)
{
    ZListIter<ZTransaction> it(list);
    for (const ZTransaction* t = it.First(); t; t = it.Next())
        if (t->IsEqual(&row))
            return t;
    return nullptr;
}

}  // namespace pf_entry

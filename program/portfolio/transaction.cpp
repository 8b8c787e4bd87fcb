/*
 * Builds transaction records, orders them, writes them as text and adjusts them for splits. The
 * constructors blank the fields an action has no use for and take the costs from the fee table of
 * the stock's own document. GetText lays out a line with the fixed English action names;
 * GetShownText passes that line through ShowActionWord, which finds the action word again and
 * swaps in the user's. ApplySplit changes a record in place and returns what the rounding cost or
 * gained.
 */
#include "transaction.h"

#include "message_text.h"
#include "quorin_doc.h"
#include "stock.h"
#include "tariff.h"
#include "text_format.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// Indexed by ZTransactionAction, so the order must follow the enum. GetActionCode and
// ShowActionWord look for these exact words, and the longest, such as Withdrawal, just fill the
// ten-character column of GetText.
const char* const kActionNames[] = {"BuyStock",  "SellStock", "OpenBuy",  "OpenSell", "CloseBuy",
                                    "CloseSell", "Expiration", "Dividend", "Deposit",  "Withdrawal",
                                    "Interest",  "Costs",     "NoAction"};

int TradeCosts(const ZStock* stock, int action, int amount, int fraction, int price)
{
    // The fees of the stock's own price document; none without one.
    if (!stock || !stock->document || stock->document->feeTable.IsEmpty())
        return 0;
    const double costs = stock->document->feeTable.Calculate(stock->tariffName, action, amount,
                                                             double(fraction) / ZTransaction::kFractionUnit, price / 100.0);
    // Rounds to the nearest cent: 7.256 becomes 725.6, then 726.1, cut to 726.
    return static_cast<int>(costs * 100 + 0.5);
}

// An expiry and the cash actions carry no quantity.
bool HasQuantity(int action)
{
    return action < kExpiration || action > kCosts;
}

bool IsOptionAction(int action)
{
    return action >= kOpenBuy && action <= kExpiration;
}

template <class T>
int Compare(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

std::string Format(const char* format, auto... args)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// cents / 100.0 as "%1.2f" gives it, without printf: the quotient lies far
// nearer to its two decimals than a rounding step, so they are the cents.
std::string CentsText(std::int32_t cents)
{
    // Widened first, since negating the lowest 32-bit value would overflow. The sign is written
    // apart because the whole part of -5 cents is 0 and would lose it: the text is -0.05.
    const std::int64_t signedCents = cents;
    const std::uint64_t magnitude = static_cast<std::uint64_t>(signedCents < 0 ? -signedCents : signedCents);
    char text[24];
    char* end = text;
    if (signedCents < 0)
        *end++ = '-';
    end = std::to_chars(end, text + sizeof text, magnitude / 100).ptr;
    *end++ = '.';
    *end++ = static_cast<char>('0' + magnitude / 10 % 10);
    *end++ = static_cast<char>('0' + magnitude % 10);
    return std::string(text, end);
}

} // namespace

// The fees use this->amount and this->fraction, already blanked for actions without a quantity;
// the plain names would be the raw parameters. This works because members are initialised in
// declaration order and costs is declared last. A null stock leaves the name empty and the costs
// 0.
ZTransaction::ZTransaction(ZDate date, int action, int amount, int fraction, const ZStock* stock, int isCall,
                           ZDate expiry, int strike, int price)
    : date(date),
      action(action),
      amount(HasQuantity(action) ? amount : 0),
      fraction(HasQuantity(action) ? fraction : 0),
      stock(stock ? stock->name : std::string()),
      isCall(IsOptionAction(action) ? static_cast<std::int16_t>(isCall) : std::int16_t(0)),
      expiry(IsOptionAction(action) ? expiry : ZDate()),
      strike(IsOptionAction(action) ? strike : 0),
      price(price),
      costs(TradeCosts(stock, action, this->amount, this->fraction, price))
{
}

// The cash sum goes into price; amount stays 0.
ZTransaction::ZTransaction(ZDate date, int action, int value) : date(date), action(action), price(value) {}

// The first field that differs decides. Amount comes first and action last, so on one date a sale
// of 50 shares sorts before a purchase of 100.
bool ZTransaction::IsLessOnTheSameDate(const ZTransaction& other) const
{
    int c = Compare(amount, other.amount);
    if (!c)
        c = Compare(fraction, other.fraction);
    if (!c)
        c = Compare(price, other.price);
    if (!c)
        c = Compare(costs, other.costs);
    if (!c)
        c = std::strcmp(stock.c_str(), other.stock.c_str());
    if (!c)
        c = Compare(isCall != 0, other.isCall != 0);
    if (!c)
        c = Compare(expiry, other.expiry);
    if (!c)
        c = Compare(strike, other.strike);
    if (!c)
        c = Compare(action, other.action);
    return c < 0;
}

std::string ZTransaction::GetOptionCode() const
{
    const int year = expiry.Year();
    // The digit arithmetic further down holds for years of up to four digits; others go through
    // printf.
    if (year < 0 || year > 9999)
        return Format("%s|%c%s%04d-%-6.2f", stock.c_str(), isCall ? 'c' : 'p',
                      MonthName(MonthNames::DutchShort, expiry.Month()), year, strike / 100.0);
    // The same text without printf: a history has one per option row.
    std::string code = stock;
    code += '|';
    code += isCall ? 'c' : 'p';
    code += MonthName(MonthNames::DutchShort, expiry.Month());
    const char yearDigits[] = {char('0' + year / 1000), char('0' + year / 100 % 10), char('0' + year / 10 % 10),
                               char('0' + year % 10), '-'};
    code.append(yearDigits, sizeof yearDigits);
    const std::string strikeText = CentsText(strike);
    code += strikeText;
    // Pads as %-6.2f does above: 2500 gives 25.00 and one space, 12500 gives 125.00 and none.
    if (strikeText.size() < 6)
        code.append(6 - strikeText.size(), ' ');
    return code;
}

std::string ZTransaction::FractionDigits() const
{
    if (fraction == 0)
        return {};
    // The finest step is eight decimals, so ten lose nothing. 50000000 becomes 0.5000000000, then
    // 0.5 and finally .5, ready to follow the whole amount.
    std::string text = FormatFixed(double(fraction) / kFractionUnit, 10);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    const std::size_t point = text.find('.');
    return point == std::string::npos ? std::string() : text.substr(point);
}

const char* ZTransaction::GetActionName(int code)
{
    return code >= 0 && code <= kNoAction ? kActionNames[code] : "Unknown action";
}

int ZTransaction::GetActionCode(const std::string& name)
{
    for (int code = 0; code < kNoAction; ++code)
        if (name == kActionNames[code])
            return code;
    return kNoAction;
}

namespace {

// Where word last stands as the kind of a transaction line: a whole word
// followed by its amount (the number after the padding); npos when nowhere.
std::size_t LastKindWord(const std::string& line, std::string_view word)
{
    // Searches backwards. A match at 0 ends the loop, because p - 1 would wrap to npos and start
    // again from the end of the line.
    for (std::size_t p = line.rfind(word); p != std::string::npos; p = p == 0 ? std::string::npos : line.rfind(word, p - 1)) {
        std::size_t next = p + word.size();
        while (next < line.size() && line[next] == ' ')
            ++next;
        // The digit test passes over a stock that bears an action's name: in a line with Costs,
        // padding and then BuyStock, the next character after the padding is a letter.
        if ((p == 0 || line[p - 1] == ' ') && next < line.size() && std::isdigit(static_cast<unsigned char>(line[next])))
            return p;
    }
    return std::string::npos;
}

} // namespace

std::string ZTransaction::ShowActionWord(const std::string& storedLine)
{
    std::size_t at = std::string::npos;
    int code = kNoAction;
    for (int c = 0; c < kNoAction; ++c) {
        const std::size_t p = LastKindWord(storedLine, kActionNames[c]);
        if (p != std::string::npos && (at == std::string::npos || p > at)) {
            at = p;
            code = c;
        }
    }
    if (code == kNoAction)
        return storedLine;
    std::string shown = ActionText(code);
    // The stored word fills a column of ten: a longer text takes what padding
    // it can and keeps one space before the amount.
    std::size_t end = at + std::string_view(kActionNames[code]).size();
    // Costs followed by nine spaces and a 0, shown as an eight-letter text, gives up three spaces,
    // so the 0 keeps its column. A shorter text is not padded, and the rest of the line moves
    // left.
    while (end + 1 < storedLine.size() && storedLine[end] == ' ' && storedLine[end + 1] == ' ' &&
           shown.size() > end - at)
        ++end;
    if (storedLine[end] != ' ')
        shown += ' ';
    return storedLine.substr(0, at) + shown + storedLine.substr(end);
}

std::string ZTransaction::GetShownText() const
{
    return ShowActionWord(GetText());
}

namespace {

// The stock or option a transaction is about, as lists show it.
std::string Subject(const ZTransaction& t)
{
    if (t.action == kBuyStock || t.action == kSellStock || t.action == kDividend)
        return t.stock;
    if (t.IsOption())
        return t.GetOptionCode();
    return {};
}

} // namespace

std::string ZTransaction::GetText() const
{
    std::string text = date.Format() + ": " + Subject(*this);
    if (text.size() < 42)
        text.append(42 - text.size(), ' ');
    if (fraction != 0)
        text += Format("%-10s%5ld%s  %9.2f  %9.2f", GetActionName(action), long(amount), FractionDigits().c_str(),
                       price / 100.0, costs / 100.0);
    else
        text += Format("%-10s%5ld  %9.2f  %9.2f", GetActionName(action), long(amount), price / 100.0,
                       costs / 100.0);
    return text;
}

std::vector<std::string> ZTransaction::GetGridRow() const
{
    std::string amountText;
    // An amount of 0 with a fraction still shows, as in 0.5; without either the cell stays empty.
    if (fraction != 0)
        amountText = Format("%ld%s", long(amount), FractionDigits().c_str());
    else if (amount != 0)
        amountText = std::to_string(amount);
    // A large history builds one row per transaction: no printf.
    return {date.Format(), Subject(*this), GetActionName(action), amountText, CentsText(price), CentsText(costs)};
}

std::vector<std::string> ZTransaction::GetShownGridRow() const
{
    std::vector<std::string> row = GetGridRow();
    // Index 2 is the action column of GetGridRow; the two must change together.
    row[2] = ActionText(action);
    return row;
}

std::string ZTransaction::GetCloseText() const
{
    int closing;
    switch (action) {
    case kBuyStock: closing = kSellStock; break;
    case kOpenBuy: closing = kCloseSell; break;
    case kOpenSell: closing = kCloseBuy; break;
    default: return {};
    }
    std::string text = fraction != 0
                           ? Format("%-10s%5ld%s ", GetActionName(closing), long(amount), FractionDigits().c_str())
                           : Format("%-10s%5ld ", GetActionName(closing), long(amount));
    return text + (action == kBuyStock ? stock : GetOptionCode());
}

double ZTransaction::ApplySplit(const ZStock* splitStock, ZDate splitDate, double factor)
{
    // A trade on the split date itself is left alone, and so are dividends, which count as cash.
    // Written as !(factor > 0), the test turns away NaN too.
    if (IsCash() || !splitStock || stock != splitStock->GetName() || !(date < splitDate) || !(factor > 0))
        return 0;
    const std::int64_t before = ShareValue(price);
    // With factor 2, a purchase of 10.5 shares at 2501 is worth 26261 before. The fraction scales
    // to 100000000, which carries one whole share, giving 20 + 1 = 21 and no fraction; the price
    // rounds to 1251. The value after is 26271, so the result is 0.10.
    const double scaledFraction = std::trunc(fraction * factor + 0.5);
    const double whole = std::trunc(scaledFraction / kFractionUnit);
    const double newAmount = std::trunc(amount * factor + 0.5) + whole;
    const double newFraction = scaledFraction - whole * kFractionUnit;
    const double newStrike = std::trunc(strike / factor + 0.5);
    const double newPrice = std::trunc(price / factor + 0.5);
    // Checked before the first field is assigned, so a record changes as a whole or not at all.
    // The negated test also catches NaN and infinity. The fraction is a remainder below
    // kFractionUnit and needs no check.
    for (double field : {newAmount, newStrike, newPrice})
        if (!(std::fabs(field) < INT32_MAX))
            return 0;  // a factor that the fields cannot hold leaves the record as it was
    amount = static_cast<std::int32_t>(newAmount);
    fraction = static_cast<std::int32_t>(newFraction);
    strike = static_cast<std::int32_t>(newStrike);
    price = static_cast<std::int32_t>(newPrice);
    const std::int64_t after = ShareValue(price);
    if (after == before)
        return 0;
    const double d = double(after - before);
    // A rise in value counts as positive for a purchase and negative for a sale. Shares divide the
    // cents by 100; options return them undivided.
    switch (action) {
    case kBuyStock: return d / 100;
    case kSellStock: return -d / 100;
    case kOpenBuy:
    case kCloseBuy:
    case kExpiration: return d;
    case kOpenSell:
    case kCloseSell: return -d;
    default: return 0;
    }
}

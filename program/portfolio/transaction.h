#pragma once
// ZTransaction: one portfolio transaction (a trade in shares or options, an
// option expiry or a cash movement). Portfolio files store these records,
// the engine keeps its applied transactions and open positions as them, and
// every back-test replays its signals into an engine as them.
#include "date.h"
#include "pool.h"

#include <cstdint>
#include <string>
#include <vector>

class Archive;
class CQuorinDoc;
class ZStock;

enum ZTransactionAction : int {
    kBuyStock = 0,
    kSellStock = 1,
    kOpenBuy = 2,
    kOpenSell = 3,
    kCloseBuy = 4,
    kCloseSell = 5,
    kExpiration = 6,
    kDividend = 7,
    kDeposit = 8,
    kWithdrawal = 9,
    kInterest = 10,
    kCosts = 11,
    kNoAction = 12,
};

class ZTransaction final : public ZPooled<ZPoolTransaction> {
public:
    static constexpr std::int32_t kFractionUnit = 100000000;  // fraction counts 1e-8 units
    static constexpr int kStoredNameLength = 19;               // bytes of a stored stock name
    static constexpr int kRecordSize = 50;                     // current stored record

    ZTransaction() = default;
    ZTransaction(const ZTransaction&) = default;
    ZTransaction& operator=(const ZTransaction&) = default;
    // Moves that cannot throw: vectors of rows holding a transaction move them when they grow.
    ZTransaction(ZTransaction&&) noexcept = default;
    ZTransaction& operator=(ZTransaction&&) noexcept = default;
    ZTransaction(ZDate date, int action, int amount, const ZStock* stock, int isCall, ZDate expiry, int strike,
                 int price)
        : ZTransaction(date, action, amount, 0, stock, isCall, expiry, strike, price)
    {
    }
    ZTransaction(ZDate date, int action, int amount, int fraction, const ZStock* stock, int isCall, ZDate expiry,
                 int strike, int price);
    // A cash transaction.
    ZTransaction(ZDate date, int action, int value);

    bool IsEqual(const ZTransaction* other) const
    {
        // The numbers first: the name is the dearest compare.
        return date == other->date && action == other->action && amount == other->amount &&
               fraction == other->fraction && isCall == other->isCall && expiry == other->expiry &&
               strike == other->strike && price == other->price && costs == other->costs && stock == other->stock;
    }
    bool Differs(const ZTransaction* other) const { return !IsEqual(other); }
    // The order of a transaction list: date, amount, fraction, price, costs,
    // stock, call flag, expiry, strike, action. Lists mostly grow by date, so
    // that step is inline.
    bool IsLess(const ZTransaction* other) const
    {
        return date != other->date ? date < other->date : IsLessOnTheSameDate(*other);
    }

    // "yyyymmdd: <name or option>   <action> <amount> <price> <costs>".
    std::string GetText() const;
    // Date, stock or option, action, amount, price, costs.
    std::vector<std::string> GetGridRow() const;
    // The same with the action in the user's language, for windows.
    std::vector<std::string> GetShownGridRow() const;
    // For a position: the transaction that closes it; empty for others.
    std::string GetCloseText() const;
    // GetText with the kind in the user's language, for messages.
    std::string GetShownText() const;
    std::string GetStockName() const { return stock; }
    // "name|cJAN2001-25.00 ".
    std::string GetOptionCode() const;

    static const char* GetActionName(int code);
    static int GetActionCode(const std::string& name);
    // A stored transaction line (GetText, GetCloseText, an advice line) with
    // its kind in the user's language. The kind is the line's last word that
    // names one: only numbers follow it, while the subject before it is free.
    static std::string ShowActionWord(const std::string& storedLine);

    // The checks of a transaction the user enters; messages through the
    // message boxes, false when the user or a check rejects it.
    bool Validate(CQuorinDoc* document) const;
    // Adjusts a transaction of the stock dated before the split; the cash
    // difference of the rounding in currency units.
    double ApplySplit(const ZStock* stock, ZDate splitDate, double factor);
    // Writes the current layout, or reads the layout of version 0-3.
    void Serialize(Archive& archive, short version);
    // 1 the name is known, -1 it was replaced, 0 it stays unknown.
    int RepairStockName(CQuorinDoc* document);

    bool IsOption() const { return action >= kOpenBuy && action <= kExpiration; }
    bool IsCash() const { return action >= kDividend && action <= kCosts; }
    // Same stock, call flag (set or not), expiry and strike.
    bool SameSeries(const ZTransaction& other) const
    {
        return stock == other.stock && (isCall != 0) == (other.isCall != 0) && expiry == other.expiry &&
               strike == other.strike;
    }
    // Cents of price x (amount + fraction), in 64 bits.
    std::int64_t ShareValue(std::int64_t unitPrice) const;
    // The fraction's digits: ".5" for half a unit; empty without one.
    std::string FractionDigits() const;

    ZDate date;
    std::int32_t action = kNoAction;
    std::int32_t amount = 0;
    std::int32_t fraction = 0;
    std::string stock;
    std::int16_t isCall = 0;
    ZDate expiry;
    std::int32_t strike = 0;
    std::int32_t price = 0;
    std::int32_t costs = 0;

private:
    bool IsLessOnTheSameDate(const ZTransaction& other) const;
    void Read(Archive& archive, short version);
    void ReadVersion0(Archive& archive);
    void Write(Archive& archive) const;
    bool CheckOptionSeries(CQuorinDoc* document) const;
};

// The cents of x times a fraction, rounded: trunc(x x fraction / 1e8 + 0.5), 0 without a fraction.
inline std::int64_t FractionCents(std::int64_t x, std::int32_t fraction)
{
    if (fraction == 0)
        return 0;
    return static_cast<std::int64_t>(static_cast<double>(x) * fraction / ZTransaction::kFractionUnit + 0.5);
}

inline std::int64_t ZTransaction::ShareValue(std::int64_t unitPrice) const
{
    return std::int64_t(amount) * unitPrice + FractionCents(unitPrice, fraction);
}

#pragma once
// The transaction dialog's rules without its widgets: how the typed texts
// become a transaction, which positions an action can close, which option
// years are offered and what the entry costs.
#include "date.h"
#include "transaction.h"
#include "zlist.h"

#include <memory>
#include <string>
#include <vector>

class CQuorinDoc;
class ZPortfolio;

// The texts of the transaction dialog's fields.
struct ZPfEntryTexts {
    std::string date;     // yyyymmdd
    std::string action;   // an action name
    std::string amount;
    std::string stock;
    std::string callPut;  // "c" or "p"
    std::string month;    // a month abbreviation
    std::string year;
    std::string strike;   // currency units
    std::string price;    // currency units
    std::string costs;    // currency units
};

struct ZQuantity {
    int whole = 0;
    int fraction = 0;  // 1e-8 units; only shares are bought or sold in parts
};

namespace pf_entry {

// The twelve month abbreviations, January first.
const std::vector<std::string>& MonthAbbreviations();
// 1-12, or 13 when text is no abbreviation.
int MonthNumber(const std::string& text);
// "c"/"p", month abbreviation, four-digit year, '-', the strike: "cJAN2001-25.00".
std::string OptionText(const ZTransaction& t);

// The typed amount of action: whole units, and for shares the part after a
// '.' or ','.
ZQuantity ParseQuantity(const std::string& text, int action);
// The amount as the dialog shows it: "12", "12.5".
std::string QuantityText(int amount, int fraction);
// Currency units typed as text, in cents.
int Cents(const std::string& text);
// Currency units with two decimals, "-0.10" for -10 cents.
std::string CentsText(int cents);

// The actions that close a position: the stock list offers only what they can close.
bool IsClosingAction(int action);
// Whether a transaction of action can close position.
bool CanClose(int action, const ZTransaction& position);
// The open positions of engine that action can close, in list order.
std::vector<const ZTransaction*> ClosablePositions(const ZPortfolio& engine, int action);

// Six consecutive option years from the year of date, or from the next year
// when month lies before date's month.
std::vector<int> OfferedYears(ZDate date, int month);
// The option year a new transaction starts with: the year of date, the next
// one from October on.
int StartYear(ZDate date);
// Every year a changed transaction may name: 1996 up to six years after today.
std::vector<int> AllYears(ZDate today);

// The fee in currency units of the entry, by the stock's fee schema; false
// when there is nothing to price (no quantity, no price, no such stock).
bool EntryCosts(CQuorinDoc* document, const ZPfEntryTexts& texts, double* costs);

// The message for the first field of the texts that holds no allowed value
// (a date the calendar lacks, a number with other characters, an amount out
// of range); empty when every field the action uses may be taken as typed.
std::string TypedValueError(const ZPfEntryTexts& texts);

// The transaction the texts describe, with the typed costs.
std::unique_ptr<ZTransaction> BuildTransaction(CQuorinDoc* document, const ZPfEntryTexts& texts);
// The texts of an existing transaction (change mode): its stored costs, not recomputed ones.
ZPfEntryTexts TextsOf(const ZTransaction& t);

// The first element of list equal to row; null when none. Identical
// transactions are one record to the user: the first stands for them all.
const ZTransaction* FindSame(const ZList<ZTransaction>* list, const ZTransaction& row);

}  // namespace pf_entry

#pragma once
// Rewrites of a price document's series that its maintenance commands make:
// a stock split, old option data dropped, prices deleted over a range. Plain
// C++ on the price data; the dialogs gather the choices and ask the questions.
#include "date.h"

#include <functional>
#include <string>
#include <vector>

class CQuorinDoc;
class ZStock;

// Divides every close and dividend before the split date, and the strikes and
// prices of every option series with a price before it, by factor (rounded to
// whole cents). The split date itself and later closes stay.
void SplitStockPrices(ZStock& stock, ZDate splitDate, double factor);

// Drops every option price of the stock dated before date, then every series
// (put or call) left without a price window.
void DeleteOptionsBefore(ZStock& stock, ZDate date);

// What the deletion of prices removes.
struct ZDeleteValuesRequest {
    std::vector<std::string> stocks;
    ZDate start;
    ZDate end;
    bool stockPrices = true;
    bool optionPrices = false;
    bool calls = false;
    bool puts = false;
    ZDate firstExpiry;  // expiry bounds, both taken
    ZDate lastExpiry;
    int firstStrike = 0;  // cents, both taken
    int lastStrike = 0;
};

// One price the deletion asks about; option is null for a close.
struct ZValueQuestion {
    const ZStock* stock;
    ZDate date;
    bool isCall;
    ZDate expiry;
    int strike;
    bool option;
};
// The ZAskAnswer to one question.
using ZValueAsk = std::function<int(const ZValueQuestion&)>;

// Deletes the matching prices of the request's stocks, each after the
// question unless it was answered Always yes; Always no ends the current stock's
// closes or the current series, Stop the whole run. The number deleted.
int DeleteValues(CQuorinDoc& document, const ZDeleteValuesRequest& request, const ZValueAsk& ask);

#pragma once
// Test helpers: a price document with stocks and closes, an engine bound to
// it, and short ways to write transactions.
#include "message_box.h"
#include "portfolio.h"
#include "quorin_doc.h"
#include "test_calendar.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace portfolio_testing {

using pricedata_testing::MakeDate;

inline ZTransaction* Trade(ZDate date, int action, int amount, const std::string& stock, int price, int costs = 0,
                           int fraction = 0)
{
    auto* t = new ZTransaction;
    t->date = date;
    t->action = action;
    t->amount = amount;
    t->fraction = fraction;
    t->stock = stock;
    t->price = price;
    t->costs = costs;
    return t;
}

inline ZTransaction* OptionTrade(ZDate date, int action, int amount, const std::string& stock, bool isCall,
                                 ZDate expiry, int strike, int price, int costs = 0)
{
    ZTransaction* t = Trade(date, action, amount, stock, price, costs);
    t->isCall = isCall;
    t->expiry = expiry;
    t->strike = strike;
    return t;
}

inline ZTransaction* Cash(ZDate date, int action, int value)
{
    return new ZTransaction(date, action, value);
}

// Adds to the document a stock with a close on every trading day from..until
// given by closeOf.
inline ZStock* AddDailyStock(CQuorinDoc& doc, const std::string& name, ZDate from, ZDate until,
                             const std::function<int(ZDate)>& closeOf)
{
    ZStock* stock = NewStock(name);
    for (ZDate d = from; !(until < d); d.AddDay())
        if (d.IsTradingDay())
            stock->SetPriceAt(d, closeOf(d));
    doc.AddStock(stock);
    return stock;
}

class PortfolioTest : public ::testing::Test {
protected:
    void SetUp() override { pricedata_testing::InitTestCalendar(); }

    // A stock with a close on every trading day from..until given by closeOf.
    ZStock* AddStock(const std::string& name, ZDate from, ZDate until, const std::function<int(ZDate)>& closeOf)
    {
        return AddDailyStock(doc, name, from, until, closeOf);
    }
    ZStock* AddFlatStock(const std::string& name, int close)
    {
        return AddStock(name, MakeDate(2000, 1, 1), MakeDate(2002, 12, 31), [close](ZDate) { return close; });
    }

    MessageCapture capture{1};
    CQuorinDoc doc;
    ZPortfolio engine{&doc};
};

} // namespace portfolio_testing

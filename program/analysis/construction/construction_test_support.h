#pragma once
// Test helpers: a price document with an option stock closing at 26.30 up to
// today, 15 December 2026, with an implied volatility of 30 %.
#include "construction.h"
#include "message_box.h"
#include "portfolio.h"
#include "quorin_doc.h"
#include "test_calendar.h"

#include <gtest/gtest.h>

namespace construction_testing {

using pricedata_testing::MakeDate;

inline ZDate WorkedToday()
{
    return MakeDate(2026, 12, 15);
}

// Today becomes date for the calendar and every engine.
inline void SetToday(ZDate date)
{
    pricedata_testing::TestClock().SetNow(pricedata_testing::LocalTime(date.Year(), date.Month(), date.Day(), 14));
    ZCalendar::Init();
}

inline constexpr int kWorkedClose = 2630;
inline constexpr double kWorkedVolatility = 0.3;

// Every option stock of doc gets the volatility for today, after the
// document has renewed its stale caches (which would empty them later).
inline void SeedVolatility(CQuorinDoc& doc, double volatility = kWorkedVolatility)
{
    doc.ResetStockCaches();
    ZListIter<ZStock> it(doc.stocks.get());
    for (ZStock* stock = it.First(); stock; stock = it.Next())
        if (stock->volatilityCache)
            stock->volatilityCache->SetValue(ZCalendar::TodayNumber(), static_cast<int>(volatility * 1000000));
}

// An option stock with a close of close on every day from 1 December 2026 up to lastClose.
inline ZStock* AddOptionStock(CQuorinDoc& doc, const std::string& name, int close, ZDate lastClose)
{
    ZStock* stock = NewStock(name);
    stock->hasOptions = 1;
    for (ZDate d = MakeDate(2026, 12, 1); !(lastClose < d); d.AddDay())
        stock->SetPriceAt(d, close);
    doc.AddStock(stock);
    doc.cachesStale = true;
    SeedVolatility(doc);
    return stock;
}

// Today is set before the members are made: a construction's dates start at today.
struct WorkedDay {
    WorkedDay()
    {
        pricedata_testing::InitTestCalendar();
        SetToday(WorkedToday());
    }
    ~WorkedDay() { SetToday(pricedata_testing::FixedToday()); }
};

class ConstructionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stock = AddOptionStock(doc, "Ahold", kWorkedClose, WorkedToday());
        doc.SelectStock("Ahold");
        construction.CheckStock();
    }
    WorkedDay day;
    MessageCapture capture{1};
    CQuorinDoc doc;
    ZStock* stock = nullptr;
    ZConstruction construction{&doc};
};

}  // namespace construction_testing

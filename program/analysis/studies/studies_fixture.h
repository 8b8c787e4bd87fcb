/*
 * Every test gets its own document, filled through Add or AddSeries, and Stocks() gives the list
 * in the form the statistics functions take.
 */
#pragma once
// Test helpers: a price document of named stocks with closes on given days.
#include "quorin_doc.h"
#include "test_calendar.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace studies_testing {

using pricedata_testing::MakeDate;

inline unsigned DayOf(int year, int month, int day)
{
    return MakeDate(year, month, day).GetDayNumber();
}

class StudiesTest : public ::testing::Test {
protected:
    // The calendar has to be set up before a test makes dates, so a derived fixture with its own
    // SetUp calls this one first, as OptionStudy does.
    void SetUp() override { pricedata_testing::InitTestCalendar(); }

    ZStock* Add(const std::string& name)
    {
        // The pointer stays usable after the stock joins the document, so tests add closes to it
        // later.
        ZStock* stock = NewStock(name);
        doc.AddStock(stock);
        return stock;
    }
    // Closes in cents on consecutive day numbers from first.
    ZStock* AddSeries(const std::string& name, unsigned first, const std::vector<int>& cents)
    {
        ZStock* stock = Add(name);
        for (std::size_t i = 0; i < cents.size(); ++i)
            stock->SetPrice(first + static_cast<unsigned>(i), cents[i]);
        return stock;
    }
    std::vector<const ZStock*> Stocks() const
    {
        std::vector<const ZStock*> list;
        ZListIter<ZStock> it(doc.stocks.get());
        for (const ZStock* stock = it.First(); stock; stock = it.Next())
            list.push_back(stock);
        return list;
    }

    CQuorinDoc doc;
};

}  // namespace studies_testing

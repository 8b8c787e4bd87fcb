/*
 * Pins down how stored prices are rewritten in bulk: a split that divides older closes, dividends
 * and option series, the removal of old option prices, and a deletion that asks about prices in a
 * range of dates. The base fixture holds an in-memory document; tests add stocks and series to it,
 * run a rewrite and read the values back, where -1 marks a date without a price. The derived
 * fixture prepares two stocks and a request, and feeds scripted answers to the deletion while
 * recording its questions.
 */
#include "price_rewrites.h"

#include "interfaces/auxserv.h"
#include "quorin_doc.h"
#include "stock.h"
#include "test_calendar.h"

#include <gtest/gtest.h>

#include <utility>

using pricedata_testing::MakeDate;

namespace {

// gtest builds a new fixture for each test, so stocks and prices added in one test are gone in the
// next.
class PriceRewriteTest : public ::testing::Test {
protected:
    void SetUp() override { pricedata_testing::InitTestCalendar(); }

    // The pointer stays in use after the document has taken the stock, so tests set prices and
    // read results through it.
    ZStock* AddStock(const std::string& name)
    {
        ZStock* stock = NewStock(name);
        doc.AddStock(stock);
        return stock;
    }
    // An empty price list is allowed and gives a series without prices, which the test for
    // deleting options needs.
    static ZOptionSeries* AddSeries(ZList<ZOptionSeries>& list, ZDate expiry, int strike,
                                    std::initializer_list<std::pair<ZDate, int>> prices)
    {
        auto* series = new ZOptionSeries(expiry, strike);
        for (const auto& [date, cents] : prices)
            series->SetPriceAt(date, cents);
        list.Add(series);
        return series;
    }
    // (strike, price on a date) of every series of a list, in list order.
    static std::vector<std::pair<int, int>> Strikes(const ZList<ZOptionSeries>& list, ZDate date)
    {
        std::vector<std::pair<int, int>> out;
        ZListIter<ZOptionSeries> it(&list);
        for (const ZOptionSeries* s = it.First(); s; s = it.Next())
            out.emplace_back(s->strike, s->prices.GetValueAt(date));
        return out;
    }

    CQuorinDoc doc;
    // These two dates lie on either side of the boundary: 31 May is the last day a split on 1 June
    // touches, and 1 June itself must keep its price.
    const ZDate before = MakeDate(2001, 5, 31);
    const ZDate split = MakeDate(2001, 6, 1);
    const ZDate after = MakeDate(2001, 6, 5);
    const ZDate expiry = MakeDate(2001, 12, 1);
};

TEST_F(PriceRewriteTest, SplitDividesClosesAndDividendsBeforeTheDate)
{
    ZStock* stock = AddStock("A");
    stock->SetPriceAt(MakeDate(2001, 5, 30), 3000);
    stock->SetPriceAt(before, 3001);
    stock->SetPriceAt(split, 1510);
    stock->dividends->Add(MakeDate(2001, 4, 2), 100);
    stock->dividends->Add(after, 100);
    SplitStockPrices(*stock, split, 2.0);
    EXPECT_EQ(stock->prices->GetValueAt(MakeDate(2001, 5, 30)), 1500);
    EXPECT_EQ(stock->prices->GetValueAt(before), 1501);  // 15.005 rounds up
    EXPECT_EQ(stock->prices->GetValueAt(split), 1510);
    EXPECT_EQ(stock->dividends->GetValue(0), 50);
    EXPECT_EQ(stock->dividends->GetValue(1), 100);

    // Factor 3 leaves remainders that round down: a dividend of 100 becomes 33 (33.33) and a close
    // of 1234 becomes 411 (411.33).
    ZStock* thirds = AddStock("B");
    thirds->dividends->Add(MakeDate(2001, 4, 2), 100);
    thirds->SetPriceAt(before, 1234);
    SplitStockPrices(*thirds, split, 3.0);
    EXPECT_EQ(thirds->dividends->GetValue(0), 33);

    // A factor of 1 must change nothing, so the values from the split by 3 stay as they are.
    SplitStockPrices(*thirds, split, 1.0);
    EXPECT_EQ(thirds->dividends->GetValue(0), 33);
    EXPECT_EQ(thirds->prices->GetValueAt(before), 411);
}

TEST_F(PriceRewriteTest, SplitConvertsOptionSeriesWithEarlierPrices)
{
    // 20.00 with earlier prices, 10.00 with later prices only: they join.
    ZStock* joined = AddStock("A");
    AddSeries(*joined->calls, expiry, 2000, {{before, 400}, {after, 210}});
    AddSeries(*joined->calls, expiry, 1000, {{after, 300}});
    // The price on 1 June or later is divided too, because the series converts as a whole: 210
    // becomes 105. On the shared date that 105 replaces the 300 of the series already at 10.00.
    SplitStockPrices(*joined, split, 2.0);
    EXPECT_EQ(Strikes(*joined->calls, before), (std::vector<std::pair<int, int>>{{1000, 200}}));
    EXPECT_EQ(Strikes(*joined->calls, after), (std::vector<std::pair<int, int>>{{1000, 105}}));

    // 10.00 with earlier prices converts itself: it becomes 5.00 and the
    // converted 20.00 stays the 10.00 series.
    ZStock* both = AddStock("B");
    AddSeries(*both->calls, expiry, 2000, {{before, 400}});
    AddSeries(*both->calls, expiry, 1000, {{before, 900}, {after, 800}});
    AddSeries(*both->puts, expiry, 2000, {{after, 70}});  // prices after the split only: left alone
    SplitStockPrices(*both, split, 2.0);
    // The lower strike comes first although the 20.00 series was added first. The -1 below shows
    // that the new 10.00 series did not pick up the 800 that belonged to the old one.
    EXPECT_EQ(Strikes(*both->calls, before), (std::vector<std::pair<int, int>>{{500, 450}, {1000, 200}}));
    EXPECT_EQ(Strikes(*both->calls, after), (std::vector<std::pair<int, int>>{{500, 400}, {1000, -1}}));
    EXPECT_EQ(Strikes(*both->puts, after), (std::vector<std::pair<int, int>>{{2000, 70}}));

    // Two series that convert to the same strike are both kept.
    ZStock* twins = AddStock("C");
    AddSeries(*twins->calls, expiry, 2000, {{before, 400}});
    // 1999 / 2 is 999.5, which rounds to 1000, the same strike as 2000 / 2. Both series have
    // prices before the split, so neither may swallow the other.
    AddSeries(*twins->calls, expiry, 1999, {{before, 402}});
    SplitStockPrices(*twins, split, 2.0);
    EXPECT_EQ(twins->calls->GetCount(), 2);
}

TEST_F(PriceRewriteTest, DeleteOptionsDropsPricesBeforeTheDateAndEmptySeries)
{
    ZStock* stock = AddStock("A");
    AddSeries(*stock->puts, expiry, 1000, {{MakeDate(2000, 1, 3), 100}});  // its window ends long before
    AddSeries(*stock->puts, expiry, 1200, {{MakeDate(2001, 5, 2), 100}, {split, 90}, {after, 80}});  // spans
    AddSeries(*stock->calls, expiry, 1000, {});                                      // empty
    // The 10.00 put loses its one price and goes with it, the 12.00 put loses only 2 May, and the
    // call that had no price to begin with is removed as well.
    DeleteOptionsBefore(*stock, split);
    EXPECT_EQ(Strikes(*stock->puts, split), (std::vector<std::pair<int, int>>{{1200, 90}}));  // the date keeps its price
    EXPECT_EQ(Strikes(*stock->puts, after), (std::vector<std::pair<int, int>>{{1200, 80}}));
    EXPECT_EQ(stock->calls->GetCount(), 0);
}

// Each stock gets closes on 1, 2 and 3 May and one option price on 2 May, so a deletion that takes
// everything removes 2 * (3 + 1) = 8 prices.
class DeleteValuesTest : public PriceRewriteTest {
protected:
    void SetUp() override
    {
        // gtest calls only the most derived SetUp, so the calendar set up in the base has to be
        // asked for here.
        PriceRewriteTest::SetUp();
        for (const char* name : {"A", "B"}) {
            ZStock* stock = AddStock(name);
            stock->hasOptions = 1;
            for (ZDate d = MakeDate(2001, 5, 1); d < MakeDate(2001, 5, 4); d.AddDay())
                stock->SetPriceAt(d, 1000);
            AddSeries(*stock->calls, MakeDate(1997, 1, 17), 1000, {{MakeDate(2001, 5, 2), 50}});
        }
        // The request covers all of the prices above; a test narrows it by changing one or more
        // fields before it calls Run.
        request.stocks = {"A", "B"};
        request.start = MakeDate(2001, 5, 1);
        request.end = MakeDate(2001, 5, 3);
        request.optionPrices = true;
        request.calls = true;
        request.firstExpiry = MakeDate(1997, 1, 1);
        request.lastExpiry = MakeDate(1997, 2, 1);
        request.lastStrike = 999999;
    }

    // Answers are used up from the front, one per question, and No is given once they run out. The
    // questions are appended to asked, which keeps growing over several runs until a test clears
    // it.
    int Run(std::vector<int> answers)
    {
        return DeleteValues(doc, request, [&](const ZValueQuestion& q) {
            asked.push_back(q.stock->name + (q.option ? " option " : " ") + q.date.Format());
            if (answers.empty())
                return int(ZAskNo);
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
    }

    ZDeleteValuesRequest request;
    std::vector<std::string> asked;
};

TEST_F(DeleteValuesTest, AlwaysYesDeletesEveryLaterPriceWithoutAsking)
{
    EXPECT_EQ(Run({ZAskAlwaysYes}), 8);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(doc.FindStock("B")->prices->GetValueAt(MakeDate(2001, 5, 3)), -1);
}

TEST_F(DeleteValuesTest, AlwaysNoEndsOnlyTheStocksClosesStopEndsAll)
{
    // A's first close gets Always no, which skips its other closes but not its option; that option
    // gets Yes. B then gets No and Yes, and its last two questions fall back to No, so two prices
    // go.
    EXPECT_EQ(Run({ZAskAlwaysNo, ZAskYes, ZAskNo, ZAskYes}), 2);
    EXPECT_EQ(asked, (std::vector<std::string>{"A 20010501", "A option 20010502", "B 20010501", "B 20010502",
                                               "B 20010503", "B option 20010502"}));
    EXPECT_EQ(doc.FindStock("A")->prices->GetValueAt(MakeDate(2001, 5, 2)), 1000);
    EXPECT_EQ(doc.FindStock("B")->prices->GetValueAt(MakeDate(2001, 5, 2)), -1);

    asked.clear();
    // A's close of 1 May survived the first run, so there is still something to ask about; Stop
    // ends the run there.
    EXPECT_EQ(Run({ZAskStop}), 0);
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(DeleteValuesTest, OptionBoundsAndTheOptionsFlag)
{
    request.stockPrices = false;
    request.lastExpiry = MakeDate(1997, 1, 1);  // a first day of a month: 17 January lies after it
    EXPECT_EQ(Run({ZAskAlwaysYes}), 0);
    request.lastExpiry = MakeDate(1997, 2, 1);
    // Without the options flag B's series is passed over, although its expiry fits the bounds. The
    // single recorded question also proves that the run before asked nothing.
    doc.FindStock("B")->hasOptions = 0;
    EXPECT_EQ(Run({ZAskAlwaysYes}), 1);
    EXPECT_EQ(asked, (std::vector<std::string>{"A option 20010502"}));

    request.start = MakeDate(2001, 5, 4);  // a start after the end deletes nothing
    // Closes are switched on again, so that the zero comes from the reversed dates and not from
    // closes being left out.
    request.stockPrices = true;
    EXPECT_EQ(Run({ZAskAlwaysYes}), 0);
}

}  // namespace

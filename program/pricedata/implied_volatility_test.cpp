/*
 * Checks that a stock's implied volatility comes back from option quotes that OptionValue itself
 * priced at a known volatility. Those quotes are rounded to whole cents, so most results are
 * compared within a tolerance. The later tests cover the day a value is cached under, which series
 * count towards the mean, and reads from many threads. Closes have to be set before quotes, since
 * the quotes are priced from them.
 */
#include "quorin_doc.h"

#include "test_calendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <thread>
#include <vector>

using pricedata_testing::MakeDate;

namespace {

class ImpliedVolatility : public ::testing::Test {
protected:
    void SetUp() override
    {
        pricedata_testing::InitTestCalendar();
        stock = NewStock("KPN");
        stock->hasOptions = 1;
        doc.AddStock(stock);
    }

    // Quotes on day for series of the month at these strikes, priced at sigma.
    void Quote(const ZDate& day, const ZDate& month, std::initializer_list<int> strikes, double sigma)
    {
        // Prices are based on the close of this same day, so SetPriceAt for the day must come
        // before Quote.
        const int close = stock->prices->GetValueAt(day);
        for (int strike : strikes)
            for (auto* list : {stock->calls.get(), stock->puts.get()}) {
                // Each call makes new series, so quoting two days for one month and strike gives
                // two series with one quote each.
                auto* series = new ZOptionSeries(month, strike);
                const short isCall = list == stock->calls.get();
                series->SetPriceAt(day, doc.OptionValue(close, series, day, sigma, isCall, stock->dividends.get()));
                list->Add(series);
            }
    }

    unsigned Day(const ZDate& date) const { return date.GetDayNumber(); }

    CQuorinDoc doc;
    ZStock* stock = nullptr;
};

} // namespace

TEST_F(ImpliedVolatility, RecoversTheVolatilityOfTheQuotes)
{
    const ZDate day = MakeDate(2004, 3, 5);
    stock->SetPriceAt(day, 10000);
    stock->dividends->Add(MakeDate(2004, 4, 20), 80);
    Quote(day, MakeDate(2004, 6, 1), {9000, 9500, 10000, 10500, 11000}, 0.25);
    Quote(day, MakeDate(2004, 9, 1), {9000, 10000, 11000}, 0.25);
    // Called once the close, the dividend and the quotes are in place, as the volatility read next
    // depends on all of them.
    doc.ResetStockCaches();
    EXPECT_NEAR(stock->GetImpliedVolatility(Day(day)), 0.25, 0.002);

    ZListIter<ZOptionSeries> calls(stock->calls.get());
    const ZOptionSeries* atTheMoney = calls.First();
    // The loop has no end check; it relies on the quotes above having put calls with strike 10000
    // in the list.
    while (atTheMoney->strike != 10000)
        atTheMoney = calls.Next();
    EXPECT_NEAR(stock->OptionImpliedVolatility(&doc, atTheMoney, Day(day), true), 0.25, 0.0005);
}

TEST_F(ImpliedVolatility, ExactValueAtFifteenPercent)
{
    const ZDate day = MakeDate(2004, 3, 5);
    stock->SetPriceAt(day, 2500);
    ZOptionSeries series(MakeDate(2004, 12, 1), 2500);
    // This series is not added to the stock's lists: OptionImpliedVolatility works on the series
    // it is handed.
    series.SetPriceAt(day, doc.OptionValue(2500, &series, day, 0.15, 1, nullptr));
    EXPECT_NEAR(stock->OptionImpliedVolatility(&doc, &series, Day(day), true), 0.15, 0.002);
}

TEST_F(ImpliedVolatility, CachedUnderTheDayOfTheClose)
{
    const ZDate friday = MakeDate(2004, 3, 5);
    const ZDate sunday = MakeDate(2004, 3, 7);
    stock->SetPriceAt(friday, 10000);
    Quote(friday, MakeDate(2004, 6, 1), {10000}, 0.3);
    doc.ResetStockCaches();
    const double v = stock->GetImpliedVolatility(Day(sunday));
    EXPECT_NEAR(v, 0.3, 0.003);
    // The cache holds whole millionths, so a volatility of 0.3 is stored as about 300000. The
    // small addend keeps a product just under a whole number from being cut one step too low.
    EXPECT_EQ(stock->volatilityCache->GetValue(Day(friday)), static_cast<int>(v * 1000000 + 1e-6));
    // A negative value means that the day has no entry. Asked for Sunday, the stock files the
    // result under Friday, the day of the close it used.
    EXPECT_LT(stock->volatilityCache->GetValue(Day(sunday)), 0);

    // A stock without options, or without a cache, has none.
    stock->hasOptions = 0;
    EXPECT_EQ(stock->GetImpliedVolatility(Day(friday)), 0);
    ZStock loose("LOS");
    loose.hasOptions = 1;
    EXPECT_EQ(loose.GetImpliedVolatility(Day(friday)), 0);
}

TEST_F(ImpliedVolatility, WhichSeriesCount)
{
    // The table has one entry per month from January 1996, so 8 * 12 + 3 = 99 entries make March
    // 2004 the last one.
    doc.expirationDays.assign((2004 - 1996) * 12 + 3, 19);  // March 2004 expires on the 19th
    const ZDate tenth = MakeDate(2004, 3, 10);
    const ZDate eleventh = MakeDate(2004, 3, 11);
    for (const ZDate& day : {tenth, eleventh}) {
        stock->SetPriceAt(day, 10000);
        Quote(day, MakeDate(2004, 3, 1), {10000}, 0.4);
    }
    // On the tenth the series has nine days left and counts; on the eleventh it has eight and does
    // not, which leaves nothing to average and gives 0.
    EXPECT_NEAR(stock->ComputeImpliedVolatility(&doc, Day(tenth)), 0.4, 0.01);
    EXPECT_EQ(stock->ComputeImpliedVolatility(&doc, Day(eleventh)), 0);

    // Expiring on the day itself: no volatility, and not counted.
    const ZDate expiry = MakeDate(2004, 3, 19);
    stock->SetPriceAt(expiry, 10000);
    ZListIter<ZOptionSeries> calls(stock->calls.get());
    calls.First()->SetPriceAt(expiry, 100);
    EXPECT_EQ(stock->OptionImpliedVolatility(&doc, calls.First(), Day(expiry), true), 0);

    // A quote below the intrinsic value, which no volatility explains, is
    // left out of the mean.
    const ZDate day = MakeDate(2004, 3, 5);
    stock->SetPriceAt(day, 10000);
    Quote(day, MakeDate(2004, 6, 1), {10000}, 0.2);
    // With a close of 10000 this call with strike 5000 is worth over 5000 cents at any volatility,
    // so a quote of 1 cent yields practically 0. Counted in, it would pull the mean well below
    // 0.2.
    auto* tooCheap = new ZOptionSeries(MakeDate(2004, 6, 1), 5000);
    tooCheap->SetPriceAt(day, 1);
    stock->calls->Add(tooCheap);
    EXPECT_LE(stock->OptionImpliedVolatility(&doc, tooCheap, Day(day), true), 0.00005);
    EXPECT_NEAR(stock->ComputeImpliedVolatility(&doc, Day(day)), 0.2, 0.003);
}

TEST_F(ImpliedVolatility, EnginesOnManyThreadsFillTheCacheAtOnce)
{
    // Option back-tests on several threads value options on the same stock:
    // each asks for days the others have not cached yet.
    std::vector<unsigned> days;
    // Every calendar day is asked for, but only trading days get a close and quotes, so the other
    // days must fall back on an earlier close. The volatility rises with each day, so that a value
    // taken from the wrong trading day shows.
    for (ZDate d = MakeDate(2004, 3, 1); d < MakeDate(2004, 5, 1); d.AddDay()) {
        days.push_back(Day(d));
        if (!d.IsTradingDay())
            continue;
        stock->SetPriceAt(d, 10000 + 10 * int(days.size()));
        Quote(d, MakeDate(2004, 9, 1), {9500, 10000, 10500}, 0.2 + 0.002 * double(days.size()));
    }
    // The results of a single thread are the reference; the threaded run has to equal them
    // exactly, without a tolerance.
    std::vector<double> alone;
    doc.ResetStockCaches();
    for (unsigned day : days)
        alone.push_back(stock->GetImpliedVolatility(day));

    stock->AttachDocument(&doc);  // an empty cache again
    std::vector<std::vector<double>> seen(8, std::vector<double>(days.size()));
    std::vector<std::thread> threads;
    // t is captured by value because the loop moves on while the threads run. Each thread writes
    // only its own row of seen, sized beforehand, so these writes need no lock.
    for (std::size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] {
            std::vector<std::size_t> order(days.size());
            for (std::size_t i = 0; i < order.size(); ++i)
                order[i] = i;
            // The fixed seeds 1 to 8 make each thread's order repeatable from run to run.
            std::shuffle(order.begin(), order.end(), std::minstd_rand(unsigned(t) + 1));
            for (std::size_t i : order)
                seen[t][i] = stock->GetImpliedVolatility(days[i]);
        });
    for (std::thread& thread : threads)
        thread.join();
    for (const std::vector<double>& values : seen)
        EXPECT_EQ(values, alone);
}

/*
 * Checks option values against worked figures and a closed formula, then the cases around expiry
 * and the order in which OptionPrice picks its source. The fixture sets the expiry table so that
 * June 2004 ends on the 18th, and most dates are given as a number of days before it. Strikes,
 * closes and results are in cents.
 */
#include "quorin_doc.h"

#include "test_calendar.h"

#include <gtest/gtest.h>

#include <cmath>

using pricedata_testing::MakeDate;

namespace {

// The calendar's answer is used without a check, so the day must lie within the test calendar.
ZDate DaysBefore(const ZDate& date, int days)
{
    return *ZCalendar::GetDate(date.GetDayNumber() - days);
}

// Options of June 2004 expire on the 18th here; months past the table on the 15th.
class OptionPricing : public ::testing::Test {
protected:
    void SetUp() override
    {
        pricedata_testing::InitTestCalendar();
        // 8 * 12 + 6 = 102 monthly entries from January 1996 make June 2004 the last one, which
        // the next line sets to 18.
        doc.expirationDays.assign((2004 - 1996) * 12 + 6, 20);
        doc.expirationDays.back() = 18;
    }

    int Value(int s, int k, const ZDate& date, double sigma, short isCall, const ZDatedSeries* dividends = nullptr)
    {
        // A temporary series without quotes is enough, as OptionValue uses only its expiry and
        // strike.
        const ZOptionSeries series(kExpiryMonth, k);
        return doc.OptionValue(s, &series, date, sigma, isCall, dividends);
    }

    const ZDate kExpiryMonth = MakeDate(2004, 6, 1);
    const ZDate kExpiryDay = MakeDate(2004, 6, 18);
    CQuorinDoc doc;
};

// Black-Scholes call value with the normal distribution taken from erfc and an interest rate of 4
// percent. Amounts are in currency units and t is in years; t and sigma must be above zero, as
// both are divided by.
double ExactCall(double s, double k, double t, double sigma)
{
    const auto n = [](double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); };
    const double d1 = (std::log(s / k) + t * (0.5 * sigma * sigma + 0.04)) / (sigma * std::sqrt(t));
    return s * n(d1) - k * std::exp(-0.04 * t) * n(d1 - sigma * std::sqrt(t));
}

} // namespace

TEST_F(OptionPricing, WorkedExamples)
{
    const ZDate date91 = DaysBefore(kExpiryDay, 91);
    // Call and put differ by the underlying less the discounted strike, 100 - 100 * exp(-0.04 * 91
    // / 365), about 99 cents; rounding each value makes it 100 here.
    EXPECT_EQ(Value(10000, 10000, date91, 0.2, 1), 448);
    EXPECT_EQ(Value(10000, 10000, date91, 0.2, 0), 348);

    const ZDate date30 = DaysBefore(kExpiryDay, 30);
    EXPECT_EQ(Value(2500, 2400, date30, 0.3, 1), 149);
    EXPECT_EQ(Value(2500, 2400, date30, 0.3, 0), 41);
    ZDatedSeries dividend;
    // Paid ten days after date30, this takes nearly 50 cents off the underlying: the call loses 34
    // and the put gains 16.
    dividend.Add(DaysBefore(kExpiryDay, 20), 50);
    EXPECT_EQ(Value(2500, 2400, date30, 0.3, 1, &dividend), 115);
    EXPECT_EQ(Value(2500, 2400, date30, 0.3, 0, &dividend), 57);

    // Dividends on the date itself or on the expiry day leave the underlying as it is.
    ZDatedSeries edges;
    edges.Add(date30, 50);
    edges.Add(kExpiryDay, 50);
    EXPECT_EQ(Value(2500, 2400, date30, 0.3, 1, &edges), 149);

    // Without volatility a call is worth the underlying less the discounted strike: 100 - 90 *
    // exp(-0.04 * 91 / 365) is about 10.893, so 1089 cents.
    EXPECT_EQ(Value(10000, 9000, date91, 0.0, 1), 1089);
    EXPECT_EQ(Value(10000, 9000, date91, 0.0, 0), 0);
    EXPECT_EQ(Value(9000, 10000, date91, 0.0, 1, nullptr), 0);
    EXPECT_EQ(Value(9000, 10000, date91, 0.0, 0), 901);
}

TEST_F(OptionPricing, ExpiryDays)
{
    EXPECT_EQ(Value(10000, 10000, kExpiryDay, 0.2, 1), 0);
    const int lastDay = Value(10000, 9000, DaysBefore(kExpiryDay, 1), 0.0, 1);
    EXPECT_EQ(lastDay, static_cast<int>((100 - 90 * std::exp(-0.04 / 365)) * 100 + 0.5));

    const ZOptionSeries past(MakeDate(2005, 3, 1), 9000);  // beyond the table: the 15th
    EXPECT_EQ(doc.OptionValue(10000, &past, MakeDate(2005, 3, 15), 0.0, 1, nullptr), 0);
    EXPECT_GT(doc.OptionValue(10000, &past, MakeDate(2005, 3, 14), 0.0, 1, nullptr), 0);

    const ZOptionSeries undated(ZDate(), 9000);
    EXPECT_EQ(doc.OptionValue(10000, &undated, MakeDate(1996, 3, 1), 0.3, 1, nullptr), 0);
}

TEST_F(OptionPricing, AgreesWithTheClosedFormWithinACent)
{
    for (int s : {2000, 5000, 10000, 15000})
        for (int k : {1800, 4500, 5000, 5500, 9000, 10000, 12000, 16000})
            for (int days : {1, 10, 45, 91, 200, 365})
                for (double sigma : {0.1, 0.25, 0.5, 0.8}) {
                    const ZDate date = DaysBefore(kExpiryDay, days);
                    const double t = days / 365.0;
                    const double call = ExactCall(s / 100.0, k / 100.0, t, sigma);
                    // Put-call parity derives the put from the call, so one closed formula serves
                    // both.
                    const double put = call + k / 100.0 * std::exp(-0.04 * t) - s / 100.0;
                    const auto where = ::testing::Message() << s << ' ' << k << ' ' << days << ' ' << sigma;
                    // Rounding to whole cents alone can use up half of this tolerance.
                    EXPECT_NEAR(Value(s, k, date, sigma, 1), call * 100, 1.0) << where;
                    EXPECT_NEAR(Value(s, k, date, sigma, 0), put * 100, 1.0) << where;
                }
}

TEST_F(OptionPricing, PriceFromQuoteEarlierQuoteOrTheory)
{
    ZStock* stock = NewStock("AEX");
    doc.AddStock(stock);
    const ZDate date = MakeDate(2004, 5, 12);
    stock->SetPriceAt(DaysBefore(date, 1), 10000);
    ZOptionSeries series(kExpiryMonth, 10000);
    // Five days old on the date: a limit of 5 accepts this quote, a limit of 4 does not.
    series.SetPriceAt(DaysBefore(date, 5), 321);
    // Starts at a value that no check expects, so an age left unset would show.
    short age = 99;

    doc.useOptionPrevValue = 5;
    EXPECT_EQ(doc.OptionPrice(stock, &series, date, 1, &age), 321);
    EXPECT_EQ(age, 5);

    // The stock has no option series in its lists, so its implied volatility is 0 and the expected
    // value uses 0 as well. The close is the one from the day before.
    const int theory = doc.OptionValue(10000, &series, date, 0.0, 1, stock->dividends.get());
    doc.useOptionPrevValue = 4;
    EXPECT_EQ(doc.OptionPrice(stock, &series, date, 1, &age), theory);
    EXPECT_EQ(age, -1);
    doc.useOptionPrevValue = 0;
    EXPECT_EQ(doc.OptionPrice(stock, &series, date, 1, &age), theory);
    EXPECT_EQ(age, -1);

    // A quote of the date wins, also long after expiry; without one, more
    // than a month after expiry the price is 0.
    series.SetPriceAt(MakeDate(2004, 9, 1), 7);
    EXPECT_EQ(doc.OptionPrice(stock, &series, MakeDate(2004, 9, 1), 1, &age), 7);
    EXPECT_EQ(age, 0);
    EXPECT_EQ(doc.OptionPrice(stock, &series, MakeDate(2004, 9, 2), 1, &age), 0);
    // The age is 0 rather than -1 because the return for dates long after expiry comes before
    // theory is considered.
    EXPECT_EQ(age, 0);

    // No close at or before the date: nothing to value the option on.
    ZStock* bare = NewStock("LEEG");
    doc.AddStock(bare);
    EXPECT_EQ(doc.OptionPrice(bare, &series, date, 0, &age), 0);
    EXPECT_EQ(age, -1);
}

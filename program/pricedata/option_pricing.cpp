/*
 * Prices an option on a date from a quote of that day, else from a recent enough earlier quote,
 * else from theory based on the stock's close and implied volatility. OptionValue does the
 * theoretical part: it takes dividends due before expiry off the underlying and applies
 * Black-Scholes. Amounts go in and out as cents, while the formula works in whole currency units.
 */
#include "quorin_doc.h"

#include "black_scholes.h"

#include <cmath>

double CQuorinDoc::WithoutDividends(double underlying, const ZDatedSeries* dividends, unsigned day,
                                    unsigned expiryDay)
{
    if (!dividends)
        return underlying;
    for (int i = 0; i < dividends->GetCount(); ++i) {
        const unsigned paid = dividends->GetDate(static_cast<unsigned>(i)).GetDayNumber();
        if (paid > day && paid < expiryDay)
            underlying -= black_scholes::Discount((paid - day) / black_scholes::kDaysPerYear) *
                          dividends->GetValue(static_cast<unsigned>(i)) / 100.0;
    }
    return underlying;
}

int CQuorinDoc::OptionValue(int underlyingCents, const ZOptionSeries* option, const ZDate& date, double volatility,
                            short isCall, const ZDatedSeries* dividends) const
{
    const unsigned day = date.GetDayNumber();
    const unsigned expiryDay = GetExpiryDayNumber(option->expiry);
    // Leaving here also keeps the unsigned expiryDay - day below from wrapping and years above
    // zero.
    if (day >= expiryDay)
        return 0;
    const double underlying = WithoutDividends(underlyingCents / 100.0, dividends, day, expiryDay);
    const double years = (expiryDay - day) / black_scholes::kDaysPerYear;
    const double value = black_scholes::Value(underlying, option->strike / 100.0, years, volatility, isCall != 0);
    return static_cast<int>(value * 100 + 0.5);
}

// age receives 0 for a quote of the date or a date too long after expiry, the quote's age in days
// for an earlier quote, and -1 when no usable quote was found.
int CQuorinDoc::OptionPrice(ZStock* stock, const ZOptionSeries* option, const ZDate& date, short isCall, short* age)
{
    *age = 0;
    const int quoted = option->prices.GetValueAt(date);
    if (quoted >= 0)
        return quoted;

    ZDate lastUseful = option->expiry;
    lastUseful.NextMonth();
    if (lastUseful < date)
        return 0;

    if (useOptionPrevValue != 0) {
        ZDate quoteDate = date;
        // The call moves quoteDate back to the day of the value it finds, which gives the age.
        const int earlier = option->prices.GetValueAtOrBefore(quoteDate);
        const int quoteAge = int(date.GetDayNumber()) - int(quoteDate.GetDayNumber());
        if (earlier >= 0 && quoteAge <= useOptionPrevValue) {
            *age = static_cast<short>(quoteAge);
            return earlier;
        }
    }

    *age = -1;
    // Without a close there is nothing to value the option on.
    ZDate closeDate = date;
    const int close = stock ? stock->prices->GetValueAtOrBefore(closeDate) : ZDaySeries::kNoValue;
    // A null stock leaves here too, by way of kNoValue, so the code below can use stock freely.
    if (close < 0)
        return 0;
    ResetStockCaches();
    // The volatility belongs to the day of the close, while the time to expiry still counts from
    // date.
    const double volatility = stock->GetImpliedVolatility(closeDate.GetDayNumber());
    return OptionValue(close, option, date, volatility, isCall, stock->dividends.get());
}

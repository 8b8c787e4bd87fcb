/*
 * Estimates a stock's volatility for a day from its option quotes. GetImpliedVolatility answers
 * from the day cache or has ComputeImpliedVolatility average the calls and puts that qualify;
 * OptionImpliedVolatility finds each one's figure by searching for the volatility at which the
 * model price meets the quote. Zero stands for no result throughout. AttachDocument must come
 * first, since it creates the cache and gives the document that supplies expiry days.
 */
#include "stock.h"

#include "black_scholes.h"
#include "quorin_doc.h"

#include <cmath>

namespace {

// The cache holds integers, so 0.25 is kept as 250000.
constexpr double kCacheScale = 1000000.0;
constexpr double kNoQuote = 0.00005;  // results at or below this are no volatility

} // namespace

void ZStock::AttachDocument(CQuorinDoc* doc)
{
    volatilityCache = std::make_unique<ZDayCache>();
    document = doc;
}

double ZStock::GetImpliedVolatility(unsigned day)
{
    if (!hasOptions || !volatilityCache)
        return 0;
    const int cached = volatilityCache->GetValue(day);
    // A cached zero counts as an answer too, so a day without usable quotes is not computed again.
    if (cached >= 0)
        return cached / kCacheScale;

    ZDate closeDate = *ZCalendar::GetDate(static_cast<int>(day));
    if (prices->GetValueAtOrBefore(closeDate) < 0 || !document)
        return 0;
    const unsigned closeDay = closeDate.GetDayNumber();
    const int stored = static_cast<int>(ComputeImpliedVolatility(document, closeDay) * kCacheScale);
    // Cached under the day of the close, so every day that falls back on it finds it.
    volatilityCache->SetValue(closeDay, stored);
    // Returns the truncated figure, not the computed one, so that the first call and later cached
    // calls agree.
    return stored / kCacheScale;
}

double ZStock::ComputeImpliedVolatility(const CQuorinDoc* doc, unsigned day) const
{
    const ZDate date = *ZCalendar::GetDate(static_cast<int>(day));
    // Later expiry months qualify, and the current month through its tenth day: on 10 March a
    // March series still counts, on 11 March only April and later do.
    const auto qualifies = [&](const ZOptionSeries* series) {
        const int year = series->expiry.Year();
        const int month = series->expiry.Month();
        return year > date.Year() || (year == date.Year() && month > date.Month()) ||
               (year == date.Year() && month == date.Month() && date.Day() <= 10);
    };
    double sum = 0;
    int count = 0;
    for (const auto& [list, isCall] : {std::pair{calls.get(), true}, std::pair{puts.get(), false}}) {
        ZListIter<ZOptionSeries> it(list);
        for (ZOptionSeries* series = it.First(); series; series = it.Next()) {
            if (!qualifies(series))
                continue;
            const double v = OptionImpliedVolatility(doc, series, day, isCall);
            if (v > kNoQuote) {
                sum += v;
                ++count;
            }
        }
    }
    return count ? sum / count : 0;
}

double ZStock::OptionImpliedVolatility(const CQuorinDoc* doc, const ZOptionSeries* series, unsigned day,
                                       bool isCall) const
{
    const int quote = series->prices.GetValue(day);
    const int close = prices->GetValue(day);
    if (quote < 0 || close < 0)
        return 0;
    const double price = quote / 100.0;
    const double strike = series->strike / 100.0;
    const unsigned expiryDay = doc->GetExpiryDayNumber(series->expiry);
    // Keeps the time to expiry above zero; the unsigned subtraction below would wrap around for a
    // day past the expiry.
    if (day >= expiryDay)
        return 0;
    const double years = (expiryDay - day) / black_scholes::kDaysPerYear;
    const double underlying = CQuorinDoc::WithoutDividends(close / 100.0, dividends.get(), day, expiryDay);

    // Bisection: the step halves at every change of direction and at the
    // first move down, so a run of moves up keeps its pace.
    const black_scholes::OptionTerms option(underlying, strike, years, isCall);
    // If the quote is above the model at 0.10 and 0.15 but below it at 0.20, the step drops to
    // 0.025 and the next try is 0.175. Nine halvings bring the step under 0.0001 and end the
    // search. A quote below every model value walks down in four steps to about 0, which
    // ComputeImpliedVolatility leaves out of its average.
    double sigma = 0.1;
    double step = 0.05;
    bool lastUp = true;
    do {
        const double value = option.ValueAt(sigma);
        if (price < value) {
            if (lastUp)
                step /= 2;
            lastUp = false;
            sigma -= step;
        } else {
            if (!lastUp)
                step /= 2;
            lastUp = true;
            sigma += step;
        }
    } while (sigma > 0.00001 && sigma < 0.9999 && step > 0.0001);
    return sigma;
}

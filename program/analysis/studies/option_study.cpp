/*
 * Values a single option from the texts of an input form and builds a stock's volatility history.
 * ValueOption checks the input step by step and returns at the first problem, leaving in the
 * result what was found so far. VolatilityHistory walks the price window day by day. Prices are
 * handled as whole cents, and a negative one means there is no close.
 */
#include "option_study.h"

#include "quorin_doc.h"
#include "text_format.h"

#include <algorithm>
#include <cstdlib>

namespace {

int CentsOf(const std::string& text)
{
    // Adding 0.5 before the truncating cast rounds to the nearest cent: 12.34 becomes 1234.5 and
    // then 1234. The cap keeps the value within the range of int.
    return static_cast<int>(std::min(ParseNumber(text) * 100 + 0.5, 2e9));
}

}  // namespace

const std::vector<std::string>& OptionMonthNames()
{
    static const std::vector<std::string> names{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    return names;
}

int UnderlyingCloseAtOrBefore(const ZStock& stock, const std::string& dateText)
{
    ZDate date;
    date.Parse(dateText.c_str());
    // An unreadable date and a stock without prices both give -1.
    if (date.IsNull() || !stock.prices)
        return -1;
    return stock.prices->GetValueAtOrBefore(date);
}

ZOptionStudyResult ValueOption(CQuorinDoc& doc, const ZOptionStudyInput& input)
{
    ZOptionStudyResult result;
    ZDate date;
    if (input.date.size() != 8 || date.Parse(input.date.c_str()).IsNull()) {
        result.problem = ZOptionStudyResult::kBadDate;
        return result;
    }
    ZStock* stock = doc.FindStock(input.stock);
    if (!stock) {
        result.problem = ZOptionStudyResult::kNoStock;
        return result;
    }
    // Set before the remaining checks, so the volatility is available even when the underlying,
    // month or strike is rejected.
    result.volatility = stock->GetImpliedVolatility(date.GetDayNumber());
    result.hasVolatility = true;

    int underlying = CentsOf(input.underlying);
    // An underlying of zero, such as an entered 0, falls back to the close on that very day. A
    // missing close is negative and ends in the check below.
    if (underlying == 0 && stock->prices)
        underlying = stock->prices->GetValueAt(date);
    if (underlying <= 0) {
        result.problem = ZOptionStudyResult::kNoUnderlying;
        return result;
    }
    const auto& months = OptionMonthNames();
    const auto month = std::find(months.begin(), months.end(), input.month);
    if (month == months.end()) {
        result.problem = ZOptionStudyResult::kBadMonth;
        return result;
    }
    // The position in the month list counts from 0, hence the + 1: MAR is at 2 and becomes month
    // 3.
    const ZDate expiry =
        ZDate().Set(std::atoi(input.year.c_str()), static_cast<int>(month - months.begin()) + 1, 1, false);
    const int strike = CentsOf(input.strike);
    if (strike == 0) {
        result.problem = ZOptionStudyResult::kNoStrike;
        return result;
    }
    const ZOptionSeries option(expiry, strike);
    result.valueCents = doc.OptionValue(underlying, &option, date, result.volatility, input.isCall ? 1 : 0,
                                        stock->dividends.get());
    return result;
}

std::vector<ZVolatilityPoint> VolatilityHistory(ZStock& stock, const std::function<bool(int done, int total)>& step)
{
    std::vector<ZVolatilityPoint> points;
    if (!stock.prices || stock.prices->IsEmpty())
        return points;
    const unsigned first = stock.prices->GetFirstDay();
    const unsigned last = stock.prices->GetLastDay();
    const int total = static_cast<int>(last - first + 1);
    double average = 0;
    int done = 1;
    // done also advances on skipped days, so progress keeps pace with the calendar. A true answer
    // from step ends the walk and keeps the points gathered so far.
    for (unsigned day = first; day <= last; ++day, ++done) {
        if (step && step(done, total))
            break;
        if (stock.prices->GetValue(day) < 0)
            continue;
        const double volatility = stock.GetImpliedVolatility(day);
        if (volatility == 0)
            continue;
        // The first volatility starts the average; later ones weigh a tenth. After 0.20, a value
        // of 0.30 gives 0.18 + 0.03 = 0.21.
        average = average == 0 ? volatility : average * 0.9 + volatility * 0.1;
        points.push_back({day, volatility, average});
    }
    return points;
}

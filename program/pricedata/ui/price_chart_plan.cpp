/*
 * Turns daily closes in cents into points and coloured lines for a chart. PlanPrices copies the
 * days of the period into an array indexed by the offset from the first day, plans a line or
 * candles from it, and then appends averages and transaction strokes to the same plan. The
 * averages read the full series instead, so that they can draw on closes from before the period.
 * PlanPercentChanges is a separate path with base points alone. In all of them a negative value
 * means a day without a close.
 */
#include "price_chart_plan.h"

#include "day_series.h"
#include "profile.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kFirstYear = 1996;
constexpr int kFirstMonth = 3;  // the calendar starts on 1 March 1996

// The format must hold exactly one %ld; snprintf cuts a result longer than 31 characters.
std::string Numbered(const char* format, long value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string HorizontalTitle(const std::string& stockName)
{
    return "Datum    " + stockName;
}

void PlanLine(const std::vector<std::int32_t>& closes, unsigned first, int step, PriceChartPlan& plan)
{
    // Counts back from the newest day, so that day is sampled first: 30 days with step 10 give
    // offsets 29, 19 and 9. The offset is signed so that it can drop below zero and end the loop.
    for (long o = static_cast<long>(closes.size()) - 1; o >= 0; o -= step) {
        // A sampled day without a close is left out; no neighbouring day takes its place.
        if (closes[o] >= 0)
            plan.basePoints.push_back({double(first + o), closes[o] / 100.0});
    }
}

void PlanCandles(const std::vector<std::int32_t>& closes, unsigned first, int step, PriceChartPlan& plan)
{
    // Each candle covers the offsets o - step + 1 to o. With 30 days and step 10 these are 20..29
    // and 10..19; offset 9 is below the step and ends the loop.
    for (long o = static_cast<long>(closes.size()) - 1; o >= step; o -= step) {
        std::int32_t open = -1, close = -1, low = 99999999, high = -1;
        // Runs from new to old, so the first close met is the candle's close and the last one its
        // open. Values 500, 400, 900, 600 in date order give open 500, close 600, low 400 and high
        // 900.
        for (long d = o; d > o - step; --d) {
            const std::int32_t v = closes[d];
            if (v < 0)
                continue;
            if (close < 0)
                close = v;
            open = v;
            low = std::min(low, v);
            high = std::max(high, v);
        }
        // A group without closes, or with a single price level, has no height to draw.
        if (close < 0 || low == high)
            continue;
        const double x = first + o;
        const std::int32_t bottom = std::min(open, close);
        const std::int32_t top = std::max(open, close);
        // The thin black lines exist just where the range leaves the body: here from 4.00 to 5.00
        // and, below, from 6.00 to 9.00 for the example above.
        if (low < bottom)
            plan.lines.push_back({Numbered("L%ldA", o), {{x, low / 100.0}, {x, bottom / 100.0}}, kChartBlack});
        plan.lines.push_back({Numbered("L%ld", o), {{x, bottom / 100.0}, {x, top / 100.0}},
                              open < close ? kChartWhite : kChartBlue});
        if (top < high)
            plan.lines.push_back({Numbered("L%ldB", o), {{x, top / 100.0}, {x, high / 100.0}}, kChartBlack});
    }
}

// A running sum over the whole series; a point from the (days + 1)-th value on.
void PlanAverage(int index, const PriceChartSettings::MovingAverage& average, const ZDaySeries& closes,
                 unsigned first, PriceChartPlan& plan)
{
    const int days = average.days;
    // Rejecting days <= 0 also protects the division further down.
    if (!average.active || days <= 0 || closes.IsEmpty())
        return;
    ChartLine line{Numbered("MA%ld", index + 1), {}, average.colour};
    double sum = 0;
    int added = 0;
    unsigned oldest = closes.GetFirstDay();
    for (unsigned day = closes.GetFirstDay(); day <= closes.GetLastDay(); ++day) {
        const std::int32_t v = closes.GetValue(day);
        if (v < 0)
            continue;
        sum += v;
        // From here on sum holds days + 1 values, and the oldest must leave.
        if (++added <= days)
            continue;
        // Skips days without a close. It ends in time because days + 1 closes have been counted
        // from oldest on.
        while (closes.GetValue(oldest) < 0)
            ++oldest;
        sum -= closes.GetValue(oldest++);
        // Earlier days still feed the sum, so the average is ready when the period starts. With
        // length 3 and closes 100, 200, 300, 400 the fourth gives (1000 - 100) / 300 = 3.0.
        if (day >= first)
            line.points.push_back({double(day), sum / (days * 100.0)});
    }
    plan.lines.push_back(std::move(line));
}

// Calls under actions 2 and 4 get the green of a buy and under 3 and 5 the red of a sale; puts get
// the opposite, so a put under action 3 is green.
ChartColour TransactionColour(const ChartTransaction& t)
{
    switch (t.action) {
    case 0: return kChartGreen;
    case 1: return kChartRed;
    case 2:
    case 4: return t.isCall ? kChartGreen : kChartRed;
    case 3:
    case 5: return t.isCall ? kChartRed : kChartGreen;
    default: return kChartBlack;  // expiration
    }
}

void PlanStrokes(const std::string& stockName, const std::vector<std::int32_t>& closes, unsigned first,
                 std::vector<ChartTransaction> transactions, PriceChartPlan& plan)
{
    // The list is a copy, so the caller's order is untouched. The sort is stable because the first
    // transaction of a day sets the colour of the stroke.
    std::stable_sort(transactions.begin(), transactions.end(),
                     [](const ChartTransaction& a, const ChartTransaction& b) { return a.date < b.date; });
    std::size_t cursor = 0;
    for (std::size_t o = 0; o < closes.size(); ++o) {
        const unsigned day = first + static_cast<unsigned>(o);
        // Days and transactions both ascend, so the cursor never has to go back. Further
        // transactions of a marked day are passed over here when the next day is reached.
        while (cursor < transactions.size() &&
               (transactions[cursor].stock != stockName || transactions[cursor].date.GetDayNumber() < day))
            ++cursor;
        if (cursor == transactions.size())
            return;
        // Only the first transaction of a day is marked; a day without a
        // close has nothing to mark it against.
        if (transactions[cursor].date.GetDayNumber() != day || closes[o] < 0)
            continue;
        const double x = day;
        // The stroke runs from 5% below to 5% above the close: 1300 cents gives 12.35 to 13.65.
        plan.lines.push_back({Numbered("PF%ld", long(o)),
                              {{x, closes[o] * 0.95 / 100}, {x, closes[o] * 1.05 / 100}},
                              TransactionColour(transactions[cursor])});
    }
}

}  // namespace

PriceChartSettings PriceChartSettings::Read()
{
    PriceChartSettings s;
    // Stored numbers are taken as they are; Step and PlanAverage deal with values out of range.
    s.count = GetProfileInt("ShowVal", "Count", 100);
    s.period = GetProfileInt("ShowVal", "Period", 3);
    s.count2 = GetProfileInt("ShowVal", "Count2", 1);
    s.period2 = GetProfileInt("ShowVal", "Period2", 0);
    s.candle = GetProfileInt("ShowVal", "Candle", 0) != 0;
    const char* names[2][3] = {{"VG1active", "VG1Days", "VG1Color"}, {"VG2active", "VG2Days", "VG2Color"}};
    // Two averages that can be told apart: a short red one and a longer blue one.
    constexpr MovingAverage kDefaults[2] = {{false, 20, kChartRed}, {false, 50, kChartBlue}};
    for (int n = 0; n < 2; ++n) {
        s.averages[n].active = GetProfileInt("Graph", names[n][0], 0) != 0;
        s.averages[n].days = GetProfileInt("Graph", names[n][1], kDefaults[n].days);
        s.averages[n].colour =
            static_cast<ChartColour>(GetProfileInt("Graph", names[n][2], int(kDefaults[n].colour)));
    }
    s.showTransactions = GetProfileInt("Depot", "ShowTrans", 0) != 0;
    return s;
}

int PriceChartSettings::Step() const
{
    static constexpr int kUnits[] = {1, 5, 20, 255};
    const int unit = period2 >= 0 && period2 < 4 ? kUnits[period2] : 1;
    // At least 1, because the planners count down by the step and would not end with 0. An unknown
    // period2 counts as one day; count2 3 with period2 2 gives 60.
    return std::max(1, count2 * unit);
}

// The pointer refers into lines and becomes invalid when lines are added; null means no line has
// that name.
const ChartLine* PriceChartPlan::FindLine(const std::string& name) const
{
    const auto it = std::find_if(lines.begin(), lines.end(), [&](const ChartLine& l) { return l.name == name; });
    return it == lines.end() ? nullptr : &*it;
}

unsigned PeriodStartDay(std::time_t now, int count, int period)
{
    std::tm fields{};
    localtime_r(&now, &fields);
    switch (period) {
    // The fields may go out of range here, as mktime carries them over: 31 January 2005 less one
    // month becomes 31 December 2004.
    case 0: fields.tm_mday -= count; break;
    case 1: fields.tm_mday -= 7 * count; break;
    case 2: fields.tm_mon -= count; break;
    case 3: fields.tm_year -= count; break;
    default: break;
    }
    // Normalise first, so that a month or day count moves the year too.
    fields.tm_isdst = -1;
    // With tm_isdst at -1, mktime works out summer time for the new date instead of keeping that
    // of today.
    std::time_t start = std::mktime(&fields);
    localtime_r(&start, &fields);
    // A failed conversion and a date before March 1996 both yield day 0, as with a period of 100
    // years.
    if (start == -1 || fields.tm_year + 1900 < kFirstYear ||
        (fields.tm_year + 1900 == kFirstYear && fields.tm_mon + 1 < kFirstMonth))
        return 0;
    ZDate date;
    date.SetTime(start);
    return date.GetDayNumber();
}

PriceChartPlan PlanPrices(const std::string& stockName, const ZDaySeries& closes, unsigned first, unsigned last,
                          const PriceChartSettings& settings, const std::vector<ChartTransaction>& transactions)
{
    PriceChartPlan plan;
    plan.horizontalTitle = HorizontalTitle(stockName);
    // Tested before the subtraction below, which is unsigned and would wrap to a huge size. The
    // title is set even so.
    if (last < first)
        return plan;
    std::vector<std::int32_t> days(last - first + 1);
    for (unsigned day = first; day <= last; ++day)
        days[day - first] = closes.GetValue(day);

    const int step = settings.Step();
    // With one day per candle, low would equal high and PlanCandles would draw nothing, so a line
    // is used.
    if (step == 1 || !settings.candle)
        PlanLine(days, first, step, plan);
    else
        PlanCandles(days, first, step, plan);
    for (int n = 0; n < 2; ++n)
        PlanAverage(n, settings.averages[n], closes, first, plan);
    if (settings.showTransactions && !transactions.empty())
        PlanStrokes(stockName, days, first, transactions, plan);
    return plan;
}

PriceChartPlan PlanPercentChanges(const std::string& stockName, const ZDaySeries& closes, unsigned first)
{
    PriceChartPlan plan;
    plan.horizontalTitle = HorizontalTitle(stockName);
    if (closes.IsEmpty())
        return plan;
    // Starts unset, so the first close inside the period gives no point, even if older closes
    // exist.
    std::int32_t previous = -1;
    for (unsigned day = std::max(first, closes.GetFirstDay()); day <= closes.GetLastDay(); ++day) {
        const std::int32_t v = closes.GetValue(day);
        if (v < 0)
            continue;
        // Also skips a change from zero, which has no percentage. Closes 200, 0, 300, 150 give
        // -100 and -50, with no point at 300.
        if (previous > 0)
            plan.basePoints.push_back({double(day), double(v - previous) / previous * 100});
        // Updated without a point too, so the next change is measured from the latest close,
        // across days without one.
        previous = v;
    }
    return plan;
}

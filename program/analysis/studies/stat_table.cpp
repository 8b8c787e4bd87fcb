/*
 * Turns closes in cents into the text cells of the statistics. The reference days are derived from
 * the working date first; ComputeStatRow then reads the closes on those days, and an empty cell
 * stands for a missing value. Column positions are fixed numbers shared by StatHeaderRows,
 * ComputeStatRow and the table in StatColumnBit, so moving a column means changing them together.
 * The export asks IsStatColumnShown about each cell, so the header rows and the stock rows keep
 * the same columns.
 */
#include "stat_table.h"

#include "export_format.h"
#include "number_text.h"
#include "stock.h"

#include <cstdio>

namespace {

ZDate TradingDayAtOrBefore(ZDate date)
{
    // PrevDay moves the date itself, so the loop needs no body; a non-zero answer from it ends the
    // walk as well.
    while (!date.IsTradingDay() && date.PrevDay() == 0) {
    }
    return date;
}

std::string DayMonth(const ZDate& date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d", date.Day(), date.Month());
    return text;
}

std::string PriceText(int cents)
{
    return FixedText(cents / 100.0, 2);
}

// high stays -1 until a positive close is found, which is how PutExtremes recognises a range
// without closes.
struct Extremes {
    int high = -1;
    int low = 99999999;
    unsigned highDay = 0;
    unsigned lowDay = 0;
};

// Strictly higher or lower replaces: the earliest day of an equal high or low stays.
Extremes ExtremesBetween(const ZDaySeries& closes, const ZDate& from, const ZDate& to)
{
    Extremes found;
    if (from.IsNull() || to < from)
        return found;
    // The range is cut to the days the series covers; without overlap first lies after last and
    // the loop does not run.
    const unsigned first = std::max(static_cast<unsigned>(from.GetDayNumber()), closes.GetFirstDay());
    const unsigned last = std::min(static_cast<unsigned>(to.GetDayNumber()), closes.GetLastDay());
    for (unsigned day = first; !closes.IsEmpty() && day <= last; ++day) {
        const int close = closes.GetValue(day);
        // A close of 0 would otherwise become the low of the period.
        if (close <= 0)
            continue;
        if (close < found.low) {
            found.low = close;
            found.lowDay = day;
        }
        if (close > found.high) {
            found.high = close;
            found.highDay = day;
        }
    }
    return found;
}

void PutExtremes(ZStatRow& row, int firstCol, const Extremes& extremes)
{
    if (extremes.high < 0)
        return;
    // Four cells in a row: the high, its date, the low, its date.
    row[firstCol] = PriceText(extremes.high);
    row[firstCol + 1] = ZCalendar::GetDate(static_cast<int>(extremes.highDay))->Format();
    row[firstCol + 2] = PriceText(extremes.low);
    row[firstCol + 3] = ZCalendar::GetDate(static_cast<int>(extremes.lowDay))->Format();
}

// A reference close of 0 or less counts as missing: there is nothing to divide by.
std::string ChangeText(int current, int reference)
{
    if (current < 0 || reference <= 0)
        return {};
    // With 1200 now and 1250 before this is -50 * 100.0 / 1250, shown as -4.0. The factor 100.0
    // also keeps the division out of whole numbers.
    return FixedText((current - reference) * 100.0 / reference, 1);
}

}  // namespace

ZStatReferenceDays ZStatReferenceDays::From(ZDate working)
{
    ZStatReferenceDays days;
    days.working = working;
    ZDate date = working;
    for (int n = 0; n < 7; ++n)
        date.PrevDay();
    days.week = TradingDayAtOrBefore(date);
    date = working;
    date.PrevDay();
    days.previous = TradingDayAtOrBefore(date);
    date = working;
    // 31 March 2026 goes to the end of February, and from Saturday the 28th back to Friday the
    // 27th.
    date.PrevMonth();
    days.month = TradingDayAtOrBefore(date);
    date = working;
    for (int n = 0; n < 12; ++n)
        date.PrevMonth();
    days.year = TradingDayAtOrBefore(date);
    days.yearEnd = TradingDayAtOrBefore(ZDate().Set(working.Year() - 1, 12, 31, false));
    return days;
}

std::array<ZStatRow, kStatHeaderRows> StatHeaderRows(const ZStatReferenceDays& days, const ZStatWords& w)
{
    const int year = days.working.Year();
    const std::string lastYear = std::to_string(year - 1);
    const std::string thisYear = std::to_string(year);
    const std::string highLast = w.high + " " + lastYear;
    const std::string lowLast = w.low + " " + lastYear;
    const std::string highThis = w.high + " " + thisYear;
    const std::string lowThis = w.low + " " + thisYear;
    std::array<ZStatRow, kStatHeaderRows> rows;
    rows[0] = {highLast, highLast, lowLast,  lowLast,  highThis, highThis, lowThis,  lowThis,  w.yearEnd,
               w.stock,  w.price,  w.price,  w.price,  w.change, w.change, w.change, w.change, w.change};
    rows[1] = {w.price, w.date, w.price, w.date, w.price, w.date, w.price, w.date, lastYear, "",
               DayMonth(days.week), DayMonth(days.previous), DayMonth(days.working), w.year, w.yearEnd, w.month,
               w.week, w.day};
    return rows;
}

ZStatRow ComputeStatRow(const ZStock& stock, const ZStatReferenceDays& days)
{
    // The cells start as empty strings, so a step below that finds no value can simply leave its
    // cell alone.
    ZStatRow row;
    row[kStatNameColumn] = stock.name;
    if (!stock.prices)
        return row;
    const ZDaySeries& closes = *stock.prices;
    const int year = days.working.Year();
    PutExtremes(row, 0, ExtremesBetween(closes, ZDate().Set(year - 1, 1, 1, false),
                                        ZDate().Set(year - 1, 12, 31, false)));
    PutExtremes(row, 4, ExtremesBetween(closes, ZDate().Set(year, 1, 1, false), days.working));

    const int current = closes.GetValueAt(days.working);
    const int yearEnd = closes.GetValueAt(days.yearEnd);
    const int week = closes.GetValueAt(days.week);
    const int previous = closes.GetValueAt(days.previous);
    // A close of 0 is still printed here as 0.00, although ChangeText treats it as missing.
    const std::pair<int, int> prices[] = {{8, yearEnd}, {10, week}, {11, previous}, {12, current}};
    for (const auto& [col, cents] : prices)
        if (cents >= 0)
            row[col] = PriceText(cents);

    const unsigned working = days.working.GetDayNumber();
    // The day change compares with the last close before the working date, however old, and not
    // with the close of days.previous that column 11 shows. The test on 0 keeps the unsigned
    // subtraction from wrapping.
    const int lastBefore = working > 0 ? closes.GetValueAtOrBefore(working - 1) : -1;
    row[13] = ChangeText(current, closes.GetValueAt(days.year));
    row[14] = ChangeText(current, yearEnd);
    row[15] = ChangeText(current, closes.GetValueAt(days.month));
    row[16] = ChangeText(current, week);
    row[17] = ChangeText(current, lastBefore);
    return row;
}

int StatColumnBit(int col)
{
    // Indexed by column: column 0 belongs to bit 6, so a mask of 64 shows it, and the name column
    // has no bit.
    static constexpr int kBits[kStatColumns] = {6, 5, 10, 9, 7, 8, 11, 12, 14, -1, 15, 16, 13, 4, 2, 1, 3, 0};
    return col >= 0 && col < kStatColumns ? kBits[col] : -1;
}

bool IsStatColumnShown(int mask, int col)
{
    const int bit = StatColumnBit(col);
    // The cast lets a mask of -1 count as all bits set. A col outside the table has no bit either
    // and so counts as shown.
    return bit < 0 || (static_cast<unsigned>(mask) >> bit & 1U) != 0;
}

ZDate StatReportDate(const std::vector<const ZStock*>& stocks, ZDate working)
{
    // This date doubles as the mark for nothing found, which the year test at the end recognises.
    ZDate latest = ZDate().Set(1996, 3, 1, false);
    for (const ZStock* stock : stocks) {
        if (!stock->prices)
            continue;
        ZDate day = working;
        // Seven tries: the working date and six days back. The first positive close ends the
        // search for this stock.
        for (int n = 0; n < 7; ++n) {
            if (stock->prices->GetValueAt(day) > 0) {
                if (latest < day)
                    latest = day;
                break;
            }
            if (day.PrevDay() != 0)
                break;
        }
    }
    return latest.Year() == 1996 ? working : latest;
}

std::string StatExportText(const std::vector<ZStatRow>& rows, int mask, ZDate reportDate,
                           const ZExportFormat& format)
{
    std::string text = "Vendrel: Quorin statistieken van " + reportDate.Format() + "\n";
    for (const ZStatRow& row : rows) {
        bool first = true;
        for (int col = 0; col < kStatColumns; ++col) {
            if (!IsStatColumnShown(mask, col))
                continue;
            // Going by the first shown column rather than column 0 avoids a leading separator when
            // the columns in front are hidden.
            if (!first)
                text += format.fieldSeparator;
            first = false;
            text += format.FormatNumber(row[col]);
        }
        text += "\n";
    }
    return text;
}

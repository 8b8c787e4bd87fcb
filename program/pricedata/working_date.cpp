/*
 * Walks a date day by day to a trading day, and turns round when the calendar's end stops it on a
 * closed day.
 */
#include "working_date.h"

namespace {

// PrevDay and NextDay return non-zero when they cannot move.
void backToTradingDay(ZDate& date)
{
    while (!date.IsTradingDay() && date.PrevDay() == 0) {
    }
}

void forwardToTradingDay(ZDate& date)
{
    while (!date.IsTradingDay() && date.NextDay() == 0) {
    }
}

}  // namespace

ZDate TradingDayAtOrBefore(ZDate date)
{
    backToTradingDay(date);
    // Moves only when the first day was reached without a trading day.
    forwardToTradingDay(date);
    return date;
}

ZDate PreviousTradingDay(ZDate date)
{
    date.PrevDay();
    return TradingDayAtOrBefore(date);
}

ZDate NextTradingDay(ZDate date)
{
    date.NextDay();
    forwardToTradingDay(date);
    backToTradingDay(date);
    return date;
}

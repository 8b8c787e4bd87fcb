#pragma once
// Steps of the working date through the trading days of the calendar; none
// goes before 1996-03-01 or past the calendar's today.
#include "date.h"

// date itself when it is a trading day, else the trading day before it (or,
// at the calendar's first day, the one after it).
ZDate TradingDayAtOrBefore(ZDate date);
// The trading day before date.
ZDate PreviousTradingDay(ZDate date);
// The trading day after date, but not past today: at today, the last
// trading day up to today.
ZDate NextTradingDay(ZDate date);

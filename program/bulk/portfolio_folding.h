#pragma once
// Consolidation of a portfolio's early history: the trades up to a date, with
// the later trades that close the same positions, become cash bookings of the
// same effect, and the early cash bookings fold into one.
#include "date.h"

class ZPortfolio;

// One pass: every position opened on or before cutoff (one per stock) with
// the trades that add to it before cutoff and those that close it becomes cash
// on their own dates; a closing trade larger than the position is split, its
// excess staying a trade. A position that is still held stays as it is. The
// number of trades folded; repeat until 0.
int FoldTrades(ZPortfolio& engine, ZDate cutoff);
// Repeats FoldTrades until nothing is left to fold; the number folded in all.
int FoldAllTrades(ZPortfolio& engine, ZDate cutoff);

// Folds the deposits, withdrawals, interest and costs dated on or before the
// first date of any other transaction (today when there is none) into one
// booking on that date: a Deposit of a positive sum, a Withdrawal of a
// negative one, nothing for 0. Later cash bookings stay.
void FoldCash(ZPortfolio& engine);

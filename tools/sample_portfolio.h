#pragma once
// The bundled sample portfolio on the sample prices: a few years of deposits,
// purchases and sales (one partial), a dividend, interest and costs, and
// options opened and closed, opened and expired, and still open, so that
// every column and every curve of the portfolio window shows something.
// The same price document always gives the same portfolio.
#include "date.h"

class CQuorinDoc;
class ZPortfolio;

namespace sample_portfolio {

// Fills an empty engine bound to doc, which holds the sample prices up to end.
// Returns the number of transactions the engine refused (0 for a good sample).
int Build(CQuorinDoc& doc, ZDate end, ZPortfolio& engine);

}  // namespace sample_portfolio

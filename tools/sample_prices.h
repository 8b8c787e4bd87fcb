#pragma once
// The bundled sample price file: twenty fictitious stocks and one index from
// 1996-03-01 up to an end date, with dividends and, for the index and five
// stocks, monthly option series valued with the program's own Black &
// Scholes formula. The same end date always gives the same file.
#include "date.h"

#include <string>
#include <vector>

class CQuorinDoc;

namespace sample_prices {

inline constexpr const char* kIndexName = "QRX INDEX";
inline constexpr const char* kStartStock = "ALDERHAVEN";

// Fills an empty price document.
void Build(CQuorinDoc& doc, ZDate end);

// The names of the sample's stocks, the index first.
std::vector<std::string> StockNames();

// The volatility the options of a stock are valued with (per year).
double Volatility(const std::string& stockName);

}  // namespace sample_prices

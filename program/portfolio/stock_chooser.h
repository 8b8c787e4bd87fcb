#pragma once
// The stock chooser that a portfolio load offers for a stock name the price
// document does not know. The application installs its dialog; without one
// no stock is chosen, which is what tests and background loads get.
#include <functional>
#include <string>

class CQuorinDoc;

// The chosen stock's name, or empty when the user chose none.
using StockChooser = std::function<std::string(CQuorinDoc* document)>;

// Installs chooser (empty: none) and returns the one it replaces.
StockChooser SetStockChooser(StockChooser chooser);
std::string ChooseStock(CQuorinDoc* document);

/*
 * Keeps one process-wide chooser, which SetStockChooser swaps and ChooseStock calls.
 */
#include "stock_chooser.h"

#include <utility>

namespace {
StockChooser& Installed()
{
    static StockChooser chooser;
    return chooser;
}
} // namespace

StockChooser SetStockChooser(StockChooser chooser)
{
    return std::exchange(Installed(), std::move(chooser));
}

std::string ChooseStock(CQuorinDoc* document)
{
    // Calling an empty std::function throws, hence the test.
    return Installed() ? Installed()(document) : std::string();
}

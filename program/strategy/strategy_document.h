#pragma once
// What a strategy needs of the price document it works on. The price
// document implements it; a strategy without document (one that is only
// asked its name) gets none.
#include "day_series.h"

#include <string>
#include <vector>

class ZStrategyDocument {
public:
    virtual ~ZStrategyDocument() = default;

    // The closing prices of the named stock; null when the document has no such stock.
    virtual const ZDaySeries* FindCloses(const std::string& stockName) const = 0;
    // All stock names in the order of the document's stock list.
    virtual std::vector<std::string> GetStockNames() const = 0;
    // Moves on whenever the document's prices change: what was copied from
    // FindCloses under another revision is out of date.
    virtual unsigned long PriceRevision() const = 0;
};

#pragma once
// What a strategy needs of the price document it works on. The price document implements it; a strategy without document
// (one that is only asked its name) gets none.
#include <cstdint>
#include <string>
#include <vector>

struct ZSyClose {
    std::int32_t dayNumber;
    std::int32_t close;  // cents
};

class ZStrategyDocument {
public:
    virtual ~ZStrategyDocument() = default;

    // The stock's priced days in ascending day order; false when the
    // document has no stock of that name.
    virtual bool GetCloses(const std::string& stockName, std::vector<ZSyClose>& out) const = 0;
    // All stock names in the order of the document's stock list.
    virtual std::vector<std::string> GetStockNames() const = 0;
    // The day number of today's date.
    virtual std::int32_t TodayDayNumber() const = 0;
};

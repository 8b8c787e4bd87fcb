#pragma once
// The working records of one stock's margin requirement.
#include "date.h"

#include <cstdint>
#include <vector>

struct ZMarginLeg {
    std::int32_t contracts = 0;  // positive long, negative short
    std::int32_t strike = 0;     // cents
    std::int32_t price = 0;      // option price of the day, cents
    std::int32_t isCall = 0;
    ZDate expiry;
};

struct ZStockMargin {
    std::int64_t margin = 0;     // cents
    std::int32_t shares = 0;
    std::int32_t underlying = 0; // cents, -1 without a close
    std::int32_t marginPercent = 0;
    std::vector<ZMarginLeg> legs;

    int legCount() const { return static_cast<int>(legs.size()); }
    void Reset()
    {
        margin = 0;
        shares = 0;
        underlying = 0;
        marginPercent = 0;
        legs.clear();  // keeps its storage for the next day
    }
};

#pragma once
// How many shares or contracts a maximum transaction buys.
#include <algorithm>
#include <cmath>
#include <cstdint>

// The whole units of money / price, in 64 bits and never beyond limit; 0 for
// a price or an amount that is not positive.
inline std::int64_t TradeUnits(double money, double price, std::int64_t limit)
{
    if (!(price > 0) || !(money > 0))
        return 0;
    return static_cast<std::int64_t>(std::min(std::trunc(money / price), double(limit)));
}

#pragma once
// One option series of a stock or index: expiration month, strike and daily
// prices. Whether it is a call or a put follows from the list that holds it.
#include "date.h"
#include "day_series.h"
#include "pool.h"

#include <cstdint>

class Archive;

class ZOptionSeries final : public ZPooled<ZPoolOptionSeries> {
public:
    ZOptionSeries() = default;
    ZOptionSeries(const ZDate& expiry, int strike) : expiry(expiry), strike(strike) {}

    // Same expiry (year, month and day) and same strike.
    bool IsEqual(const ZOptionSeries* other) const { return expiry == other->expiry && strike == other->strike; }
    // The key compare of a list's Find and Remove.
    bool Differs(const ZOptionSeries* key) const { return !IsEqual(key); }
    // Earlier expiry first, then the lower strike.
    bool IsLess(const ZOptionSeries* other) const
    {
        return expiry < other->expiry || (expiry == other->expiry && strike < other->strike);
    }

    void SetPriceAt(const ZDate& date, int cents) { prices.SetValueAt(date, cents); }
    void SetPrice(unsigned day, int cents) { prices.SetValue(day, cents); }

    // Stored form: expiry (2 bytes), strike (int32), then the price series.
    void Serialize(Archive& ar, short version);

    ZDate expiry;             // series the program creates carry day 1 of the month
    std::int32_t strike = 0;  // cents
    ZDaySeries prices;        // cents per day number
};

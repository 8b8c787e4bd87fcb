#pragma once
// The user's margin settings (profile section "Margin"), held by every price
// document and read by the portfolio engine's margin rules.
#include <cstdint>

struct ZMarginSettings {
    std::int32_t min = 0;    // cents, added once to a nonzero requirement
    std::int32_t extra = 0;  // surcharge percentage on every requirement
    bool longCover = true;   // long options may cover short ones
    bool straddle = true;    // a short call and put of one expiry count the higher requirement only
    bool block = true;       // an excess of margin refuses the transaction

    void Load();
};

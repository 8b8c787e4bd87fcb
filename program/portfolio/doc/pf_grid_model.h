#pragma once
// The rows that the portfolio window's grids show, built without any widget:
// texts, result colours and the position or transaction each row stands for.
#include "transaction.h"

#include <functional>
#include <string>
#include <vector>

enum class ZResultColour { Black, Green, Red };

struct ZPfCell {
    std::string text;
    ZResultColour colour = ZResultColour::Black;
    bool operator==(const ZPfCell&) const = default;
};

struct ZPfRow {
    std::vector<ZPfCell> cells;
    ZTransaction transaction;  // the position or transaction of the row
};

// The word of a key in the current language.
using ZLanguageLookup = std::function<std::string(const char* key)>;

// Green above zero, red below, black at zero.
ZResultColour ColourOf(double result);
// "%1.2f%%" of part x 100 / |base|, or "max." when base is 0.
std::string PercentText(double part, double base);

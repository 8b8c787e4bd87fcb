#include "margin_settings.h"

#include "profile.h"
#include "text_format.h"

#include <cstdlib>
#include <string>

void ZMarginSettings::Load()
{
    // Min is a decimal amount in currency units, Extra a whole percentage;
    // a text that is not a number reads as 0.
    min = static_cast<std::int32_t>(ParseDecimal(GetProfileString("Margin", "Min", "")) * 100 + 0.5);
    extra = static_cast<std::int32_t>(std::atol(GetProfileString("Margin", "Extra", "").c_str()));
    longCover = GetProfileInt("Margin", "Long", 1) != 0;
    straddle = GetProfileInt("Margin", "Straddle", 1) != 0;
    block = GetProfileInt("Margin", "Block", 1) != 0;
}

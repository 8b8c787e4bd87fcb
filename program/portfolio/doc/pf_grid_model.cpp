#include "pf_grid_model.h"

#include "text_format.h"

#include <cmath>

ZResultColour ColourOf(double result)
{
    return result > 0 ? ZResultColour::Green : result < 0 ? ZResultColour::Red : ZResultColour::Black;
}

std::string PercentText(double part, double base)
{
    if (base == 0)
        return "max.";
    return FormatString("%1.2f%%", part * 100 / std::fabs(base));
}

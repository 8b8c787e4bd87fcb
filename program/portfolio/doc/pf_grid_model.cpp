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
    // FormatFixed gives the texts of "%1.2f" without printf: a large history has a percentage per result.
    return FormatFixed(part * 100 / std::fabs(base), 2) + '%';
}

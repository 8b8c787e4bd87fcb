#include "pf_grid_model.h"

#include "text_format.h"

#include <cmath>

std::string ZPfRow::Text(int last) const
{
    std::string text;
    for (int col = 0; col <= last && col < static_cast<int>(cells.size()); ++col)
        text += cells[static_cast<std::size_t>(col)].text + ' ';
    return text;
}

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

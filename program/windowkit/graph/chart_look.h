#pragma once
// ChartLook: the user's chart settings (the Graph section) that every chart
// window takes: font, grid lines, mouse position, tooltips and background
// colour, as stored.
#include <string>

struct ChartLook {
    std::string font;  // empty: the chart's own
    int horizontalGrid = 0;
    int verticalGrid = 0;
    int showMouse = 0;
    int showTooltip = 0;
    int backColour = 0;

    static ChartLook Read();
    bool operator==(const ChartLook&) const = default;
};

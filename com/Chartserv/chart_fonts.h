#pragma once

#include "chart_scale.h"

#include <QFont>
#include <string>

// The two fonts of a pane: the label font and the same font turned a
// quarter for the vertical axis title, with their character sizes.
struct ZPaneFonts {
    QFont label;
    ZCharSize labelSize;
    ZCharSize rotatedSize;  // a turned font keeps its character metrics

    static ZPaneFonts FromSpec(const std::string& spec);
};

/*
 * Reads the stored chart settings into one value, each with a default for a missing entry.
 */
#include "chart_look.h"

#include "profile.h"

ChartLook ChartLook::Read()
{
    // Red sits in the low byte: 236 + 233 * 256 + 216 * 65536.
    constexpr int kDefaultBackColour = 14215660;  // red 236, green 233, blue 216
    ChartLook look;
    look.font = GetProfileString("Graph", "Font", "");
    look.horizontalGrid = GetProfileInt("Graph", "Hor", 0);
    look.verticalGrid = GetProfileInt("Graph", "Ver", 0);
    look.showMouse = GetProfileInt("Graph", "ShowMouse", 0);
    look.showTooltip = GetProfileInt("Graph", "ShowTooltip", 0);
    look.backColour = GetProfileInt("Graph", "Color", kDefaultBackColour);
    return look;
}

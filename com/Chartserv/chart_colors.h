#pragma once

#include <QColor>
#include <cstdint>

// Colours travel as 0x00BBGGRR words, the layout the interfaces use.
inline QColor toQColor(std::uint32_t colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

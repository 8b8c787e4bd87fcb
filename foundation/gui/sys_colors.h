#pragma once
// Colour values as the program stores them: a 32-bit value whose bit 31 is
// set names a system colour (the low bits are its index, 0 scroll bar up to
// 30 menu bar); any other value is an RGB colour 0x00BBGGRR.
#include <QColor>

#include <cstdint>

constexpr std::uint32_t kSystemColourFlag = 0x80000000u;

constexpr bool isSystemColourRef(std::uint32_t colour) { return (colour & kSystemColourFlag) != 0; }
constexpr std::uint32_t systemColourRef(int index) { return kSystemColourFlag + static_cast<std::uint32_t>(index); }

// The desktop's colour for a system-colour index, taken from the
// application's palette; an unknown index gives black.
QColor systemColour(int index);

// The colour a stored value stands for.
QColor resolveColour(std::uint32_t colour);

// The stored form of a plain RGB colour.
std::uint32_t colourRefFromRgb(const QColor& colour);

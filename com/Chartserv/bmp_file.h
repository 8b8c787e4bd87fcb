#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QImage;

// Uncompressed 24-bit BMP files as the chart exports them.
enum class ZBmpRows {
    BottomUp,  // height field positive
    TopDown,   // height field negative
};

// The complete file: 54-byte header, then rows of blue, green, red bytes,
// each row padded with zero bytes to a multiple of 4.
std::vector<std::uint8_t> encodeBmp24(const QImage& image, ZBmpRows order);

// Writes the file atomically; false when it cannot be created.
bool writeBmp24(const std::string& path, const QImage& image, ZBmpRows order);

#pragma once

#include <string>

class QImage;

// Writes the image as an uncompressed 24-bit BMP file through the safe-save
// road; false when it cannot be encoded or the file cannot be created.
bool writeBmp24(const std::string& path, const QImage& image);

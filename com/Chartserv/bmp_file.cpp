#include "bmp_file.h"

#include "archive.h"

#include <QImage>

namespace {

constexpr std::size_t kHeaderSize = 54;

void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t value)
{
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

std::vector<std::uint8_t> encodeBmp24(const QImage& image, ZBmpRows order)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const int width = rgb.width();
    const int height = rgb.height();
    const std::size_t rowSize = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    const std::size_t pixelBytes = rowSize * static_cast<std::size_t>(height);

    std::vector<std::uint8_t> out(kHeaderSize + pixelBytes, 0);
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, static_cast<std::uint32_t>(kHeaderSize + pixelBytes));
    put32(out, 10, kHeaderSize);
    put32(out, 14, 40);
    put32(out, 18, static_cast<std::uint32_t>(width));
    put32(out, 22, static_cast<std::uint32_t>(order == ZBmpRows::TopDown ? -height : height));
    put16(out, 26, 1);
    put16(out, 28, 24);

    for (int row = 0; row < height; ++row) {
        const int sourceRow = order == ZBmpRows::TopDown ? row : height - 1 - row;
        const std::uint8_t* source = rgb.constScanLine(sourceRow);
        std::uint8_t* target = out.data() + kHeaderSize + rowSize * static_cast<std::size_t>(row);
        for (int x = 0; x < width; ++x) {
            target[3 * x] = source[3 * x + 2];
            target[3 * x + 1] = source[3 * x + 1];
            target[3 * x + 2] = source[3 * x];
        }
    }
    return out;
}

bool writeBmp24(const std::string& path, const QImage& image, ZBmpRows order)
{
    return writeFileAtomically(path, encodeBmp24(image, order));
}

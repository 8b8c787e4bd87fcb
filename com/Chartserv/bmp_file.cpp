/*
 * Encodes the image in memory and only then hands the finished bytes to writeFileAtomically, so an
 * image that cannot be encoded returns false before the path is touched.
 */
#include "bmp_file.h"

#include "archive.h"

#include <QBuffer>
#include <QImage>

#include <cstdint>
#include <span>

bool writeBmp24(const std::string& path, const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // An opaque 32-bit image is written with 24 bits a pixel.
    if (!buffer.open(QIODevice::WriteOnly) || !image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP"))
        return false;
    return writeFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                               static_cast<std::size_t>(bytes.size())));
}

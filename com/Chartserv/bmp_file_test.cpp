/*
 * Checks the BMP writer in two ways: by the raw header fields and file size, and by loading the
 * file again through QImage. A second test covers a target folder that does not exist.
 */
#include "bmp_file.h"

#include "test_support.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Copies four bytes in the machine's own order, which matches BMP's little-endian fields only on a
// little-endian machine.
std::int32_t read32(const QByteArray& b, int at)
{
    std::int32_t v;
    std::memcpy(&v, b.constData() + at, 4);
    return v;
}

TEST(BmpFile, RowsOf24BitPixelsReadBackAsTheImage)
{
    const auto dir = quorin::testing::makeTempDir();
    // The odd width makes row padding necessary: 301 * 3 = 903 bytes, rounded up to 904.
    QImage image(301, 2, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    image.setPixel(0, 0, qRgb(10, 20, 30));
    const std::string path = (dir / "x.bmp").string();
    ASSERT_TRUE(writeBmp24(path, image));

    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const int row = 903 + 1; // padded to four bytes
    EXPECT_EQ(bytes.left(2), "BM");
    EXPECT_EQ(read32(bytes, 2), bytes.size());
    EXPECT_EQ(read32(bytes, 18), 301);
    EXPECT_EQ(bytes[28], 24);
    // Offset 10 holds where the pixels start, so the file must end exactly after two padded rows.
    EXPECT_EQ(bytes.size(), read32(bytes, 10) + 2 * row);

    const QImage read(QString::fromStdString(path));
    EXPECT_EQ(read.size(), image.size());
    EXPECT_EQ(read.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(read.pixel(300, 1), qRgb(1, 2, 3));
}

TEST(BmpFile, AMissingFolderIsReportedAndNothingIsLeftBehind)
{
    const auto dir = quorin::testing::makeTempDir();
    QImage image(4, 4, QImage::Format_RGB32);
    EXPECT_FALSE(writeBmp24((dir / "missing" / "x.bmp").string(), image));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    EXPECT_TRUE(writeBmp24((dir / "x.bmp").string(), image));
    EXPECT_TRUE(QImage(QString::fromStdString((dir / "x.bmp").string())).size() == QSize(4, 4));
}

} // namespace

#include "bmp_file.h"

#include "test_support.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstring>

namespace {

std::int32_t read32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    std::int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

TEST(BmpFile, BottomUpRowsArePaddedToFourBytes)
{
    QImage image(301, 2, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    image.setPixel(0, 0, qRgb(10, 20, 30));  // top-left
    const auto bytes = encodeBmp24(image, ZBmpRows::BottomUp);
    const std::size_t row = 903 + 1;
    ASSERT_EQ(bytes.size(), 54 + 2 * row);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(read32(bytes, 2), static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(read32(bytes, 10), 54);
    EXPECT_EQ(read32(bytes, 18), 301);
    EXPECT_EQ(read32(bytes, 22), 2);
    EXPECT_EQ(bytes[28], 24);
    // The first stored row is the bottom one; the top-left pixel opens the second.
    EXPECT_EQ(bytes[54], 3);
    EXPECT_EQ(bytes[54 + 903], 0);  // padding
    EXPECT_EQ(bytes[54 + row], 30);
    EXPECT_EQ(bytes[54 + row + 1], 20);
    EXPECT_EQ(bytes[54 + row + 2], 10);
}

TEST(BmpFile, TopDownRowsCarryANegativeHeight)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(10, 20, 30));
    const auto bytes = encodeBmp24(image, ZBmpRows::TopDown);
    EXPECT_EQ(bytes.size(), 54u + 4 * 3 * 3);
    EXPECT_EQ(read32(bytes, 22), -3);
    EXPECT_EQ(bytes[54], 30);
}

TEST(BmpFile, AMissingFolderIsReportedAndNothingIsLeftBehind)
{
    const auto dir = quorin::testing::makeTempDir();
    QImage image(4, 4, QImage::Format_RGB32);
    EXPECT_FALSE(writeBmp24((dir / "missing" / "x.bmp").string(), image, ZBmpRows::BottomUp));
    EXPECT_TRUE(writeBmp24((dir / "x.bmp").string(), image, ZBmpRows::BottomUp));
    EXPECT_TRUE(QImage(QString::fromStdString((dir / "x.bmp").string())).size() == QSize(4, 4));
}

} // namespace

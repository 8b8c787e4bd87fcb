/*
 * Compares lazily built icons, pixel for pixel, with what the application's style delivers itself.
 * The fixture installs a proxy style that counts requests for full icons, so the tests can check
 * when the expensive path is taken as well as what is drawn. The counter is shared by all icons in
 * a test and has to be reset between them.
 */
#include "style_icon_engine.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

namespace {

// The application's style, counting the full icons asked of it.
class CountingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap sp, const QStyleOption* option, const QWidget* widget) const override
    {
        ++fullIcons;
        return QProxyStyle::standardIcon(sp, option, widget);
    }
    // Mutable because standardIcon is const yet has to count.
    mutable int fullIcons = 0;
};

class StyleIconEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Read before the style is replaced, since setStyle deletes the previous one; TearDown
        // recreates the style from this name.
        m_styleName = QApplication::style()->name();
        // The proxy wraps a fresh instance and owns it, and the application in turn owns the
        // proxy, so m_style is never deleted here.
        m_style = new CountingStyle(QStyleFactory::create(m_styleName));
        QApplication::setStyle(m_style);
    }
    void TearDown() override { QApplication::setStyle(QStyleFactory::create(m_styleName)); }

    // One common format, so that images compare by their pixels and not by how each is stored.
    static QImage imageOf(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }

    CountingStyle* m_style = nullptr;

private:
    QString m_styleName;
};

// Bar buttons of the program: each style's standard pixmap is 16 px, its full icon also has 32 px.
constexpr QStyle::StandardPixmap kSmallIcons[] = {QStyle::SP_FileIcon, QStyle::SP_DialogOpenButton,
                                                  QStyle::SP_DialogSaveButton, QStyle::SP_ArrowLeft};

TEST_F(StyleIconEngineTest, SmallSizesComeFromTheStandardPixmapLargerOnesFromTheFullIcon)
{
    for (const QStyle::StandardPixmap sp : kSmallIcons) {
        SCOPED_TRACE(static_cast<int>(sp));
        const QIcon icon = LazyStandardIcon(sp);
        EXPECT_FALSE(icon.isNull());
        EXPECT_EQ(m_style->fullIcons, 0) << "made before it is drawn";

        const QPixmap standard = QApplication::style()->standardPixmap(sp);
        ASSERT_EQ(standard.size(), QSize(16, 16));
        EXPECT_EQ(imageOf(icon.pixmap(QSize(16, 16), 1.0)), imageOf(standard));
        // Still zero after drawing: 16x16 fits the standard pixmap, so iconFor never reached the
        // full icon.
        EXPECT_EQ(m_style->fullIcons, 0) << "a 16 px button needs only the standard pixmap";

        const QPixmap full = QApplication::style()->standardIcon(sp).pixmap(QSize(32, 32), 1.0);
        // The reference image above was asked of the style directly and was counted, so start
        // again from zero.
        m_style->fullIcons = 0;
        const QPixmap large = icon.pixmap(QSize(32, 32), 1.0);
        EXPECT_EQ(large.size(), QSize(32, 32));
        EXPECT_EQ(imageOf(large), imageOf(full));
        // A high-density screen paints the 16 px button from the full icon's 32 px image.
        QImage dense(32, 32, QImage::Format_ARGB32_Premultiplied);
        dense.setDevicePixelRatio(2.0);
        // A new QImage has uninitialised pixels, which would spoil the comparison.
        dense.fill(Qt::transparent);
        QPainter painter(&dense);
        // 16 logical pixels at ratio 2 make 32 device pixels, which is more than the standard
        // pixmap covers.
        icon.paint(&painter, QRect(0, 0, 16, 16));
        painter.end();
        EXPECT_EQ(dense.convertToFormat(QImage::Format_ARGB32), imageOf(full).convertToFormat(QImage::Format_ARGB32));
        // The 32 px pixmap and the dense painting share the full icon that the engine kept from
        // the first request.
        EXPECT_EQ(m_style->fullIcons, 1) << "the full icon is asked once";
        m_style->fullIcons = 0;
    }
}

TEST_F(StyleIconEngineTest, DisabledModeIsGreyedLikeTheStylesOwn)
{
    for (const QStyle::StandardPixmap sp : kSmallIcons) {
        SCOPED_TRACE(static_cast<int>(sp));
        const QIcon icon = LazyStandardIcon(sp);
        const QPixmap normal = icon.pixmap(QSize(16, 16), 1.0, QIcon::Normal);
        const QPixmap disabled = icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled);
        QStyleOption option;
        option.palette = QApplication::palette();
        // The expected image is made by the style's own disabling step, applied to the same
        // standard pixmap with the application's palette.
        EXPECT_EQ(imageOf(disabled),
                  imageOf(QApplication::style()->generatedIconPixmap(QIcon::Disabled, QApplication::style()->standardPixmap(sp), &option)));
        // Guards against a style whose disabled image equals the normal one, where the check above
        // would prove nothing.
        EXPECT_NE(imageOf(disabled), imageOf(normal));
        // No icon of the style has a checked image: On draws as Off, as before.
        EXPECT_EQ(imageOf(icon.pixmap(QSize(16, 16), 1.0, QIcon::Normal, QIcon::On)), imageOf(normal));
    }
}

}  // namespace

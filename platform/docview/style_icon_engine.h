#pragma once
// StyleIconEngine: a standard icon of the application's style that costs
// nothing until it is first drawn. The style's full icon decodes every size
// it has (16, 32 and 128 px for most), while a small button needs only the
// style's standard pixmap: sizes that pixmap covers come from it alone, and
// larger ones (a high-density screen, a bigger icon size) from the full icon.
// Modes and states behave as the style's own icon's do.
#include <QIcon>
#include <QIconEngine>
#include <QPixmap>
#include <QStyle>

#include <optional>

class StyleIconEngine : public QIconEngine {
public:
    explicit StyleIconEngine(QStyle::StandardPixmap pixmap);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    // The icon that draws deviceSize: the standard pixmap's when it is large enough.
    const QIcon& iconFor(const QSize& deviceSize);

    QStyle::StandardPixmap m_standardPixmap;
    std::optional<QPixmap> m_smallPixmap;
    QIcon m_small;
    QIcon m_full;
};

// The style's standard icon sp, built lazily through StyleIconEngine.
QIcon LazyStandardIcon(QStyle::StandardPixmap sp);

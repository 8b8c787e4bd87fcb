/*
 * Picks between two sources for a standard icon, by the size wanted in device pixels, and fetches
 * each from the application's style on first need. Painting, pixmaps and size queries all go
 * through iconFor, so they agree on the source.
 */
#include "style_icon_engine.h"

#include <QApplication>
#include <QPainter>

StyleIconEngine::StyleIconEngine(QStyle::StandardPixmap pixmap) : m_standardPixmap(pixmap) {}

const QIcon& StyleIconEngine::iconFor(const QSize& deviceSize)
{
    QStyle* style = QApplication::style();
    if (!m_smallPixmap)
        m_smallPixmap = style->standardPixmap(m_standardPixmap);
    const QSize small = m_smallPixmap->size();
    // Both dimensions must fit: with a 16 px pixmap, 16x16 uses it and 32x32 the full icon. A null
    // pixmap also leads to the full icon.
    if (!m_smallPixmap->isNull() && deviceSize.width() <= small.width() && deviceSize.height() <= small.height()) {
        if (m_small.isNull())
            m_small = QIcon(*m_smallPixmap);
        return m_small;
    }
    if (m_full.isNull())
        m_full = style->standardIcon(m_standardPixmap);
    return m_full;
}

void StyleIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // A 16 px rectangle at ratio 2 needs 32 device pixels.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    iconFor(rect.size() * ratio).paint(painter, rect, Qt::AlignCenter, mode, state);
}

QPixmap StyleIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // Sizes reach the engine in device pixels.
    return iconFor(size).pixmap(size, 1.0, mode, state);
}

QSize StyleIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return pixmap(size, mode, state).size();
}

QIconEngine* StyleIconEngine::clone() const
{
    return new StyleIconEngine(*this);
}

QString StyleIconEngine::key() const
{
    return QStringLiteral("StyleIconEngine");
}

QIcon LazyStandardIcon(QStyle::StandardPixmap sp)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new StyleIconEngine(sp));
}

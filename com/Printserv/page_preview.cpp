#include "page_preview.h"

#include "print_document.h"

#include <QPainter>

#include <cmath>

class ZPagePreview::Sheet : public QWidget {
public:
    explicit Sheet(ZPagePreview& preview) : m_preview(preview) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_preview.pageImage());
    }

private:
    ZPagePreview& m_preview;
};

ZPagePreview::ZPagePreview(const ZPrintDocument& document, QWidget* parent)
    : QScrollArea(parent), m_document(document), m_sheet(new Sheet(*this))
{
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignCenter);
    setWidget(m_sheet);
    setWidgetResizable(false);
}

void ZPagePreview::ShowPage(int page, int zoomPercent)
{
    if (page == m_page && zoomPercent == m_zoom && !m_image.isNull())
        return;
    m_page = page;
    m_zoom = zoomPercent;
    Refresh();
}

void ZPagePreview::Refresh()
{
    m_image = QPixmap();
    // The paper at the screen's resolution, times the zoom.
    const double dotsPerInch = logicalDpiX() * m_zoom / 100.0;
    const double scale = dotsPerInch / ZPrintDocument::kTwipsPerInch;
    m_sheet->resize(static_cast<int>(std::lround(m_document.PageWidth() * scale)),
                    static_cast<int>(std::lround(m_document.PageHeight() * scale)));
    m_sheet->update();
}

const QPixmap& ZPagePreview::pageImage()
{
    if (!m_image.isNull() || m_sheet->size().isEmpty())
        return m_image;
    const qreal ratio = devicePixelRatioF();
    m_image = QPixmap(m_sheet->size() * ratio);
    m_image.setDevicePixelRatio(ratio);
    m_image.fill(Qt::white);
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    m_document.PaintPage(painter, m_page, logicalDpiX() * m_zoom / 100.0);
    ++m_pagesDrawn;
    return m_image;
}

#include "cvs_printer.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kMinZoom = 10;
}

CvsPrinter::CvsPrinter(QWidget* parent)
    : QWidget(parent), m_previewPrinter(std::make_unique<QPrinter>(QPrinter::ScreenResolution))
{
    m_previewPrinter->setOutputFormat(QPrinter::PdfFormat);
    m_previewPrinter->setFullPage(true);
    m_preview = new QPrintPreviewWidget(m_previewPrinter.get(), this);
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &CvsPrinter::paintPreview);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);
    // The keys zoom and turn pages here rather than scroll the page view.
    m_preview->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
}

CvsPrinter::~CvsPrinter() = default;

void CvsPrinter::StartDoc()
{
    m_document.Start(m_setup, m_header, m_footer);
}

void CvsPrinter::EndDoc()
{
    m_document.End();
    m_previewPrinter->setPageLayout(QPageLayout(PaperPageSize(m_setup.paperFormat),
                                                m_setup.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                                                QMarginsF(0, 0, 0, 0)));
    m_preview->updatePreview();
    m_previewPage = std::clamp(m_previewPage, 1, std::max(1, PageCount()));
    m_preview->setCurrentPage(m_previewPage);
    applyZoom();
}

void CvsPrinter::paintPreview(QPrinter* printer)
{
    QPainter painter(printer);
    for (int page = 0; page < m_document.PageCount(); ++page) {
        if (page > 0)
            printer->newPage();
        m_document.PaintPage(painter, page, printer->resolution());
    }
}

void CvsPrinter::SetZoom(int percent)
{
    m_zoom = std::clamp(percent, kMinZoom, std::max(kMinZoom, m_maxZoom));
    applyZoom();
}

void CvsPrinter::applyZoom()
{
    m_preview->setZoomFactor(m_zoom / 100.0);
}

void CvsPrinter::SetPreviewPage(int page)
{
    m_previewPage = std::clamp(page, 1, std::max(1, PageCount()));
    m_preview->setCurrentPage(m_previewPage);
}

void CvsPrinter::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus) {
        SetZoom(m_zoom + (event->key() == Qt::Key_Plus ? m_zoomStep : -m_zoomStep));
        emit ZoomChanged(m_zoom);
    } else if (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp) {
        SetPreviewPage(m_previewPage + (event->key() == Qt::Key_PageDown ? 1 : -1));
    } else {
        QWidget::keyPressEvent(event);
    }
}

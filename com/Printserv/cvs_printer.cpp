#include "cvs_printer.h"

#include "page_preview.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kMinZoom = 10;
}

CvsPrinter::CvsPrinter(QWidget* parent) : QWidget(parent), m_preview(new ZPagePreview(m_document, this))
{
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
    m_previewPage = std::clamp(m_previewPage, 1, std::max(1, PageCount()));
    m_preview->Refresh();
    showPreviewPage();
}

void CvsPrinter::SetZoom(int percent)
{
    m_zoom = std::clamp(percent, kMinZoom, std::max(kMinZoom, m_maxZoom));
    showPreviewPage();
}

void CvsPrinter::SetPreviewPage(int page)
{
    m_previewPage = std::clamp(page, 1, std::max(1, PageCount()));
    showPreviewPage();
}

void CvsPrinter::showPreviewPage()
{
    m_preview->ShowPage(m_previewPage - 1, m_zoom);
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

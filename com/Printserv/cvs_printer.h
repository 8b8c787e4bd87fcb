#pragma once
// The preview of a print job: the composed document's pages, shown one at a
// time at a zoom, and the page setup the document is built for. The print
// dialog drives it; items write into Document() between StartDoc and EndDoc.
#include "print_document.h"

#include <QWidget>

class ZPagePreview;

class CvsPrinter : public QWidget {
    Q_OBJECT
public:
    explicit CvsPrinter(QWidget* parent = nullptr);
    ~CvsPrinter() override;

    ZPageSetup& Setup() { return m_setup; }
    void SetHeader(const QString& header) { m_header = header; }
    void SetFooter(const QString& footer) { m_footer = footer; }

    // Starts a new document with the current setup, header and footer.
    void StartDoc();
    // Ends it and shows it.
    void EndDoc();
    ZPrintDocument& Document() { return m_document; }
    const ZPrintDocument& Document() const { return m_document; }
    int PageCount() const { return m_document.PageCount(); }

    int Zoom() const { return m_zoom; }
    void SetZoom(int percent);
    void SetZoomStep(int percent) { m_zoomStep = percent; }
    int ZoomStep() const { return m_zoomStep; }
    void SetMaxZoom(int percent) { m_maxZoom = percent; }
    // The page shown, from 1.
    int PreviewPage() const { return m_previewPage; }
    void SetPreviewPage(int page);
    const ZPagePreview& PageView() const { return *m_preview; }

signals:
    // The zoom changed through the preview (keys or wheel), in percent.
    void ZoomChanged(int percent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showPreviewPage();

    ZPageSetup m_setup;
    QString m_header;
    QString m_footer;
    ZPrintDocument m_document;
    ZPagePreview* m_preview;
    int m_zoom = 100;
    int m_zoomStep = 20;
    int m_maxZoom = 400;
    int m_previewPage = 1;
};

#pragma once
// The page view of the preview: one page of a composed document at a zoom,
// on a grey ground, scrolled when it is larger than the view. A page is
// drawn when it is shown, so a document of hundreds of pages shows its first
// page as soon as it is composed.
#include <QScrollArea>

class ZPrintDocument;

class ZPagePreview : public QScrollArea {
    Q_OBJECT
public:
    explicit ZPagePreview(const ZPrintDocument& document, QWidget* parent = nullptr);

    // The page shown, from 0, and the zoom in percent of the paper's own size.
    void ShowPage(int page, int zoomPercent);
    // The document was composed again.
    void Refresh();
    int Page() const { return m_page; }
    // How many pages have been drawn since the preview was made.
    int PagesDrawn() const { return m_pagesDrawn; }

private:
    class Sheet;
    // The shown page as an image at its size on screen, drawn when first asked.
    const QPixmap& pageImage();

    const ZPrintDocument& m_document;
    Sheet* m_sheet;
    QPixmap m_image;
    int m_page = 0;
    int m_zoom = 100;
    int m_pagesDrawn = 0;
};

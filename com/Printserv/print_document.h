#pragma once
// The composed pages of one print job. Everything on a page is kept in
// twips (1/1440 inch) from the paper's top-left corner, fonts included, so
// that the same pages draw on the screen's preview, a printer and a PDF file
// at their own resolutions. Building runs top to bottom: paragraphs, grids
// and pictures go below each other and start new pages when they run out of
// room; the header and footer are drawn when a page is finished.
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CvsFlexGrid;
class QPainter;

// One thing drawn on a page.
struct ZPageOp {
    enum Kind { Text, Picture, Line, Fill };
    Kind kind = Text;
    QRectF rect;
    QString text;
    QFont font;
    int flags = 0;
    std::shared_ptr<const QImage> image;
};

// The page setup a document is built for; lengths in twips.
struct ZPageSetup {
    int paperFormat = 9;  // 1 to 18, the printer settings' paper codes
    int orientation = 0;  // 0 portrait, 1 landscape
    int marginLeft = 300;
    int marginTop = 1080;
    int marginRight = 300;
    int marginBottom = 1080;
};

// The paper of a format code 1 to 18; A4 for any other code.
QPageSize PaperPageSize(int format);
// A QFont of the given points sized in twips, as page operations hold fonts.
QFont PageFont(const QFont& font);

class ZPrintDocument {
public:
    static constexpr int kTwipsPerPoint = 20;
    static constexpr int kTwipsPerInch = 1440;

    // The header and footer ("left|centre|right") and the fonts they are
    // drawn in, asked for when each page is finished.
    using FontSource = std::function<QFont()>;

    void Start(const ZPageSetup& setup, const QString& header, const QString& footer);
    void End();
    void SetHeaderFontSource(FontSource source) { m_headerFont = std::move(source); }
    void SetFooterFontSource(FontSource source) { m_footerFont = std::move(source); }

    const ZPageSetup& Setup() const { return m_setup; }
    // The paper in twips, oriented.
    int PageWidth() const;
    int PageHeight() const;
    int PageCount() const { return static_cast<int>(m_pages.size()); }

    // The text font for the following paragraphs, in points.
    void SetTextFont(const QFont& font);
    // The text wrapped to the page width at the current position; an empty
    // text is an empty line.
    void Paragraph(const QString& text);
    int CurrentY() const { return m_y; }
    void SetCurrentY(int y) { m_y = y; }
    void NewPage();
    // Draws image into box (twips); a null image draws nothing.
    void DrawPicture(std::shared_ptr<const QImage> image, const QRect& box);
    // The grid as it shows: visible columns at their widths, every row, each
    // cell in its font and alignment; the fixed rows repeat on every page.
    // No row is lower than a line of the grid's font, or of lowestRowFont:
    // the font the grid shows on screen when the print has changed it.
    void RenderGrid(const CvsFlexGrid& grid);
    void RenderGrid(const CvsFlexGrid& grid, const QFont& lowestRowFont);

    // Draws one page on painter at dotsPerInch of its device.
    void PaintPage(QPainter& painter, int page, double dotsPerInch) const;

private:
    void beginPage();
    void finishPage();
    void addOp(ZPageOp op);
    void drawBand(const QString& text, const QFont& font, int top, int bottom);
    int contentBottom() const { return PageHeight() - m_setup.marginBottom; }

    ZPageSetup m_setup;
    QString m_header;
    QString m_footer;
    FontSource m_headerFont;
    FontSource m_footerFont;
    QFont m_textFont;
    std::vector<std::vector<ZPageOp>> m_pages;
    bool m_pageOpen = false;
    int m_y = 0;
};

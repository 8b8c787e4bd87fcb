/*
 * Turns paragraphs, pictures and grids into lists of drawing operations, one list per page, and
 * later replays a list on any painter. Start fixes the page setup and empties the pages, content
 * calls append to the last page, and End finishes it. A page is opened by the first content that
 * needs it, and m_y carries the current height from one call to the next. Measuring and drawing
 * share one unit, the twip, because fonts get their pixel size in twips; only PaintPage knows the
 * resolution of a device.
 */
#include "print_document.h"

#include "flex_grid.h"
#include "page_fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Cell padding in twips, applied on both sides: 45 is 2.25 points.
constexpr int kCellPadX = 45;
constexpr int kCellPadY = 15;
// Colours are plain 0xRRGGBB values carried in the flags of an operation. QColor ignores the
// missing alpha byte and makes them opaque.
constexpr int kLineColour = 0xa0a0a0;
constexpr int kFixedColour = 0xe4e4e4;

// A font sized in pixels reports no point size, so its pixels are converted at 96 to the inch: 16
// pixels give 12 points. A font with neither size counts as 8 points.
double pointsOf(const QFont& font)
{
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    return font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96.0 : 8.0;
}

// The texts of a grid's shown columns (visible and with a width), read once
// for measuring and for drawing.
class ShownTexts {
public:
    // Texts are stored in one flat list, so At finds a text at row times the number of shown
    // columns plus index. That index counts shown columns only and differs from the grid's column
    // number once a column is left out.
    explicit ShownTexts(const CvsFlexGrid& grid)
    {
        for (int c = 0; c < grid.GetCols(); ++c)
            if (!grid.GetColHidden(c) && grid.GetColWidthTwips(c) > 0)
                m_columns.push_back(c);
        m_texts.reserve(static_cast<std::size_t>(grid.GetRows()) * m_columns.size());
        for (int r = 0; r < grid.GetRows(); ++r)
            for (const int c : m_columns)
                m_texts.push_back(QString::fromStdString(grid.GetTextMatrix(r, c)));
    }
    const std::vector<int>& Columns() const { return m_columns; }
    // The text in row of the shown column at index.
    const QString& At(int row, std::size_t index) const { return m_texts[static_cast<std::size_t>(row) * m_columns.size() + index]; }

private:
    std::vector<int> m_columns;
    std::vector<QString> m_texts;  // row by row
};

// Each shown column is as wide as the grid has it, or wider where a text
// of the column needs more in its print font: a printed name is never cut.
// In the order of the shown columns.
std::vector<int> printedColumnWidths(const CvsFlexGrid& grid, const ShownTexts& texts, ZPageFonts& fonts, int padding)
{
    std::vector<int> widths;  // twips
    for (std::size_t i = 0; i < texts.Columns().size(); ++i) {
        const int c = texts.Columns()[i];
        double widest = 0;
        for (int r = 0; r < grid.GetRows(); ++r) {
            const QString& text = texts.At(r, i);
            if (!text.isEmpty())
                widest = std::max(widest, fonts.TextWidth(grid.GetCellFont(r, c), text));
        }
        // A widest text of 1000.2 twips needs 1001 plus twice 45, so 1091; a column of 900 grows
        // to that and one of 1200 stays. A column without any text keeps its grid width.
        const int needed = widest > 0 ? static_cast<int>(std::ceil(widest)) + 2 * padding : 0;
        widths.push_back(std::max(grid.GetColWidthTwips(c), needed));
    }
    return widths;
}

} // namespace

QPageSize PaperPageSize(int format)
{
    switch (format) {
    case 1: case 2: case 18:
        return QPageSize(QPageSize::Letter);
    case 3: case 17:
        return QPageSize(QPageSize::Tabloid);
    // Ledger has the lengths of Tabloid with the sides exchanged, so this sheet is wider than high
    // even in portrait.
    case 4:
        return QPageSize(QPageSize::Ledger);
    case 5:
        return QPageSize(QPageSize::Legal);
    case 6:
        return QPageSize(QPageSize::Statement);
    case 7:
        return QPageSize(QPageSize::Executive);
    case 8:
        return QPageSize(QPageSize::A3);
    case 11:
        return QPageSize(QPageSize::A5);
    case 12:
        return QPageSize(QPageSize::B4);
    case 13:
        return QPageSize(QPageSize::JisB5);
    case 14:
        // Built from its measures because Qt's own Folio is 210 by 330 mm, not 8.5 by 13 inches.
        return QPageSize(QSizeF(8.5, 13), QPageSize::Inch, QStringLiteral("Folio"));
    case 15:
        return QPageSize(QPageSize::Quarto);
    case 16:
        return QPageSize(QPageSize::Imperial10x14);
    // Codes 9 and 10 have no case of their own and get their A4 here.
    default:
        return QPageSize(QPageSize::A4);
    }
}

QFont PageFont(const QFont& font)
{
    QFont page = font;
    // Since PaintPage scales the painter, one font pixel is one twip: 10 points become 200. The
    // lower bound of 1 is there because Qt does not accept a pixel size of 0.
    page.setPixelSize(std::max(1, static_cast<int>(std::lround(pointsOf(font) * ZPrintDocument::kTwipsPerPoint))));
    return page;
}

void ZPrintDocument::Start(const ZPageSetup& setup, const QString& header, const QString& footer)
{
    // Must come before the clamping, since PageWidth and PageHeight read the format and
    // orientation from m_setup. On upright A4, 11900 by 16840 twips, side margins end at 4760 and
    // the top and bottom ones at 6736.
    m_setup = setup;
    // Stored margins may be anything: each stays within two fifths of its
    // side, so a page always keeps room to print on and no sum overflows.
    const auto clamp = [](int margin, int side) { return std::clamp(margin, 0, side * 2 / 5); };
    m_setup.marginLeft = clamp(m_setup.marginLeft, PageWidth());
    m_setup.marginRight = clamp(m_setup.marginRight, PageWidth());
    m_setup.marginTop = clamp(m_setup.marginTop, PageHeight());
    m_setup.marginBottom = clamp(m_setup.marginBottom, PageHeight());
    m_header = header;
    m_footer = footer;
    m_pages.clear();
    m_pageOpen = false;
    // Each document starts in Arial 10 again, whereas the font sources for header and footer
    // survive a restart.
    m_textFont = PageFont(QFont(QStringLiteral("Arial"), 10));
    m_y = m_setup.marginTop;
}

void ZPrintDocument::End()
{
    if (!m_pageOpen)
        beginPage();  // an empty document still has its header and footer
    finishPage();
}

int ZPrintDocument::PageWidth() const
{
    const QSizeF points = PaperPageSize(m_setup.paperFormat).size(QPageSize::Point);
    const double side = m_setup.orientation == 1 ? points.height() : points.width();
    return static_cast<int>(std::lround(side * kTwipsPerPoint));
}

int ZPrintDocument::PageHeight() const
{
    const QSizeF points = PaperPageSize(m_setup.paperFormat).size(QPageSize::Point);
    const double side = m_setup.orientation == 1 ? points.width() : points.height();
    return static_cast<int>(std::lround(side * kTwipsPerPoint));
}

// Does not finish the page before it. Callers first check that no page is open or call finishPage,
// or the earlier page would lose its header and footer.
void ZPrintDocument::beginPage()
{
    // A page mostly holds as much as the one before: room for it at once
    // spares copying a long grid's operations again and again.
    const std::size_t expected = m_pages.empty() ? 0 : m_pages.back().size();
    m_pages.emplace_back();
    m_pages.back().reserve(expected);
    m_pageOpen = true;
    m_y = m_setup.marginTop;
}

// Header and footer fill the margins: the header from the paper's edge to the top margin, the
// footer from the end of the content to the lower edge. Without a font source they use the text
// font in force at this moment. Clearing m_pageOpen keeps a second call from drawing them twice.
void ZPrintDocument::finishPage()
{
    if (!m_pageOpen)
        return;
    if (!m_header.isEmpty())
        drawBand(m_header, m_headerFont ? PageFont(m_headerFont()) : m_textFont, 0, m_setup.marginTop);
    if (!m_footer.isEmpty())
        drawBand(m_footer, m_footerFont ? PageFont(m_footerFont()) : m_textFont, contentBottom(), PageHeight());
    m_pageOpen = false;
}

void ZPrintDocument::drawBand(const QString& text, const QFont& font, int top, int bottom)
{
    // "left|centre|right"; a text without '|' is the left part alone.
    const QStringList parts = text.split('|');
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    // The parts share this one rectangle and differ only in alignment. "A||B" puts A at the left
    // and B at the right and skips the empty centre; parts after the third are ignored.
    const QRectF band(m_setup.marginLeft, top, PageWidth() - m_setup.marginLeft - m_setup.marginRight, bottom - top);
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        if (parts[i].isEmpty())
            continue;
        ZPageOp op;
        op.kind = ZPageOp::Text;
        op.rect = band;
        op.text = parts[i];
        op.font = font;
        op.flags = static_cast<int>(aligns[i] | Qt::AlignVCenter | Qt::TextSingleLine);
        m_pages.back().push_back(std::move(op));
    }
}

void ZPrintDocument::addOp(ZPageOp op)
{
    if (!m_pageOpen)
        beginPage();
    m_pages.back().push_back(std::move(op));
}

// With no page open, one is opened just to be finished, so a call right after Start leaves a first
// page with only header and footer.
void ZPrintDocument::NewPage()
{
    if (!m_pageOpen)
        beginPage();
    finishPage();
    beginPage();
}

void ZPrintDocument::SetTextFont(const QFont& font)
{
    m_textFont = PageFont(font);
}

void ZPrintDocument::Paragraph(const QString& text)
{
    if (!m_pageOpen)
        beginPage();
    const double width = PageWidth() - m_setup.marginLeft - m_setup.marginRight;
    const double lineHeight = QFontMetricsF(m_textFont).height();
    if (text.isEmpty()) {
        if (m_y + lineHeight > contentBottom())
            NewPage();
        m_y += static_cast<int>(std::ceil(lineHeight));
        return;
    }
    // The layout serves only to find line breaks and heights; each line becomes an operation of
    // its own. A word wider than the page is broken inside.
    QTextLayout layout(text, m_textFont);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The second condition keeps a line taller than the whole content area on the page it is
        // on, where a new page would only leave an empty one behind.
        if (m_y + line.height() > contentBottom() && m_y > m_setup.marginTop)
            NewPage();
        ZPageOp op;
        op.kind = ZPageOp::Text;
        op.rect = QRectF(m_setup.marginLeft, m_y, width, line.height());
        op.text = text.mid(line.textStart(), line.textLength());
        op.font = m_textFont;
        op.flags = static_cast<int>(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
        addOp(std::move(op));
        // Rounding up keeps m_y whole and stops lines from overlapping: a height of 229.9 moves on
        // by 230.
        m_y += static_cast<int>(std::ceil(line.height()));
    }
    layout.endLayout();
}

// Leaves m_y alone and does not check the room on the page, so the caller places the box and moves
// the position itself. The page shares ownership of the image, which must not change before
// painting.
void ZPrintDocument::DrawPicture(std::shared_ptr<const QImage> image, const QRect& box)
{
    if (!image || image->isNull())
        return;
    ZPageOp op;
    op.kind = ZPageOp::Picture;
    op.rect = box;
    op.image = std::move(image);
    addOp(std::move(op));
}

void ZPrintDocument::RenderGrid(const CvsFlexGrid& grid)
{
    RenderGrid(grid, grid.font());
}

void ZPrintDocument::RenderGrid(const CvsFlexGrid& grid, const QFont& lowestRowFont)
{
    if (!m_pageOpen)
        beginPage();
    const int left = m_setup.marginLeft;
    const int room = PageWidth() - m_setup.marginRight - left;
    const ShownTexts texts(grid);
    ZPageFonts measuring;
    const std::vector<int> widths = printedColumnWidths(grid, texts, measuring, kCellPadX);
    if (widths.empty() || room <= 0)
        return;
    double total = 0;
    for (const int width : widths)
        total += width;
    // A table wider than the page is printed smaller as a whole, never cut.
    const double scale = std::min(1.0, room / total);
    struct Column {
        int col;
        std::size_t shown;  // index among the shown columns
        int x;
        int width;
    };
    std::vector<Column> columns;
    double x = left;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // Widths come from the rounded edges, not from rounding each width, so neighbours meet
        // without gaps: two columns of 100.4 starting at 0 end at 100 and 201 and are 100 and 101
        // wide.
        const double scaled = widths[i] * scale;
        columns.push_back({texts.Columns()[i], i, static_cast<int>(std::lround(x)),
                           std::max(1, static_cast<int>(std::lround(x + scaled) - std::lround(x)))});
        x += scaled;
    }
    const int gridRight = columns.back().x + columns.back().width;
    const int padX = static_cast<int>(std::lround(kCellPadX * scale));

    ZPageFonts fonts(scale);
    // The reference is read in rowHeight after further calls of Get, so it relies on entries
    // staying in place when others are added.
    const ZPageFonts::Entry& plain = fonts.Get(lowestRowFont);
    // The tallest font in the row decides, hidden columns left out. A height of 229.9 gives 230
    // plus twice 15, so 260.
    auto rowHeight = [&](int r) {
        double height = plain.height;
        for (const Column& column : columns)
            height = std::max(height, fonts.Get(grid.GetCellFont(r, column.col)).height);
        return static_cast<int>(std::ceil(height)) + 2 * kCellPadY;
    };
    auto line = [&](double x1, double y1, double x2, double y2) {
        ZPageOp op;
        op.kind = ZPageOp::Line;
        op.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
        op.flags = kLineColour;
        addOp(std::move(op));
    };
    // The height where the table begins on the current page. The upright lines are drawn from here
    // to m_y once the rows of that page are known, so it must be set again after each page change.
    int pageTop = m_y;
    auto closeBlock = [&] {
        if (m_y == pageTop)
            return;
        for (const Column& column : columns)
            line(column.x, pageTop, column.x, m_y);
        line(gridRight, pageTop, gridRight, m_y);
    };
    // Operations paint in the order they are added, so the fill has to come before the text.
    // Adjoining rows both draw the line between them, which leaves the last row closed without a
    // special case.
    auto drawRow = [&](int r, int height) {
        const bool fixedRow = r < grid.GetFixedRows();
        line(left, m_y, gridRight, m_y);
        for (const Column& column : columns) {
            const QRectF cell(column.x, m_y, column.width, height);
            if (fixedRow || column.col < grid.GetFixedCols()) {
                ZPageOp fill;
                fill.kind = ZPageOp::Fill;
                fill.rect = cell;
                fill.flags = kFixedColour;
                addOp(std::move(fill));
            }
            const QString& text = texts.At(r, column.shown);
            if (text.isEmpty())
                continue;
            ZPageOp op;
            op.kind = ZPageOp::Text;
            op.rect = cell.adjusted(padX, kCellPadY, -padX, -kCellPadY);
            op.text = text;
            op.font = fonts.Get(grid.GetCellFont(r, column.col)).font;
            op.flags = static_cast<int>(CvsFlexGrid::QtAlignment(grid.GetCellAlignment(r, column.col)) | Qt::TextSingleLine);
            addOp(std::move(op));
        }
        m_y += height;
        line(left, m_y, gridRight, m_y);
    };

    // Kept so that the fixed rows can be repeated on later pages without measuring them again.
    std::vector<int> fixedHeights;
    for (int r = 0; r < grid.GetFixedRows() && r < grid.GetRows(); ++r) {
        fixedHeights.push_back(rowHeight(r));
        if (m_y + fixedHeights.back() > contentBottom() && m_y > m_setup.marginTop) {
            NewPage();
            pageTop = m_y;
        }
        drawRow(r, fixedHeights.back());
    }
    for (int r = grid.GetFixedRows(); r < grid.GetRows(); ++r) {
        const int height = rowHeight(r);
        // The old block must be closed before NewPage, because lines go to the last page and
        // NewPage resets m_y. With A4, default margins and rows of 260 twips, 14680 twips hold 56
        // rows, so a page with one fixed row takes 55 others.
        if (m_y + height > contentBottom() && m_y > m_setup.marginTop) {
            closeBlock();
            NewPage();
            pageTop = m_y;
            for (std::size_t f = 0; f < fixedHeights.size(); ++f)
                drawRow(static_cast<int>(f), fixedHeights[f]);
        }
        drawRow(r, height);
    }
    closeBlock();
}

// Pages count from 0, and a number outside the document draws nothing. At 96 dots per inch the
// scale is 96/1440, so a 200 twip font comes out at about 13.3 pixels. Saving and restoring gives
// the painter back without this scale, pen or font.
void ZPrintDocument::PaintPage(QPainter& painter, int page, double dotsPerInch) const
{
    if (page < 0 || page >= PageCount())
        return;
    painter.save();
    const double scale = dotsPerInch / kTwipsPerInch;
    painter.scale(scale, scale);
    for (const ZPageOp& op : m_pages[static_cast<std::size_t>(page)]) {
        switch (op.kind) {
        case ZPageOp::Text:
            painter.setPen(Qt::black);
            painter.setFont(op.font);
            painter.drawText(op.rect, op.flags, op.text);
            break;
        case ZPageOp::Picture:
            // The image is never null here, as DrawPicture adds no operation without one.
            painter.drawImage(op.rect, *op.image);
            break;
        case ZPageOp::Line:
            // The pen is 10 twips wide, half a point, and scales with the page.
            painter.setPen(QPen(QColor(QRgb(op.flags)), 10));
            painter.drawLine(op.rect.topLeft(), op.rect.bottomRight());
            break;
        case ZPageOp::Fill:
            painter.fillRect(op.rect, QColor(QRgb(op.flags)));
            break;
        }
    }
    painter.restore();
}

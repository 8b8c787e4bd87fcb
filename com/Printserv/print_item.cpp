#include "print_item.h"

#include "font_qt.h"
#include "print_document.h"
#include "print_layout.h"
#include "print_texts.h"
#include "flex_grid.h"
#include "log_file.h"

#include <QImageReader>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kPictureGap = 50;

// Cells of copies and joins start in this font until the layout's applies.
QFont copyFont(bool bold, bool italic)
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(20);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void copyCell(const CvsFlexGrid& source, int r, int c, CvsFlexGrid& destination, int dr, int dc)
{
    destination.SetTextMatrix(dr, dc, source.GetTextMatrix(r, c));
    const QFont font = source.GetCellFont(r, c);
    destination.SetCellFont(dr, dc, copyFont(font.bold(), font.italic()));
    destination.SetCellAlignment(dr, dc, source.GetCellAlignment(r, c));
}

// The width stored as "Size%d" for column, else 1000 twips.
int storedWidth(const ZPrintLayout& layout, const std::string& key, int column)
{
    return static_cast<int>(LeadingNumber(layout.ReadItemValue(key, "Size" + std::to_string(column), "1000")));
}

} // namespace

QFont FontFromSpec(const std::string& spec)
{
    ZLogFont logFont;
    int points = 0;
    ParseFontSpec(spec, &logFont, &points);
    if (logFont.faceName.find_first_not_of(' ') == std::string::npos) {
        // A damaged layout value: the default face, and the rest as stored.
        Log("Print layout font \"%s\" names no face; the default face is used", spec.c_str());
        ZLogFont fallback;
        int fallbackPoints = 0;
        ParseFontSpec(kDefaultFont, &fallback, &fallbackPoints);
        logFont.faceName = fallback.faceName;
    }
    QFont font(QString::fromStdString(logFont.faceName));
    // A stored size past any page's height is damage: such fonts print at the most a page can hold.
    constexpr int kLargestPoints = 400;
    font.setPointSizeF(points > 0 ? std::min(points, kLargestPoints) : 8);
    font.setBold(logFont.weight > 400);
    font.setItalic(logFont.italic);
    return font;
}

void ApplyFontSpec(CvsFlexGrid& grid, const std::string& spec, int rows, int firstCol, int cols, bool onlySwitchOn)
{
    const QFont wanted = FontFromSpec(spec);
    const auto withSpec = [&](QFont font) {
        font.setFamily(wanted.family());
        font.setPointSizeF(wanted.pointSizeF());
        if (!onlySwitchOn || wanted.bold())
            font.setBold(wanted.bold());
        if (!onlySwitchOn || wanted.italic())
            font.setItalic(wanted.italic());
        return font;
    };
    // For the whole grid the cells without a font of their own follow the
    // grid's: a large grid is not made to hold a font in every cell.
    const bool wholeGrid = firstCol == 0 && rows >= grid.GetRows() && cols >= grid.GetCols();
    if (wholeGrid)
        grid.setFont(withSpec(grid.font()));
    for (int r = 0; r < rows; ++r)
        for (int c = firstCol; c < firstCol + cols; ++c)
            if (!wholeGrid || grid.HasOwnCell(r, c))
                grid.SetCellFont(r, c, withSpec(grid.GetCellFont(r, c)));
}

void HideMaskedColumns(CvsFlexGrid& grid, long mask, int offset)
{
    for (int i = 0; i < 32; ++i)
        if ((static_cast<unsigned long>(mask) >> i) & 1u)
            grid.SetColHidden(offset + i, true);
}

void AutoSizeGrid(CvsFlexGrid& grid)
{
    grid.AutoSize(0, grid.GetCols() - 1);
}

std::unique_ptr<ZPrintItem> ZPrintItem::Text(const std::string& text)
{
    std::unique_ptr<ZPrintItem> item(new ZPrintItem(kPrintText));
    item->m_text = text;
    return item;
}

std::unique_ptr<ZPrintItem> ZPrintItem::Picture(const std::string& bmpPath)
{
    std::unique_ptr<ZPrintItem> item(new ZPrintItem(kPrintPicture));
    QImageReader reader(QString::fromStdString(bmpPath), "bmp");
    reader.setDecideFormatFromContent(false);
    QImage image;
    if (reader.canRead() && reader.read(&image))
        item->m_image = std::make_shared<const QImage>(std::move(image));
    return item;
}

std::unique_ptr<ZPrintItem> ZPrintItem::Grid(CvsFlexGrid* grid)
{
    std::unique_ptr<ZPrintItem> item(new ZPrintItem(kPrintGrid));
    item->m_grid = grid;
    return item;
}

std::unique_ptr<ZPrintItem> ZPrintItem::GridMatrix(CvsFlexGrid** grids, int count, int stride, int perTable)
{
    std::unique_ptr<ZPrintItem> item(new ZPrintItem(kPrintGridMatrix));
    item->m_grids = grids;
    item->m_count = grids ? std::max(0, count) : 0;
    item->m_stride = std::max(1, stride);
    item->m_perTable = std::max(1, perTable);
    return item;
}

CvsFlexGrid* ZPrintItem::GridAt(int index) const
{
    if (m_kind == kPrintGrid)
        return index == 0 ? m_grid : nullptr;
    return index >= 0 && index < m_count ? m_grids[index] : nullptr;
}

QString ZPrintItem::GetCaption() const
{
    switch (m_kind) {
    case kPrintText:
        return printserv::printText(printserv::IdsKindText);
    case kPrintGrid:
        return printserv::printText(printserv::IdsKindGrid);
    case kPrintGridMatrix:
        return printserv::printText(printserv::IdsKindMatrix);
    case kPrintPicture:
        return printserv::printText(printserv::IdsKindPicture);
    }
    return {};
}

void ZPrintItem::Render(ZPrintDocument& document, const ZPrintLayout& layout, int place)
{
    const std::string key = ItemKey(place);
    if (layout.ReadItemValue(key, "Present", "1") != "1")
        return;
    switch (m_kind) {
    case kPrintText:
        renderText(document, layout, key);
        break;
    case kPrintGrid:
        renderGrid(document, layout, key);
        break;
    case kPrintGridMatrix:
        renderMatrix(document, layout, key);
        break;
    case kPrintPicture:
        renderPicture(document);
        break;
    }
}

void ZPrintItem::renderText(ZPrintDocument& document, const ZPrintLayout& layout, const std::string& key) const
{
    if (layout.ReadItemValue(key, "Type", "") == "Text")
        document.SetTextFont(FontFromSpec(layout.ReadItemValue(key, "Font", kDefaultFont)));
    document.Paragraph(QString::fromStdString(m_text));
}

void ZPrintItem::renderGrid(ZPrintDocument& document, const ZPrintLayout& layout, const std::string& key)
{
    if (!m_grid)
        return;
    CvsFlexGrid& grid = *m_grid;
    m_gridState.Capture(grid);
    const ZPrintGridRestorer restorer(grid, m_gridState);
    grid.SetRedraw(false);
    if (layout.ReadItemValue(key, "Type", "Grid") == "Grid") {
        HideMaskedColumns(grid, LeadingNumber(layout.ReadItemValue(key, "Mask", "0")));
        ApplyFontSpec(grid, layout.ReadItemValue(key, "Font", kDefaultFont), grid.GetRows(), 0, grid.GetCols(), false);
    }
    if (LeadingNumber(layout.ReadItemValue(key, "Autosize", "0")) != 0) {
        AutoSizeGrid(grid);
    } else {
        // The stored widths replace whatever sizing would give every shown column.
        for (int c = 0; c < grid.GetCols(); ++c)
            if (!grid.GetColHidden(c))
                grid.SetColWidthTwips(c, storedWidth(layout, key, c));
    }
    grid.SetRedraw(true);
    document.RenderGrid(grid, m_gridState.GridFont());
}

void ZPrintItem::renderMatrix(ZPrintDocument& document, const ZPrintLayout& layout, const std::string& key) const
{
    for (int a = 0; a < m_count; ++a) {
        if (a > 0) {
            if (a % m_stride != 0) {
                document.Paragraph(QString());
            } else {
                a += m_stride * (m_perTable - 1);
                if (a >= m_count)
                    break;
                document.NewPage();
            }
        }
        CvsFlexGrid table;
        table.SetRedraw(false);
        JoinGrids(table, a, false);
        std::vector<std::pair<int, int>> parts;  // grid, column offset
        for (int d = 0, g = a, offset = 0; d < m_perTable && g < m_count; ++d, g += m_stride) {
            parts.emplace_back(g, offset);
            offset += m_grids[g]->GetCols() + 1;
        }
        for (const auto& [g, offset] : parts) {
            const CvsFlexGrid& source = *m_grids[g];
            const std::string gridKey = MatrixGridKey(key, a % m_stride, source.GetCols());
            if (layout.ReadItemValue(gridKey, "Type", "Grid") != "Grid")
                continue;
            HideMaskedColumns(table, LeadingNumber(layout.ReadItemValue(gridKey, "Mask", "0")), offset);
            ApplyFontSpec(table, layout.ReadItemValue(gridKey, "Font", kDefaultFont), source.GetRows(), offset,
                          source.GetCols(), true);
        }
        AutoSizeGrid(table);
        for (const auto& [g, offset] : parts) {
            const CvsFlexGrid& source = *m_grids[g];
            const std::string gridKey = MatrixGridKey(key, a % m_stride, source.GetCols());
            if (LeadingNumber(layout.ReadItemValue(gridKey, "Autosize", "0")) != 0)
                continue;
            for (int i = 0; i < source.GetCols(); ++i)
                if (!table.GetColHidden(offset + i))
                    table.SetColWidthTwips(offset + i, storedWidth(layout, gridKey, i));
        }
        document.RenderGrid(table);
    }
}

void ZPrintItem::renderPicture(ZPrintDocument& document) const
{
    const ZPageSetup& setup = document.Setup();
    const int y = document.CurrentY();
    const int width = document.PageWidth() - setup.marginRight - setup.marginLeft;
    const int height = document.PageHeight() - setup.marginTop - setup.marginBottom;
    const int pixelsWide = PictureWidth();
    const int pixelsHigh = PictureHeight();
    QRect box;
    box.setLeft(setup.marginLeft);
    box.setTop(y);
    // Pixels per twip: the picture fills the page's width.
    double scale = std::max(width > 0 ? double(pixelsWide) / width : 0.0, 0.1);
    if (y + static_cast<int>(pixelsHigh / scale) < height) {
        box.setRight(box.left() + static_cast<int>(pixelsWide / scale));
        box.setBottom(box.top() + static_cast<int>(pixelsHigh / scale));
    } else {
        const int room = setup.marginTop + height - y;
        scale = room > 0 ? double(pixelsHigh) / room : 0.0;
        if (scale > 0.2 && y > setup.marginTop) {
            // Too small here and the page holds something: a page of its own.
            document.NewPage();
            renderPicture(document);
            return;
        }
        box.setRight(box.left() + (scale > 0 ? static_cast<int>(pixelsWide / scale) : 0));
        box.setBottom(box.top() + std::max(room, 0));
    }
    document.DrawPicture(m_image, box);
    document.SetCurrentY(box.bottom() + kPictureGap);
}

void ZPrintItem::CopyGrid(CvsFlexGrid& destination) const
{
    if (!m_grid)
        return;
    const CvsFlexGrid& source = *m_grid;
    destination.SetRedraw(false);
    destination.SetFixedRows(0);
    destination.SetFixedCols(0);
    destination.SetRows(source.GetRows());
    destination.SetCols(source.GetCols());
    destination.SetFixedCols(source.GetFixedCols());
    destination.SetFixedRows(source.GetFixedRows());
    destination.SetSetting(CvsFlexGrid::flexSetting3E, source.GetSetting(CvsFlexGrid::flexSetting3E));
    destination.SetSetting(CvsFlexGrid::flexSetting6A, source.GetSetting(CvsFlexGrid::flexSetting6A));
    for (int r = 0; r < source.GetRows(); ++r)
        for (int c = 0; c < source.GetCols(); ++c)
            copyCell(source, r, c, destination, r, c);
    for (int c = 0; c < source.GetCols(); ++c) {
        destination.SetColHidden(c, source.GetColHidden(c));
        destination.SetColFlag(c, source.GetColFlag(c));
    }
    for (int r = 0; r < source.GetRows(); ++r) {
        destination.SetRowFlag(r, CvsFlexGrid::flexRowFlag7A, source.GetRowFlag(r, CvsFlexGrid::flexRowFlag7A));
        destination.SetRowFlag(r, CvsFlexGrid::flexRowFlag86, source.GetRowFlag(r, CvsFlexGrid::flexRowFlag86));
        destination.SetRowLevel(r, source.GetRowLevel(r));
        if (source.GetRowFlag(r, CvsFlexGrid::flexRowFlag86))
            destination.SetRowValue(r, source.GetRowValue(r));
    }
    AutoSizeGrid(destination);
    destination.SetRedraw(true);
}

void ZPrintItem::JoinGrids(CvsFlexGrid& destination, int first, bool single) const
{
    if (first < 0 || first >= m_count)
        return;
    std::vector<const CvsFlexGrid*> grids;
    for (int d = 0, g = first; d < (single ? 1 : m_perTable) && g < m_count; ++d, g += m_stride)
        grids.push_back(m_grids[g]);
    const CvsFlexGrid& head = *grids.front();
    int rows = 0;
    int cols = -1;
    for (const CvsFlexGrid* grid : grids) {
        rows = std::max(rows, grid->GetRows());
        cols += grid->GetCols() + 1;
    }
    destination.SetRedraw(false);
    destination.SetFixedRows(0);
    destination.SetFixedCols(0);
    destination.SetRows(rows);
    destination.SetCols(cols);
    destination.SetFixedCols(m_perTable > 1 ? 0 : head.GetFixedCols());
    destination.SetFixedRows(std::min(head.GetFixedRows(), rows));
    destination.SetSetting(CvsFlexGrid::flexSetting3E, head.GetSetting(CvsFlexGrid::flexSetting3E));
    destination.SetSetting(CvsFlexGrid::flexSetting6A, head.GetSetting(CvsFlexGrid::flexSetting6A));
    int offset = 0;
    for (const CvsFlexGrid* grid : grids) {
        for (int c = 0; c < grid->GetCols(); ++c) {
            for (int r = 0; r < grid->GetRows(); ++r)
                copyCell(*grid, r, c, destination, r, offset + c);
            destination.SetColHidden(offset + c, grid->GetColHidden(c));
            destination.SetColFlag(offset + c, grid->GetColFlag(c));
        }
        offset += grid->GetCols() + 1;
    }
    for (int r = 0; r < head.GetRows(); ++r)
        destination.SetRowFlag(r, CvsFlexGrid::flexRowFlag7A, head.GetRowFlag(r, CvsFlexGrid::flexRowFlag7A));
    AutoSizeGrid(destination);
    destination.SetRedraw(true);
}

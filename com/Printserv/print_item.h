#pragma once
// One item of a print job: a text line, a caller's grid, a matrix of the
// caller's grids, or a bitmap file. Each writes itself into the document
// being built, with the layout stored under its item key.
#include "print_grid_state.h"

#include <QImage>
#include <QString>

#include <memory>
#include <string>

class CvsFlexGrid;
class ZPrintDocument;
class ZPrintLayout;

enum ZPrintItemKind { kPrintText = 0, kPrintGrid = 1, kPrintGridMatrix = 2, kPrintPicture = 3 };

class ZPrintItem {
public:
    static std::unique_ptr<ZPrintItem> Text(const std::string& text);
    // The file is read at once; one that is not a readable bitmap gives an
    // item that prints nothing.
    static std::unique_ptr<ZPrintItem> Picture(const std::string& bmpPath);
    static std::unique_ptr<ZPrintItem> Grid(CvsFlexGrid* grid);
    static std::unique_ptr<ZPrintItem> GridMatrix(CvsFlexGrid** grids, int count, int stride, int perTable);
    virtual ~ZPrintItem() = default;

    ZPrintItemKind Kind() const { return m_kind; }
    // The item in place n, unless its layout leaves it out.
    void Render(ZPrintDocument& document, const ZPrintLayout& layout, int place);

    // A grid item's grid copied into destination.
    void CopyGrid(CvsFlexGrid& destination) const;
    // The table of a matrix item that starts with grid first joined side by
    // side into destination; with single only grid first.
    void JoinGrids(CvsFlexGrid& destination, int first, bool single) const;

    // The caption the layout editor lists ("Tekst", "Tabel", ...) and the
    // line of a text item.
    QString GetCaption() const;
    QString GetText() const { return QString::fromStdString(m_text); }

    int Count() const { return m_count; }
    int Stride() const { return m_stride; }
    CvsFlexGrid* GridAt(int index) const;
    int PictureWidth() const { return m_image ? m_image->width() : 0; }
    int PictureHeight() const { return m_image ? m_image->height() : 0; }

private:
    explicit ZPrintItem(ZPrintItemKind kind) : m_kind(kind) {}
    void renderText(ZPrintDocument& document, const ZPrintLayout& layout, const std::string& key) const;
    void renderGrid(ZPrintDocument& document, const ZPrintLayout& layout, const std::string& key);
    void renderMatrix(ZPrintDocument& document, const ZPrintLayout& layout, const std::string& key) const;
    void renderPicture(ZPrintDocument& document) const;

    ZPrintItemKind m_kind;
    std::string m_text;
    std::shared_ptr<const QImage> m_image;
    CvsFlexGrid* m_grid = nullptr;
    CvsFlexGrid** m_grids = nullptr;
    int m_count = 0;
    int m_stride = 1;
    int m_perTable = 1;
    ZPrintGridState m_gridState;
};

// The font of a layout font spec: face, points, bold above weight 400, italic.
QFont FontFromSpec(const std::string& spec);
// Gives every cell of rows [0, rows) and columns [firstCol, firstCol + cols)
// the spec's face and size, bold and italic; with onlySwitchOn bold and
// italic are switched on where the spec has them and never off. Over the
// whole grid the change goes to the grid's font and the cells with fonts of
// their own.
void ApplyFontSpec(CvsFlexGrid& grid, const std::string& spec, int rows, int firstCol, int cols, bool onlySwitchOn);
// Hides column offset + i for each set bit i (0 to 31) of mask.
void HideMaskedColumns(CvsFlexGrid& grid, long mask, int offset = 0);
// Fits every column to its contents.
void AutoSizeGrid(CvsFlexGrid& grid);

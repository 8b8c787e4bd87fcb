#include "text_view.h"

#include "command_ids.h"
#include "framework_strings.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QListView>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRawFont>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

// The view's lines as the list sees them. The count is taken when the view
// shows its lines, so the list never asks past what it was told, and a line
// is made only when the list draws or measures it.
class ZTextView::LinesModel : public QAbstractListModel {
public:
    explicit LinesModel(ZTextView& view) : QAbstractListModel(&view), m_view(view) {}

    void Refresh()
    {
        beginResetModel();
        m_rows = static_cast<int>(m_view.LineCount());
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }

    // The list asks for every row's index as it lays the rows out; the base
    // class answers through two virtual calls each time.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override
    {
        if (row < 0 || row >= m_rows || column != 0 || parent.isValid())
            return {};
        return createIndex(row, column);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if ((role != Qt::DisplayRole && role != Qt::EditRole) || !index.isValid() || index.row() >= m_rows ||
            static_cast<std::size_t>(index.row()) >= m_view.LineCount())
            return {};
        return QString::fromStdString(m_view.Line(static_cast<std::size_t>(index.row())));
    }

private:
    const ZTextView& m_view;
    int m_rows = 0;
};

namespace {

// In a fixed-pitch font plain ASCII comes out of the shaper as one glyph per
// character, each placed its advance past the one before. This lays such
// text out straight from the font's glyphs, with the text engine's own
// arithmetic in 64ths of a pixel, so that the glyphs land on the very same
// spots; where the font or the text needs the shaper it says no.
class PlainGlyphs {
public:
    // Font measures are whole 64ths of a pixel.
    static constexpr int kUnit = 64;
    static int CeilToPixels(int units) { return (units + kUnit - 1) / kUnit; }

    // The width of text in font in pixels as the text engine rounds it; nullopt where only the shaper knows it.
    std::optional<int> Width(const QFont& font, const QString& text)
    {
        int width = 0;
        if (!LayOut(font, text, nullptr, &width))
            return std::nullopt;
        return (width + kUnit / 2) / kUnit;
    }

    // The glyphs of text (run, if given) and its width in units; false where
    // the text or the font needs the shaper.
    bool LayOut(const QFont& font, const QString& text, QGlyphRun* run, int* width)
    {
        if (!useFont(font))
            return false;
        QList<quint32> indexes;
        QList<QPointF> positions;
        if (run) {
            indexes.reserve(text.size());
            positions.reserve(text.size());
        }
        int x = 0;
        for (const QChar character : text) {
            const char16_t code = character.unicode();
            if (code < kFirstPlain || code > kLastPlain)
                return false;
            const Glyph& glyph = glyphFor(code);
            if (glyph.advance < 0)
                return false;
            if (run) {
                indexes.push_back(glyph.index);
                positions.push_back(QPointF(static_cast<qreal>(x) / kUnit, 0));
            }
            x += glyph.advance;
        }
        if (run) {
            run->setRawFont(m_raw);
            run->setGlyphIndexes(indexes);
            run->setPositions(positions);
        }
        *width = x;
        return true;
    }

    // Of the font last laid out with: the ascent in units, the line's height in whole pixels.
    int Ascent() const { return m_ascent; }
    int LineHeight() const { return m_lineHeight; }

private:
    static constexpr char16_t kFirstPlain = 0x20;
    static constexpr char16_t kLastPlain = 0x7e;
    static constexpr int kNotLookedUp = -1;
    static constexpr int kNotPlain = -2;
    struct Glyph {
        quint32 index = 0;
        int advance = kNotLookedUp;  // in units
    };

    // value in units; nullopt unless it is a whole number of them.
    static std::optional<int> inUnits(qreal value)
    {
        const qreal units = value * kUnit;
        if (units != std::floor(units) || units < 0 || units > 1e6)
            return std::nullopt;
        return static_cast<int>(units);
    }

    // Whether font can be laid out here, taking its measures when it is new.
    bool useFont(const QFont& font)
    {
        if (m_fontKnown && font == m_font)
            return m_plainFont;
        m_font = font;
        m_fontKnown = true;
        m_plainFont = false;
        m_glyphs.fill({});
        if (font.letterSpacing() != 0 || font.wordSpacing() != 0 || font.capitalization() != QFont::MixedCase ||
            font.underline() || font.overline() || font.strikeOut() || !QFontInfo(font).fixedPitch())
            return false;
        const QFontMetricsF metrics(font);
        const std::optional<int> ascent = inUnits(metrics.ascent());
        const std::optional<int> descent = inUnits(metrics.descent());
        if (!ascent || !descent)
            return false;
        // A style centres the line by its height rounded in one place and
        // rounded up in another; where the two differ, leave it to the style.
        const int height = *ascent + *descent;
        if ((height + kUnit / 2) / kUnit != CeilToPixels(height))
            return false;
        m_raw = QRawFont::fromFont(font);
        if (!m_raw.isValid())
            return false;
        m_ascent = *ascent;
        m_lineHeight = CeilToPixels(height);
        m_plainFont = true;
        return true;
    }

    const Glyph& glyphFor(char16_t character)
    {
        Glyph& glyph = m_glyphs[character - kFirstPlain];
        if (glyph.advance != kNotLookedUp)
            return glyph;
        glyph.advance = kNotPlain;
        const QList<quint32> index = m_raw.glyphIndexesForString(QString(QChar(character)));
        if (index.size() != 1 || index.front() == 0)  // 0: the font lacks it, another font would stand in
            return glyph;
        const QList<QPointF> advance = m_raw.advancesForGlyphIndexes(index);
        if (advance.size() != 1 || advance.front().y() != 0)
            return glyph;
        if (const std::optional<int> units = inUnits(advance.front().x()))
            glyph = {index.front(), *units};
        return glyph;
    }

    QFont m_font;
    bool m_fontKnown = false;
    bool m_plainFont = false;
    QRawFont m_raw;
    int m_ascent = 0;
    int m_lineHeight = 0;
    std::array<Glyph, kLastPlain - kFirstPlain + 1> m_glyphs{};
};

}  // namespace

// Draws a row of plain text as the style would, but from the font's glyphs
// where they serve: the style makes three text layouts for every row it
// draws. Another style, or a row with more than text, is left to the style;
// background and focus frame always are.
class ZTextView::LineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    PlainGlyphs& Glyphs() const { return m_glyphs; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QWidget* widget = item.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        if (!paintPlain(painter, item, *style))
            style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    }

private:
    // Draws item as the style's item view item would, its text from the glyphs;
    // false, having drawn nothing, where the style must draw it.
    bool paintPlain(QPainter* painter, const QStyleOptionViewItem& item, const QStyle& style) const
    {
        const QWidget* widget = item.widget;
        // A trailing space would count in the width here but not in the style's.
        if (item.features != QStyleOptionViewItem::HasDisplay || item.text.isEmpty() || item.text.back() == u' ' ||
            item.direction != Qt::LeftToRight || item.displayAlignment != (Qt::AlignLeft | Qt::AlignVCenter) ||
            (item.state & QStyle::State_Editing) || painter->deviceTransform().type() > QTransform::TxTranslate ||
            style.name() != QLatin1String("fusion"))
            return false;
        QGlyphRun run;
        int width = 0;
        if (!m_glyphs.LayOut(item.font, item.text, &run, &width))
            return false;

        const int margin = style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const int lineHeight = m_glyphs.LineHeight();
        const QSize textSize(PlainGlyphs::CeilToPixels(width) + 2 * margin, lineHeight);
        const QRect textRect =
            item.showDecorationSelected
                ? item.rect
                : QStyle::alignedRect(item.direction, item.displayAlignment, textSize.boundedTo(item.rect.size()),
                                      item.rect);
        const QRect textArea = textRect.adjusted(margin, 0, -margin, 0);
        if (width > textArea.width() * PlainGlyphs::kUnit && item.textElideMode != Qt::ElideNone)
            return false;

        painter->save();
        painter->setClipRegion(painter->hasClipping() ? (painter->clipRegion() & item.rect) : QRegion(item.rect));
        style.drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, widget);

        QPalette::ColorGroup group = item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(item.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->setPen(item.palette.color(
            group, item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        const int top = textArea.top() + (textArea.height() - lineHeight) / 2;
        const qreal baseline = top + static_cast<qreal>(m_glyphs.Ascent()) / PlainGlyphs::kUnit;
        painter->drawGlyphRun(QPointF(textArea.left(), baseline), run);

        if (item.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(item);
            focus.rect = style.subElementRect(QStyle::SE_ItemViewItemFocusRect, &item, widget);
            focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            const QPalette::ColorGroup frameGroup =
                item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
            focus.backgroundColor = item.palette.color(
                frameGroup, item.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
            style.drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
        painter->restore();
        return true;
    }

    // Glyph lookups are kept between paints.
    mutable PlainGlyphs m_glyphs;
};

namespace {

MenuNode menuItem(unsigned id, const std::string& text)
{
    MenuNode item;
    item.id = id;
    item.text = text;
    return item;
}

}  // namespace

ZTextView::ZTextView(long fontHeight, QWidget* parent)
    : CView(parent), m_shown(new LinesModel(*this)), m_delegate(new LineDelegate(this)), m_list(new QListView(this))
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (fontHeight < 0)
        font.setPixelSize(static_cast<int>(-fontHeight));
    else if (fontHeight > 0)
        font.setPixelSize(std::max(1, static_cast<int>(fontHeight) * 3 / 4));
    m_list->setFont(font);
    m_list->setModel(m_shown);
    m_list->setItemDelegate(m_delegate);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setContextMenuPolicy(Qt::NoContextMenu);  // the view's own menu shows instead
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    setFocusProxy(m_list);

    using namespace framework_strings;
    m_contextMenu.isPopup = true;
    m_contextMenu.children.push_back(menuItem(command_ids::ID_EDIT_COPY, LoadResString(kCopyMenuText)));
    m_contextMenu.children.push_back(menuItem(0, {}));
    m_contextMenu.children.push_back(menuItem(command_ids::ID_FILE_PRINT, LoadResString(kPrintMenuText)));

    MapCommand(command_ids::ID_EDIT_COPY, [this] { copyToClipboard(); });
    MapCommand(command_ids::ID_FILE_PRINT, [this] { print(); });
}

ZTextView::~ZTextView() = default;

void ZTextView::OnUpdate(DocumentView*, long, void*)
{
    const bool wrap = m_wordWrap != 0;
    m_list->setWordWrap(wrap);
    m_list->setTextElideMode(wrap ? Qt::ElideRight : Qt::ElideNone);
    // Rows of one height are what lets the list lay out only the lines in
    // sight; wrapped lines differ in height.
    m_list->setUniformItemSizes(!wrap);
    m_shown->Refresh();
}

void ZTextView::ShowLast()
{
    const int count = m_shown->rowCount();
    if (count == 0)
        return;
    // The cursor at the end, nothing selected.
    m_list->selectionModel()->setCurrentIndex(m_shown->index(count - 1), QItemSelectionModel::Clear);
    m_list->scrollToBottom();
}

void ZTextView::ShowLine(std::size_t index)
{
    if (index >= static_cast<std::size_t>(m_shown->rowCount())) {
        ShowLast();
        return;
    }
    const QModelIndex line = m_shown->index(static_cast<int>(index));
    m_list->selectionModel()->setCurrentIndex(line, QItemSelectionModel::ClearAndSelect);
    m_list->scrollTo(line, QAbstractItemView::PositionAtCenter);
}

int ZTextView::CurrentLine() const
{
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() ? current.row() : 0;
}

int ZTextView::WidthForLine(const QString& text) const
{
    // The item's text margins as the style draws them, the frame and the scroll bar.
    const int textMargin = m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1;
    const std::optional<int> plainWidth = m_delegate->Glyphs().Width(m_list->font(), text);
    const int textWidth = plainWidth ? *plainWidth : m_list->fontMetrics().horizontalAdvance(text);
    return textWidth + 2 * textMargin + 2 * m_list->frameWidth() +
           m_list->verticalScrollBar()->sizeHint().width() + 4;
}

void ZTextView::InsertContextMenuItem(std::size_t position, unsigned id, const std::string& text)
{
    auto& items = m_contextMenu.children;
    position = std::min(position, items.size());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(position), menuItem(id, text));
}

void ZTextView::SetContextMenuText(unsigned id, const std::string& text)
{
    for (MenuNode& item : m_contextMenu.children) {
        if (item.id == id)
            item.text = text;
    }
}

bool ZTextView::OnPreparePrinting(QPrinter& printer)
{
    QPrintDialog dialog(&printer, this);
    return dialog.exec() == QDialog::Accepted;
}

void ZTextView::OnPrint(QPagedPaintDevice& device)
{
    QPainter painter(&device);
    if (!painter.isActive())
        return;
    QFont font = m_list->font();
    font.setPointSize(10);
    painter.setFont(font);
    const QFontMetrics metrics(font, &device);
    const int lineHeight = metrics.lineSpacing();
    const int pageHeight = painter.viewport().height();
    int y = metrics.ascent();
    for (std::size_t i = 0; i < LineCount(); ++i) {
        if (y > pageHeight) {
            device.newPage();
            y = metrics.ascent();
        }
        painter.drawText(0, y, QString::fromStdString(Line(i)));
        y += lineHeight;
    }
}

QString ZTextView::GetShownText() const
{
    QStringList lines;
    for (int row = 0; row < m_shown->rowCount(); ++row)
        lines << m_shown->index(row).data().toString();
    return lines.join('\n');
}

void ZTextView::contextMenuEvent(QContextMenuEvent* event)
{
    TrackPopupMenu(m_contextMenu, event->globalPos());
    event->accept();
}

void ZTextView::copyToClipboard() const
{
    // The selected lines in their order, else all of them.
    QModelIndexList selected = m_list->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        QApplication::clipboard()->setText(GetShownText());
        return;
    }
    std::sort(selected.begin(), selected.end());
    QStringList lines;
    for (const QModelIndex& line : selected)
        lines << line.data().toString();
    QApplication::clipboard()->setText(lines.join('\n'));
}

void ZTextView::print()
{
    QPrinter printer(QPrinter::HighResolution);
    if (OnPreparePrinting(printer))
        OnPrint(printer);
}

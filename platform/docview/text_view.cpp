#include "text_view.h"

#include "command_ids.h"
#include "framework_strings.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QListView>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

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

MenuNode menuItem(unsigned id, const std::string& text)
{
    MenuNode item;
    item.id = id;
    item.text = text;
    return item;
}

}  // namespace

ZTextView::ZTextView(long fontHeight, QWidget* parent)
    : CView(parent), m_shown(new LinesModel(*this)), m_list(new QListView(this))
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (fontHeight < 0)
        font.setPixelSize(static_cast<int>(-fontHeight));
    else if (fontHeight > 0)
        font.setPixelSize(std::max(1, static_cast<int>(fontHeight) * 3 / 4));
    m_list->setFont(font);
    m_list->setModel(m_shown);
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
    return m_list->fontMetrics().horizontalAdvance(text) + 2 * textMargin + 2 * m_list->frameWidth() +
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

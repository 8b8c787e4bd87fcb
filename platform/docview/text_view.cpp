#include "text_view.h"

#include "command_ids.h"
#include "framework_strings.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include <climits>

namespace {

QString joinLines(const std::vector<std::string>& lines)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        texts << QString::fromStdString(line);
    return texts.join('\n');
}

MenuNode menuItem(unsigned id, const std::string& text)
{
    MenuNode item;
    item.id = id;
    item.text = text;
    return item;
}

}  // namespace

ZTextView::ZTextView(long fontHeight, QWidget* parent) : CView(parent), m_text(new QPlainTextEdit(this))
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (fontHeight < 0)
        font.setPixelSize(static_cast<int>(-fontHeight));
    else if (fontHeight > 0)
        font.setPixelSize(std::max(1, static_cast<int>(fontHeight) * 3 / 4));
    m_text->setFont(font);
    m_text->setReadOnly(true);
    m_text->setContextMenuPolicy(Qt::NoContextMenu);  // the view's own menu shows instead
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
    setFocusProxy(m_text);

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
    m_text->setLineWrapMode(m_wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    m_text->setPlainText(joinLines(m_lines));
}

void ZTextView::ShowLast()
{
    m_text->moveCursor(QTextCursor::End);
    m_text->verticalScrollBar()->setValue(m_text->verticalScrollBar()->maximum());
}

void ZTextView::ShowLine(std::size_t index)
{
    const QTextBlock block = index <= static_cast<std::size_t>(INT_MAX)
                                 ? m_text->document()->findBlockByNumber(static_cast<int>(index))
                                 : QTextBlock();
    if (!block.isValid()) {
        ShowLast();
        return;
    }
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    m_text->setTextCursor(cursor);
    m_text->centerCursor();
}

int ZTextView::CurrentLine() const
{
    return m_text->textCursor().blockNumber();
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
    QFont font = m_text->font();
    font.setPointSize(10);
    painter.setFont(font);
    const QFontMetrics metrics(font, &device);
    const int lineHeight = metrics.lineSpacing();
    const int pageHeight = painter.viewport().height();
    int y = metrics.ascent();
    for (const std::string& line : m_lines) {
        if (y > pageHeight) {
            device.newPage();
            y = metrics.ascent();
        }
        painter.drawText(0, y, QString::fromStdString(line));
        y += lineHeight;
    }
}

QString ZTextView::GetShownText() const
{
    return m_text->toPlainText();
}

void ZTextView::contextMenuEvent(QContextMenuEvent* event)
{
    TrackPopupMenu(m_contextMenu, event->globalPos());
    event->accept();
}

void ZTextView::copyToClipboard() const
{
    const QString selected = m_text->textCursor().selectedText();
    // The selection comes with paragraph separators; the clipboard wants new lines.
    QApplication::clipboard()->setText(selected.isEmpty() ? joinLines(m_lines)
                                                          : QString(selected).replace(QChar::ParagraphSeparator, '\n'));
}

void ZTextView::print()
{
    QPrinter printer(QPrinter::HighResolution);
    if (OnPreparePrinting(printer))
        OnPrint(printer);
}

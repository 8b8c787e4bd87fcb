/*
 * Joins the line array into one string, gives it to a read-only editor that covers the view, and
 * leaves the last line in sight. The constructor binds the copy and select-all commands to that
 * editor and lists them in the popup. After a change to lines, OnUpdate has to run before the
 * screen shows it.
 */
#include "text_view.h"

#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

ZTextView::ZTextView(QWidget* parent) : CView(parent), m_editor(new QPlainTextEdit(this))
{
    m_editor->setReadOnly(true);
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_editor->setContextMenuPolicy(Qt::NoContextMenu);  // the view's own menu
    setFocusProxy(m_editor);

    contextMenu.isPopup = true;
    contextMenu.children = {{kCopyCommand, "&Kopiëren", {}, false}, {kSelectAllCommand, "Alles &selecteren", {}, false}};
    MapCommand(kCopyCommand, [this] { m_editor->copy(); });
    MapUpdateUI(kCopyCommand, [this](CCmdUI* ui) { ui->Enable(m_editor->textCursor().hasSelection()); });
    MapCommand(kSelectAllCommand, [this] { m_editor->selectAll(); });
}

ZTextView::~ZTextView() = default;

void ZTextView::OnUpdate(DocumentView* sender, long hint, void* hintObject)
{
    QString text;
    for (const std::string& line : lines) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QString::fromStdString(line);
    }
    m_editor->setPlainText(text);
    CView::OnUpdate(sender, hint, hintObject);
    // Replacing the text puts the cursor back at the start, so the scroll to the end has to come
    // after it.
    ShowLast();
}

void ZTextView::ShowLast()
{
    m_editor->moveCursor(QTextCursor::End);
    // Without wrapping, the end of a long last line may lie far to the right; going back to its
    // start keeps the left edge in view.
    m_editor->moveCursor(QTextCursor::StartOfLine);
    m_editor->ensureCursorVisible();
    m_editor->horizontalScrollBar()->setValue(0);
}

int ZTextView::WidthFor(const QString& sample) const
{
    // With a frame of 1 and a document margin of 4 this gives 2 * (1 + 4) + 4 = 14 pixels.
    const int margins = 2 * (m_editor->frameWidth() + int(m_editor->document()->documentMargin())) + 4;
    return m_editor->fontMetrics().horizontalAdvance(sample) + m_editor->verticalScrollBar()->sizeHint().width() +
           margins;
}

QString ZTextView::DisplayedText() const
{
    return m_editor->toPlainText();
}

void ZTextView::contextMenuEvent(QContextMenuEvent* event)
{
    TrackPopupMenu(contextMenu, event->globalPos());
    event->accept();
}

void ZTextView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    m_editor->setGeometry(rect());
}

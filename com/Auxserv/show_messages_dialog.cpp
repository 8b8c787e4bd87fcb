/*
 * Shows a list of message lines and lets the user take them elsewhere, to the clipboard or to the
 * desktop's text editor. Both ways use the same joined UTF-8 text made from m_lines, not from the
 * list widget. For the editor the text goes into a private temporary file, which is kept until the
 * program ends because the editor reads it later. If no editor can be started, the file is removed
 * at once and a read-only view inside the program shows the text.
 */
#include "show_messages_dialog.h"

#include "aux_texts.h"
#include "message_box.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace auxserv {
namespace {

QPushButton* addButton(ZDialog* dialog, QHBoxLayout* row, int controlId)
{
    QPushButton* button = dialog->Button(static_cast<unsigned>(controlId));
    // Enter closes the dialog instead of pressing a button.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

// Each line gets a newline, the last one too: "a" and "b" become "a\nb\n". An empty list gives
// empty text.
QByteArray joinedLines(const QStringList& lines)
{
    QByteArray text;
    for (const QString& line : lines)
        text += line.toUtf8() + '\n';
    return text;
}

// Writes bytes to a new file that only this user can read, with a name no
// other process can have chosen or guessed. Returns its path, or empty.
QString writePrivateTempFile(const QByteArray& bytes)
{
    // Held in a byte array of its own because mkstemps writes the final name over the six X
    // characters in place.
    QByteArray pattern = QDir::temp().filePath(QStringLiteral("quorin-XXXXXX.txt")).toLocal8Bit();
    // The 4 is the length of the ".txt" suffix, which mkstemps leaves alone; it has to change
    // along with the suffix.
    const int fd = mkstemps(pattern.data(), 4);
    if (fd < 0)
        return {};
    qsizetype written = 0;
    // One write may take only part of the bytes, so the loop goes on from where the last one
    // ended. An error leaves written short, which the check after closing catches.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    // The result of close counts as well, since some file systems report a failed write only
    // there.
    const bool closed = ::close(fd) == 0;
    const QString path = QString::fromLocal8Bit(pattern);
    if (written < bytes.size() || !closed) {
        // A partly written file is never handed on: the caller gets either a complete file or an
        // empty path.
        QFile::remove(path);
        return {};
    }
    return path;
}

// Files handed to the desktop's editor, which opens them after we return:
// they go when the program ends, not before.
class HandedFiles {
public:
    HandedFiles() = default;
    // Not copyable, since the destructor of a copy would remove files that the other object still
    // answers for.
    HandedFiles(const HandedFiles&) = delete;
    HandedFiles& operator=(const HandedFiles&) = delete;
    ~HandedFiles()
    {
        // With an error code remove does not throw, which a destructor must not do, and a file
        // that is already gone is no problem.
        std::error_code ignored;
        for (const std::string& path : m_paths)
            std::filesystem::remove(path, ignored);
    }
    void add(const QString& path) { m_paths.push_back(path.toStdString()); }

private:
    std::vector<std::string> m_paths;
};

HandedFiles& handedFiles()
{
    // Made at the first call and destroyed at normal program exit, which is when the files are
    // removed. A crash leaves them behind.
    static HandedFiles files;
    return files;
}

} // namespace

ZDlgShowMessages::ZDlgShowMessages(const QStringList& lines, const QString& title, QWidget* parent)
    : ZDialog(DlgShowMessages, parent), m_lines(lines)
{
    setWindowTitle(title);

    auto* buttons = new QHBoxLayout;
    connect(addButton(this, buttons, 284), &QPushButton::clicked, this, &ZDlgShowMessages::copyToClipboard);
    connect(addButton(this, buttons, 285), &QPushButton::clicked, this, &ZDlgShowMessages::openInEditor);
    buttons->addStretch(1);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ctl_286"));
    m_list->addItems(lines);
    int longest = 0;
    for (const QString& line : lines)
        longest = std::max(longest, m_list->fontMetrics().horizontalAdvance(line));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_list, 1);
    // Comes last because adjustSize works from the finished layout and the filled list.
    fitToLines(longest);
}

// On a 1000 by 800 screen, 10 lines of 20 pixels need 204 in height and get it, while 100 lines
// would need 2004 and are held to 320. A width of 1500 is held to 700.
QSize ZDlgShowMessages::fittedListSize(int longestLineWidth, int lineCount, int lineHeight, QSize screen)
{
    return {std::min(longestLineWidth, static_cast<int>(0.7 * screen.width())),
            std::min(lineHeight * lineCount + 4, static_cast<int>(0.4 * screen.height()))};
}

void ZDlgShowMessages::fitToLines(int longestLineWidth)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int frame = 2 * m_list->frameWidth() + m_list->verticalScrollBar()->sizeHint().width();
    // For an empty list sizeHintForRow returns -1, and the font height takes its place.
    const int rowHeight = std::max(m_list->sizeHintForRow(0), m_list->fontMetrics().height());
    QSize list = fittedListSize(longestLineWidth + frame, static_cast<int>(m_lines.size()), rowHeight,
                                available.size());
    // Short lists keep a comfortable size.
    list = list.expandedTo(QSize(fontMetrics().averageCharWidth() * 24, rowHeight * 4));
    // The minimum size is set only for the moment of adjustSize, to make the dialog grow around
    // the list. It is lifted again afterwards so that the user can make the dialog smaller.
    m_list->setMinimumSize(list);
    adjustSize();
    m_list->setMinimumSize(0, 0);
    move(available.left() + (available.width() - width()) / 2, available.top() + (available.height() - height()) / 2);
}

void ZDlgShowMessages::copyToClipboard()
{
    QGuiApplication::clipboard()->setText(QString::fromUtf8(joinedLines(m_lines)));
}

// Returns the file's path once the desktop has accepted it, and an empty string when writing
// failed or the built-in view was used instead.
QString ZDlgShowMessages::openInEditor()
{
    const QString path = writePrivateTempFile(joinedLines(m_lines));
    if (path.isEmpty()) {
        Alert("%s", auxTextArg(IdsCannotWrite, QDir::temp().filePath(QStringLiteral("quorin-*.txt"))).toUtf8().constData());
        return {};
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        // No desktop editor here: the program's own text view shows the lines.
        QFile::remove(path);
        showAsText();
        return {};
    }
    // Only a file the desktop has accepted is kept for removal at exit; on the other paths none is
    // left to remove.
    handedFiles().add(path);
    return path;
}

void ZDlgShowMessages::showAsText()
{
    auto* view = new QDialog(this);
    // Closing the view frees it; otherwise each use would leave a hidden one behind until this
    // dialog is destroyed.
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowTitle(windowTitle());
    auto* text = new QPlainTextEdit(view);
    text->setObjectName(QStringLiteral("messagesText"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The view gets its own copy of the text.
    text->setPlainText(QString::fromUtf8(joinedLines(m_lines)));
    auto* layout = new QVBoxLayout(view);
    layout->addWidget(text);
    view->resize(size().expandedTo(QSize(400, 300)));
    view->show();
}

// Handled here because neither button is a default button that Enter could press.
void ZDlgShowMessages::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        accept();
    else
        ZDialog::keyPressEvent(event);
}

} // namespace auxserv

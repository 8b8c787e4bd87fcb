/*
 * Builds a list dialog whose look follows the caller's style bits and reports the choice as one
 * flag per item. Each row carries the index its text had in the caller's list, so the flags stay
 * right when the list is sorted. The flags start at zero and are written only in accept(), so a
 * cancelled dialog reports nothing chosen. The constructor also sizes the window to its longest
 * item, within the limits of the screen.
 */
#include "select_string_dialog.h"

#include "aux_texts.h"
#include "message_box.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace auxserv {
namespace {

// The order of the tests settles combined bits: no selection wins over extended, and extended over
// multiple. For example 0x0808 gives ExtendedSelection, and a style with none of the three bits
// gives SingleSelection.
QAbstractItemView::SelectionMode selectionMode(int listStyle)
{
    if (listStyle & ListNoSelection)
        return QAbstractItemView::NoSelection;
    if (listStyle & ListExtendedSelection)
        return QAbstractItemView::ExtendedSelection;
    if (listStyle & ListMultipleSelection)
        return QAbstractItemView::MultiSelection;
    return QAbstractItemView::SingleSelection;
}

QPushButton* addButton(ZDialog* dialog, QHBoxLayout* row, int controlId)
{
    QPushButton* button = dialog->Button(static_cast<unsigned>(controlId));
    row->addWidget(button);
    return button;
}

} // namespace

ZDlgSelectString::ZDlgSelectString(const QStringList& items, const QString& title, int listStyle,
                                   const QString& helpFile, QWidget* parent)
    : ZDialog(DlgSelectString, parent), m_helpFile(helpFile), m_selected(items.size(), 0)
{
    setWindowTitle(title);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ctl_295"));
    m_list->setSelectionMode(selectionMode(listStyle));
    int longest = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto* row = new QListWidgetItem(items[i], m_list);
        // Stored before sorting moves the rows; accept() uses it as the index into m_selected.
        row->setData(Qt::UserRole, static_cast<int>(i));
        longest = std::max(longest, m_list->fontMetrics().horizontalAdvance(items[i]));
    }
    if (listStyle & ListSort)
        m_list->sortItems();
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ZDlgSelectString::accept);

    auto* buttons = new QHBoxLayout;
    QPushButton* ok = addButton(this, buttons, 1);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &ZDlgSelectString::accept);
    connect(addButton(this, buttons, 2), &QPushButton::clicked, this, &ZDlgSelectString::reject);
    QPushButton* help = addButton(this, buttons, 9);
    help->setEnabled(!m_helpFile.isEmpty());
    connect(help, &QPushButton::clicked, this, &ZDlgSelectString::showHelp);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int scrollBar = m_list->verticalScrollBar()->sizeHint().width();
    // The scroll bar's width is added so that it does not cover the longest item, and the minimum
    // size hint keeps the button row from being cut off.
    const int width = std::max(fittedWidth(longest + scrollBar, available.width()), minimumSizeHint().width());
    resize(width, fontMetrics().height() * 20);
    move(available.left() + (available.width() - width) / 2, available.top() + available.height() / 6);
}

// On a screen 1000 pixels wide, an item of 50 gives 160 + 15 = 175, one of 300 gives 320 + 15 =
// 335, and one of 2000 gives 700 + 15 = 715.
int ZDlgSelectString::fittedWidth(int longestItemWidth, int screenWidth)
{
    int width = std::max(longestItemWidth + 20, 160);
    if (width > screenWidth)
        width = static_cast<int>(0.7 * screenWidth);
    return width + 15;
}

void ZDlgSelectString::accept()
{
    // Cleared first, so that the flags match the present selection and nothing from an earlier
    // call remains.
    std::fill(m_selected.begin(), m_selected.end(), 0);
    for (const QListWidgetItem* row : m_list->selectedItems())
        m_selected[row->data(Qt::UserRole).toInt()] = 1;
    ZDialog::accept();
}

void ZDlgSelectString::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1)
        showHelp();
    else
        ZDialog::keyPressEvent(event);
}

// F1 gets here even when the Help button is disabled, hence the check for an empty name. A missing
// file and a desktop that cannot open it lead to the same message.
void ZDlgSelectString::showHelp()
{
    if (m_helpFile.isEmpty())
        return;
    // Desktop help viewers open a file, not a context within it.
    if (!QFileInfo::exists(m_helpFile) || !QDesktopServices::openUrl(QUrl::fromLocalFile(m_helpFile)))
        Alert("%s", auxTextArg(IdsHelpMissing, m_helpFile).toUtf8().constData());
}

} // namespace auxserv

/*
 * Lets the user choose a path, or names from a host's list. ZDlgFilename holds the path in a line
 * edit; browse() starts a chooser in the folder that initialFolderFor derives from it and puts the
 * answer back through SetText. ZDlgSelList keeps its value without showing it: choose() asks the
 * host for '|'-joined names through CoSettings, shows them in a ZDlgList and takes over the
 * ','-joined selection when that dialog is accepted.
 */
#include "editors_files.h"

#include "co_settings.h"
#include "file_dialogs.h"
#include "item_controls.h"
#include "pref_texts.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace prefserv {
namespace {

constexpr int kListBufferSize = 10000;

bool isWindowsPath(const QString& path)
{
    // The drive may end the text, since initialFolderFor cuts "c:\prices.txt" to "c:".
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:([\\\\/]|$)"));
    return drive.match(path).hasMatch() || path.startsWith(QStringLiteral("\\\\"));
}

} // namespace

QString initialFolderFor(const QString& fieldText, const QString& baseFolder)
{
    QString folder = baseFolder;
    if (!fieldText.isEmpty()) {
        const qsizetype slash = std::max(fieldText.lastIndexOf(u'/'), fieldText.lastIndexOf(u'\\'));
        // "/home/x/a.txt" gives "/home/x", while "/a.txt" keeps its slash and gives "/". A bare
        // "a.txt" gives an empty folder, not baseFolder.
        folder = slash < 0 ? QString() : fieldText.left(slash == 0 ? 1 : slash);
    }
    return isWindowsPath(folder) ? QString() : folder;
}

// ZDlgFilename

ZDlgFilename::ZDlgFilename(int itemId, const QString& label, const QFont& font, ZFileChoice choice, QWidget* parent)
    : ZItemEditor(itemId, parent),
      m_label(new QLabel(label, this)),
      m_path(new QLineEdit(this)),
      m_browse(new QToolButton(this)),
      m_choice(std::move(choice)),
      m_labelTextWidth(QFontMetrics(font).horizontalAdvance(label))
{
    m_label->setObjectName(QStringLiteral("ctl_4005"));
    m_label->setBuddy(m_path);
    attachItemControl(m_path, 4003);
    attachItemControl(m_browse, 4004);
    m_browse->setText(QStringLiteral("..."));
    m_browse->setToolTip(prefText(templateText(DlgFilename, 4004)));
    connect(m_browse, &QToolButton::clicked, this, &ZDlgFilename::browse);
}

void ZDlgFilename::SetText(const QString& text)
{
    m_path->setText(text);
}

QString ZDlgFilename::GetText()
{
    return m_path->text();
}

int ZDlgFilename::GetFieldTop() const
{
    return mapToParent(m_path->pos()).y();
}

void ZDlgFilename::SetLabelWidth(int width)
{
    // Takes off the 15 that GetLabelWidth adds, so the field begins at exactly width. resizeEvent
    // ignores its argument, so null will do.
    m_labelTextWidth = width - 15;
    resizeEvent(nullptr);
}

void ZDlgFilename::browse()
{
    const std::string initial = initialFolderFor(m_path->text(), m_choice.baseFolder).toStdString();
    const std::string title = m_choice.title.toStdString();
    std::string chosen;
    if (m_choice.folder) {
        chosen = BrowseFolder(title, 0, initial);
    } else {
        const std::string pattern = "*." + m_choice.extension.toStdString();
        const std::vector<std::string> filters{pattern, pattern};
        chosen = ChooseFile(title, &filters, initial, (m_choice.open & 0xFFFF) != 0);
    }
    // An empty answer leaves the path as it was.
    if (!chosen.empty())
        SetText(QString::fromStdString(chosen));
}

void ZDlgFilename::TabNext(int fromId)
{
    if (fromId == 4003)
        focusControl(m_browse);
    else
        ZItemEditor::TabNext(fromId);
}

void ZDlgFilename::TabPrev(int fromId)
{
    if (fromId == 4004)
        focusControl(m_path);
    else
        ZItemEditor::TabPrev(fromId);
}

QWidget* ZDlgFilename::firstControl()
{
    return m_path;
}

QWidget* ZDlgFilename::lastControl()
{
    return m_browse;
}

void ZDlgFilename::resizeEvent(QResizeEvent*)
{
    const int cx = width();
    m_label->setGeometry(0, 0, m_labelTextWidth + 5, 20);
    // With a label text of 60 and a width of 300 the field begins at 75, as GetLabelWidth reports,
    // and is 197 wide.
    m_path->setGeometry(m_labelTextWidth + 15, 0, std::max(0, cx - m_labelTextWidth - 43), 20);
    m_browse->setGeometry(cx - 29, 0, 24, 20);
}

// ZDlgList

ZDlgList::ZDlgList(const QString& title, const QString& entries, const QString& selection, QWidget* owner)
    : ZDialog(DlgList, owner), m_list(new QListWidget(this)), m_selection(selection)
{
    setWindowTitle(title);
    m_list->setObjectName(QStringLiteral("ctl_4024"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Rows are sorted as they are added, so the selection is looked up by text once the list is
    // full.
    m_list->setSortingEnabled(true);
    for (const QString& entry : entries.split(u'|'))
        m_list->addItem(entry);
    for (const QString& name : selection.split(u',')) {
        for (int row = 0; row < m_list->count(); ++row) {
            // Case is ignored and the first match wins; a name that the list lacks is passed over.
            if (m_list->item(row)->text().compare(name, Qt::CaseInsensitive) == 0) {
                m_list->item(row)->setSelected(true);
                break;
            }
        }
    }
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ZDlgList::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(ButtonRow({kOkControl, kCancelControl}));
}

void ZDlgList::accept()
{
    QStringList chosen;
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->isSelected())
            chosen << m_list->item(row)->text();
    }
    // Set on acceptance alone, so a cancelled dialog keeps the selection it was given. The names
    // come out in list order and in the list's spelling: "B,x" over "a|b" becomes "b".
    m_selection = chosen.join(u',');
    ZDialog::accept();
}

// ZDlgSelList

ZDlgSelList::ZDlgSelList(int itemId, const QString& caption, CoSettings* settings, int sinkId, const QString& header,
                         QWidget* parent)
    : ZItemEditor(itemId, parent),
      m_button(new QPushButton(caption, this)),
      m_settings(settings),
      m_sinkId(sinkId),
      m_header(header),
      m_runList([](ZDlgList& list) { return list.DoModal() == IDOK; })
{
    attachItemControl(m_button, 4023);
    m_button->resize(m_button->fontMetrics().horizontalAdvance(caption) + 15 + 10, 22);
    connect(m_button, &QPushButton::clicked, this, &ZDlgSelList::choose);
}

void ZDlgSelList::choose()
{
    std::vector<char> buffer(kListBufferSize, '\0');
    // Without settings the zeroed buffer reads as an empty list, and no dialog is shown.
    if (m_settings)
        m_settings->FireRequest(1, m_sinkId, 4, buffer.data(), kListBufferSize);
    // Ends the text even when the answer fills the whole buffer, as fromUtf8 reads up to the first
    // zero.
    buffer.back() = '\0';
    const QString entries = QString::fromUtf8(buffer.data());
    if (entries.isEmpty())
        return;
    ZDlgList list(m_header, entries, m_value, this);
    if (m_runList(list))
        m_value = list.selection();
}

QWidget* ZDlgSelList::firstControl()
{
    return m_button;
}

} // namespace prefserv

/*
 * Both editors read the whole list file into m_list and write it back in accept, so each carries
 * the entries it doesn't edit along with its own. ZDlgFiles changes the records in m_list and
 * rebuilds the visible list after each change; a record number stored in every line leads back to
 * its record. ZDlgScripts works on the lines of its widget and gathers them into m_list when the
 * user presses OK. If writing fails, the dialog stays open with the changes still in it.
 */
#include "list_editors.h"

#include "file_dialogs.h"
#include "file_utils.h"
#include "message_box.h"
#include "quote_texts.h"
#include "safe_save.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace quoteserv {
namespace {

QString Qt(const std::string& text)
{
    return QString::fromStdString(text);
}

void AlertText(unsigned id)
{
    Alert("%s", QuoteText(id).c_str());
}

// The buddy link lets a keyboard shortcut in the label text move the focus to the control.
QLabel* Buddy(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

} // namespace

ZDlgFiles::ZDlgFiles(std::string path, QWidget* owner) : ZDialog(DlgFiles, owner), m_path(std::move(path))
{
    auto* layout = new QVBoxLayout(this);
    m_pages = Control(new QListWidget, 7017);
    m_pages->setSortingEnabled(true);
    m_pages->setMinimumSize(520, 180);
    layout->addWidget(Buddy(LabelText(4), m_pages));
    layout->addWidget(m_pages, 1);

    auto* form = new QFormLayout;
    m_url = Control(new QPlainTextEdit, 7018);
    m_url->setTabChangesFocus(true);
    m_url->setFixedHeight(m_url->fontMetrics().lineSpacing() * 3 + 12);
    form->addRow(Buddy(LabelText(1), m_url), m_url);
    m_fileName = Control(new QLineEdit, 7019);
    form->addRow(Buddy(LabelText(2), m_fileName), m_fileName);
    m_html = Control(new QCheckBox(ControlText(7020)), 7020);
    form->addRow(QString(), m_html);
    m_method = Control(new QComboBox, 7021);
    m_method->addItems({QStringLiteral("1"), QStringLiteral("2")});
    form->addRow(Buddy(LabelText(3), m_method), m_method);
    layout->addLayout(form);

    auto* row = new QHBoxLayout;
    connect(Button(7022), &QPushButton::clicked, this, &ZDlgFiles::OnAdd);
    connect(Button(7023), &QPushButton::clicked, this, &ZDlgFiles::OnModify);
    connect(Button(7024), &QPushButton::clicked, this, &ZDlgFiles::OnDelete);
    // The buttons are looked up again by object name, for example "ctl_7022" for 7022, so this
    // pattern must agree with the names that Button gives.
    for (unsigned id : {7022u, 7023u, 7024u})
        row->addWidget(findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(id)));
    row->addStretch(1);
    row->addWidget(ButtonRow({kOkControl, kCancelControl}));
    layout->addLayout(row);

    m_list = ReadUrlList(m_path);
    FillList();
    // Connected after the first fill, so that OnSelChange runs only for changes made once the
    // dialog is set up.
    connect(m_pages, &QListWidget::currentRowChanged, this, &ZDlgFiles::OnSelChange);
}

void ZDlgFiles::FillList()
{
    m_pages->clear();
    for (const ZUrlDef& def : m_list.urls) {
        auto* item = new QListWidgetItem(Qt(DisplayUrl(def.url)));
        // Sorting makes the row useless as an index, and the line shows the DisplayUrl form, so
        // the record number is what identifies the record.
        item->setData(::Qt::UserRole, static_cast<qulonglong>(def.number));
        item->setToolTip(Qt(def.url));
        m_pages->addItem(item);
    }
}

// A line can be current without being selected, and that counts as no selection. The pointer
// returned leads into m_list.urls and is no longer valid once records are added or erased.
const ZUrlDef* ZDlgFiles::Selected() const
{
    const QListWidgetItem* item = m_pages->currentItem();
    if (!item || !item->isSelected())
        return nullptr;
    const auto number = static_cast<std::uint32_t>(item->data(::Qt::UserRole).toULongLong());
    const auto it = std::find_if(m_list.urls.begin(), m_list.urls.end(),
                                 [number](const ZUrlDef& def) { return def.number == number; });
    return it == m_list.urls.end() ? nullptr : &*it;
}

// Without a selection the controls keep what they hold, which OnModify needs when FillList empties
// the list before OnAdd reads them.
void ZDlgFiles::OnSelChange()
{
    const ZUrlDef* def = Selected();
    if (!def)
        return;
    m_url->setPlainText(Qt(def->url));
    m_fileName->setText(Qt(def->fileName));
    m_html->setChecked(def->html != 0);
    // Methods 1 and 2 become rows 0 and 1. Other stored values go to the nearer end: 0 shows as 1,
    // and 5 shows as 2. FromControls adds the 1 back, so modifying such a record stores the method
    // shown.
    m_method->setCurrentIndex(std::clamp(def->method - 1, 0, 1));
}

// The number is not set here; OnAdd assigns it when the record joins the list.
ZUrlDef ZDlgFiles::FromControls() const
{
    ZUrlDef def;
    def.url = m_url->toPlainText().trimmed().toStdString();
    def.fileName = m_fileName->text().trimmed().toStdString();
    def.html = m_html->isChecked() ? 1 : 0;
    def.method = m_method->currentIndex() + 1;
    return def;
}

std::string ZDlgFiles::Describe(const ZUrlDef& def) const
{
    std::string text = def.url + "\nHtml=" + QuoteText(def.html ? IdsYes : IdsNo) + QuoteText(IdsMethodLine) +
                       std::to_string(def.method);
    if (!def.fileName.empty())
        text += QuoteText(IdsFileNameLine) + def.fileName;
    return text;
}

void ZDlgFiles::OnAdd()
{
    ZUrlDef def = FromControls();
    if (def.url.empty()) {
        AlertText(IdsEnterUrlFirst);
        m_url->setFocus();
        return;
    }
    // The number is chosen from the records present now. The URL is not compared with them, so the
    // same URL may be listed twice under different numbers.
    def.number = NextNumber(m_list.urls);
    m_list.urls.push_back(std::move(def));
    FillList();
}

void ZDlgFiles::OnModify()
{
    const ZUrlDef* selected = Selected();
    if (!selected) {
        AlertText(IdsSelectToModify);
        return;
    }
    const ZUrlDef edited = FromControls();
    // The text goes in as an argument and not as the format, since a URL may contain percent
    // signs, as in "%20".
    if (!AskYesNo("%s", (QuoteText(IdsAskModify) + Describe(edited)).c_str()))
        return;
    // Copied first, because selected points into the vector that erase_if is about to shift.
    const std::uint32_t number = selected->number;
    std::erase_if(m_list.urls, [number](const ZUrlDef& def) { return def.number == number; });
    FillList();
    // OnAdd reads the controls again and appends the values as a new record, numbered by
    // NextNumber after the old one has gone.
    OnAdd();
}

void ZDlgFiles::OnDelete()
{
    const ZUrlDef* selected = Selected();
    if (!selected) {
        AlertText(IdsSelectToDelete);
        return;
    }
    if (!AskYesNo("%s", (QuoteText(IdsAskDelete) + Describe(*selected)).c_str()))
        return;
    // As in OnModify, the number must be copied before the vector changes. The file itself stays
    // untouched until OK.
    const std::uint32_t number = selected->number;
    std::erase_if(m_list.urls, [number](const ZUrlDef& def) { return def.number == number; });
    FillList();
}

void ZDlgFiles::accept()
{
    if (!WriteUrlList(m_path, m_list)) {
        Alert(QuoteText(IdsCannotWrite).c_str(), m_path.c_str());
        return;
    }
    // Only the base class closes the dialog, so the return above keeps it open and the user can
    // try again or cancel.
    ZDialog::accept();
}

// The folder is taken from m_path because path has already been moved from. This relies on m_path
// being declared before m_folder.
ZDlgScripts::ZDlgScripts(std::string path, QWidget* owner)
    : ZDialog(DlgScripts, owner), m_path(std::move(path)), m_folder(fs::path(m_path).parent_path().string())
{
    auto* layout = new QHBoxLayout(this);
    m_scripts = Control(new QListWidget, 7029);
    m_scripts->setSortingEnabled(true);
    m_scripts->setMinimumSize(280, 160);
    layout->addWidget(m_scripts, 1);
    auto* column = new QVBoxLayout;
    connect(Button(7030), &QPushButton::clicked, this, &ZDlgScripts::OnAdd);
    connect(Button(7032), &QPushButton::clicked, this, &ZDlgScripts::OnDelete);
    column->addWidget(findChild<QPushButton*>(QStringLiteral("ctl_7030")));
    column->addWidget(findChild<QPushButton*>(QStringLiteral("ctl_7032")));
    column->addStretch(1);
    QDialogButtonBox* box = ButtonRow({kOkControl, kCancelControl});
    box->setOrientation(::Qt::Vertical);
    column->addWidget(box);
    layout->addLayout(column);

    m_list = ReadUrlList(m_path);
    for (const std::string& source : m_list.scripts)
        m_scripts->addItem(Qt(source));
    if (m_scripts->count() > 0)
        m_scripts->setCurrentRow(0);
}

void ZDlgScripts::OnAdd()
{
    const std::vector<std::string> filters{"*.*", "*.*"};
    AddScript(ChooseFile(QuoteText(IdsSelectScript), &filters, m_folder, true));
}

void ZDlgScripts::AddScript(const std::string& chosen)
{
    if (chosen.empty())
        return;
    const fs::path file(chosen);
    const fs::path own = fs::path(m_folder) / file.filename();
    // The error_code overloads report a missing or unreadable folder through ec instead of
    // throwing.
    std::error_code ec;
    // A copy is made only if the choice names a folder, that folder isn't the list's own and no
    // file of that name is there yet, so an existing file isn't overwritten. With the list in
    // /data, choosing /tmp/get.sh copies it to /data/get.sh and adds the line "get.sh".
    if (file.has_parent_path() && !fs::equivalent(file.parent_path(), m_folder, ec) && !fs::exists(own, ec)) {
        if (FileCopy(chosen, own.string()) == kCopyDone)
            Alert(QuoteText(IdsScriptCopied).c_str(), own.c_str());
    }
    m_scripts->addItem(Qt(file.filename().string()));
}

void ZDlgScripts::OnDelete()
{
    // Deleting a QListWidgetItem also takes it out of its list widget.
    if (QListWidgetItem* item = m_scripts->currentItem(); item && item->isSelected())
        delete item;
}

void ZDlgScripts::accept()
{
    // Cleared first, so that a second OK after a failed write doesn't enter the names twice. The
    // names are taken in the sorted order of the widget, whatever order the file had.
    m_list.scripts.clear();
    for (int row = 0; row < m_scripts->count(); ++row)
        m_list.scripts.push_back(m_scripts->item(row)->text().toStdString());
    if (!WriteUrlList(m_path, m_list)) {
        Alert(QuoteText(IdsCannotWrite).c_str(), m_path.c_str());
        return;
    }
    ZDialog::accept();
}

} // namespace quoteserv

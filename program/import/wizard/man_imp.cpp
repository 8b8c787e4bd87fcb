/*
 * Lets the user filter, view, change and delete the import types of import.ini. The constructor
 * reads all entries into m_entries, and from then on every edit works on that copy; the file is
 * replaced only by OnSave. UpdateFilter rebuilds the list of types, in which each item carries its
 * index in m_entries, and then has ShowType fill the controls for the selected one. Because those
 * indexes go stale when an entry is erased, a change to m_entries must be followed by
 * UpdateFilter, as OnChange and OnDelete do.
 */
#include "man_imp.h"

#include "iw_texts.h"
#include "message_box.h"
#include "safe_save.h"
#include "strings_stored_words.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <span>
#include <strings.h>

using namespace res_ids;

namespace {

// These words serve twice: as keys to filter the types on and as the possible values of
// RecognizeBy. They are the stored words, so they stay the same in any user language.
constexpr const char* kRecognitionKeys[] = {"Content", "Extension", "Filename", "FilenameTitle", "Title"};
constexpr const char* kMethods[] = {"HTML", "Spreadsheet", "Teletekst"};

bool SameText(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

// Keys that have a drop-down list of their own and so get no row in the key table. OnChange must
// treat the same keys as special, or its row count goes wrong.
bool IsListedKey(const std::string& key)
{
    return SameText(key, "RecognizeBy") || SameText(key, "Method");
}

// Items of a sorted list, as a sorted drop-down list keeps them.
void AddSorted(QComboBox* list, const QString& text, const QVariant& data = {})
{
    // Stops at the first item that sorts after the text, so an equal one stays in front: "b" goes
    // into "A", "B", "c" at position 2.
    int at = 0;
    while (at < list->count() && list->itemText(at).compare(text, Qt::CaseInsensitive) <= 0)
        ++at;
    list->insertItem(at, text, data);
}

// The first item that begins with text, without regard to case; -1 when none.
int FindPrefix(const QComboBox* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).startsWith(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

// The first item whose stored word begins with text, without regard to case; -1 when none.
int FindStoredPrefix(const QComboBox* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->itemData(i).toString().startsWith(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

QString ToQ(const std::string& text)
{
    return QString::fromStdString(text);
}

// An import.ini word as the user reads it; the file keeps the word itself.
// A word the program gives no meaning shows as it stands.
QString ShownWord(const std::string& stored)
{
    // The position in the word table is also the offset of the message: the word at index 2 is
    // shown with IDS_INI_WORD_FIRST + 2. The table and the message ids must keep the same order.
    const auto& words = program_strings::kImportIniWords;
    for (std::size_t i = 0; i < std::size(words); ++i)
        if (SameText(stored, words[i].stored))
            return ToQ(MessageTextFrom(program_strings::kStoredWordStrings, IDS_INI_WORD_FIRST + unsigned(i)));
    return ToQ(stored);
}

// A sorted list of stored words, shown in the user's language.
void AddWords(QComboBox* list, std::span<const char* const> words)
{
    // Sorting goes by the shown word, so the order can differ per language; the stored word
    // travels along as item data and is what gets written back.
    for (const char* word : words)
        AddSorted(list, ShownWord(word), QString::fromLatin1(word));
}

}  // namespace

// m_entries is initialised from m_ini, so the class must declare m_ini first.
ZManImp::ZManImp(const std::string& dataFolder, QWidget* owner)
    : ZDialog(IDD_MANIMP, owner), m_ini((std::filesystem::path(dataFolder) / "import.ini").string()),
      m_entries(m_ini.Entries()), m_types(Control(new QComboBox, 1736)),
      m_selection(Control(new QCheckBox(ControlText(1737)), 1737)), m_filterKey(Control(new QComboBox, 1738)),
      m_filterValue(Control(new QComboBox, 1739)), m_recognizeBy(Control(new QComboBox, 1740)),
      m_method(Control(new QComboBox, 1741)), m_keys(Control(new QTableWidget(0, 2), 1756)),
      m_save(Button(1313))
{
    AddWords(m_filterKey, kRecognitionKeys);
    AddWords(m_recognizeBy, kRecognitionKeys);
    AddWords(m_method, kMethods);
    for (QComboBox* list : {m_types, m_filterValue})
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_types->setMinimumContentsLength(24);
    m_keys->setHorizontalHeaderLabels({LabelText(5), LabelText(6)});
    m_keys->horizontalHeader()->setStretchLastSection(true);
    m_keys->verticalHeader()->hide();
    m_keys->setMinimumSize(420, 220);

    auto* typeLabel = new QLabel(LabelText(1));
    typeLabel->setBuddy(m_types);
    auto* top = new QHBoxLayout;
    top->addWidget(typeLabel);
    top->addWidget(m_types, 1);
    top->addSpacing(16);
    top->addWidget(m_selection);
    top->addWidget(m_filterKey);
    top->addWidget(m_filterValue);

    auto* settings = new QFormLayout;
    auto* recognizeLabel = new QLabel(LabelText(3));
    recognizeLabel->setBuddy(m_recognizeBy);
    auto* methodLabel = new QLabel(LabelText(4));
    methodLabel->setBuddy(m_method);
    settings->addRow(recognizeLabel, m_recognizeBy);
    settings->addRow(methodLabel, m_method);
    settings->addRow(m_keys);
    auto* group = new QGroupBox(LabelText(2));
    group->setLayout(settings);

    QPushButton* change = Button(1311);
    QPushButton* remove = Button(1312);
    QPushButton* cancel = Button(kCancelControl);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {change, remove, m_save})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);

    connect(m_selection, &QCheckBox::toggled, this, &ZManImp::UpdateFilter);
    // The activated signal comes only from the user's own choice. UpdateFilter can therefore set
    // these lists without calling itself again.
    connect(m_filterKey, &QComboBox::activated, this, &ZManImp::UpdateFilter);
    connect(m_filterValue, &QComboBox::activated, this, &ZManImp::UpdateFilter);
    connect(m_types, &QComboBox::activated, this, &ZManImp::ShowType);
    connect(change, &QPushButton::clicked, this, &ZManImp::OnChange);
    connect(remove, &QPushButton::clicked, this, &ZManImp::OnDelete);
    connect(m_save, &QPushButton::clicked, this, &ZManImp::OnSave);
    connect(cancel, &QPushButton::clicked, this, &ZManImp::reject);

    m_save->setEnabled(false);
    UpdateFilter();
}

void ZManImp::UpdateFilter()
{
    const bool selection = m_selection->isChecked();
    m_filterKey->setEnabled(selection);
    m_filterValue->setEnabled(selection);
    // Taken before the list is cleared, so that the user's choice can be found again among the new
    // values.
    const QString remembered = m_filterValue->currentText();
    m_filterValue->clear();
    std::string key;
    if (selection) {
        if (m_filterKey->currentIndex() < 0)
            m_filterKey->setCurrentIndex(0);
        key = m_filterKey->currentData().toString().toStdString();
        for (const ImportIni::Entry& entry : m_entries)
            for (const auto& [name, value] : entry.keys)
                if (name == key && m_filterValue->findText(ToQ(value), Qt::MatchFixedString) < 0)
                    AddSorted(m_filterValue, ToQ(value));
        // Every text begins with an empty one, so an empty remembered value is kept out of the
        // search. Without a match the first value is taken, or none if the list is empty.
        const int match = remembered.isEmpty() ? -1 : FindPrefix(m_filterValue, remembered);
        m_filterValue->setCurrentIndex(match >= 0 ? match : (m_filterValue->count() ? 0 : -1));
    }
    const std::string value = m_filterValue->currentText().toStdString();

    m_types->clear();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const auto& keys = m_entries[i].keys;
        const bool passes = !selection || std::any_of(keys.begin(), keys.end(), [&](const auto& kv) {
                                return kv.first == key && kv.second == value;
                            });
        // The list is sorted, so its positions differ from those in m_entries; the item data keeps
        // the link.
        if (passes)
            AddSorted(m_types, ToQ(m_entries[i].name), static_cast<int>(i));
    }
    m_types->setCurrentIndex(m_types->count() ? 0 : -1);
    // Setting the index above does not send activated, so the details are refreshed by a direct
    // call, also when no type is left.
    ShowType();
}

// The index in m_entries of the selected type, or -1 when the list is empty. It holds only until
// the entries change.
int ZManImp::ShownEntry() const
{
    return m_types->currentIndex() < 0 ? -1 : m_types->currentData().toInt();
}

void ZManImp::ShowType()
{
    m_keys->setRowCount(0);
    const int shown = ShownEntry();
    m_keys->setVisible(shown >= 0);
    if (shown < 0)
        return;
    for (const auto& [key, value] : m_entries[std::size_t(shown)].keys) {
        if (IsListedKey(key)) {
            QComboBox* list = SameText(key, "RecognizeBy") ? m_recognizeBy : m_method;
            if (const int item = FindStoredPrefix(list, ToQ(value)); item >= 0)
                list->setCurrentIndex(item);
            continue;
        }
        // Rows follow the order of the entry's keys with the listed ones left out; OnChange relies
        // on that order to find each value.
        const int row = m_keys->rowCount();
        m_keys->insertRow(row);
        auto* name = new QTableWidgetItem(ShownWord(key));
        name->setToolTip(ToQ(key));
        // Only the value can be edited. The tooltip gives the key as the file has it, as the cell
        // may show a translated word.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        m_keys->setItem(row, 0, name);
        m_keys->setItem(row, 1, new QTableWidgetItem(ToQ(value)));
    }
    m_keys->resizeColumnToContents(0);
}

void ZManImp::OnChange()
{
    const int shown = ShownEntry();
    if (shown < 0)
        return;
    int row = 0;
    // The row advances only for keys shown in the table: keys Method, A, RecognizeBy, B read A
    // from row 0 and B from row 1. Only values of existing keys change; none is added.
    for (auto& [key, value] : m_entries[std::size_t(shown)].keys) {
        if (SameText(key, "RecognizeBy"))
            value = m_recognizeBy->currentData().toString().toStdString();
        else if (SameText(key, "Method"))
            value = m_method->currentData().toString().toStdString();
        else if (const QTableWidgetItem* item = m_keys->item(row++, 1))
            value = item->text().toStdString();
    }
    // With a filter on, the new value may no longer match, so the list is built again.
    UpdateFilter();
    m_save->setEnabled(true);
}

void ZManImp::OnDelete()
{
    const int shown = ShownEntry();
    if (shown < 0)
        return;
    if (!AskYesNo("%s", ResMessage(DialogLabelId(IDD_MANIMP, 7), {m_entries[std::size_t(shown)].name}).c_str()))
        return;
    m_entries.erase(m_entries.begin() + shown);
    // Erasing moves the later entries down by one, so the indexes in the list have to be renewed
    // before they are used again.
    UpdateFilter();
    m_save->setEnabled(true);
}

void ZManImp::OnSave()
{
    const std::string path = m_ini.Path();
    const std::string backup = path + ".backup";
    std::error_code ec;
    // Asked before ReplaceAll, since afterwards the file may exist because of the save itself.
    // With ec an error counts as "no file" and throws nothing.
    const bool hadFile = std::filesystem::exists(path, ec);
    const SafeSaveResult result = m_ini.ReplaceAll(m_entries);
    std::string text;
    // Three outcomes: the save failed, it succeeded and the old file has a backup, or it succeeded
    // without one, because there was no file before or the backup had a problem. The dialog stays
    // open in each case.
    if (!result)
        text = ResMessage(DialogLabelId(IDD_MANIMP, 10), {result.error});
    else if (hadFile && result.backupProblem.empty())
        text = ResMessage(DialogLabelId(IDD_MANIMP, 8), {path, backup});
    else
        text = ResMessage(DialogLabelId(IDD_MANIMP, 9), {path, result.backupProblem});
    Alert("%s", text.c_str());
}

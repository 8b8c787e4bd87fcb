// The start page (a file or folder out of a tree of the machine's folders)
// and the file page (the import type of one file).
#include "iw_pages.h"
#include "iw_texts.h"

#include "profile.h"
#include "quorin_doc_host.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Lets the user point at a file or folder and settles the type of a single file. The tree is
// filled lazily: a folder holds an empty placeholder until it is expanded, and its entries are
// dropped again when it collapses. A selected item's path goes through SetPath into m_path, which
// the later pages read from the start page. Next sends a folder to the folder page and lets a file
// go on to the type page, which puts the file with its type in workList and moves on by timers.
constexpr int kPathRole = Qt::UserRole + 1;

bool IsFolder(const std::string& path)
{
    // With an error code, a path that is missing or cannot be read gives false instead of an
    // exception.
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

// The entries of a folder that the tree shows: no names beginning with '.'.
std::vector<fs::directory_entry> VisibleEntries(const std::string& folder, std::size_t limit)
{
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    // An error ends the loop and leaves the entries found so far. The limit stops it early: with
    // 1, a folder of thousands of files is read no further than its first visible entry.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end && entries.size() < limit; it.increment(ec))
        if (!it->path().filename().string().starts_with('.'))
            entries.push_back(*it);
    return entries;
}

bool HasVisibleEntries(const std::string& folder)
{
    return !VisibleEntries(folder, 1).empty();
}

// An empty child makes the tree draw the expander for a folder not yet read; ListFolder removes it
// on expansion.
void AddPlaceholder(QTreeWidgetItem* item)
{
    item->addChild(new QTreeWidgetItem);
}

QTreeWidgetItem* NewItem(const QString& text, const std::string& path, bool folder)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    // The full path is kept apart from the text, which for the roots is a description and not a
    // path.
    item->setData(0, kPathRole, QString::fromStdString(path));
    item->setIcon(0, QIcon::fromTheme(folder ? QStringLiteral("folder") : QStringLiteral("text-x-generic")));
    if (folder && HasVisibleEntries(path))
        AddPlaceholder(item);
    return item;
}

std::string ItemPath(const QTreeWidgetItem* item)
{
    // The tree reports a null item when nothing is current; that becomes an empty path, with which
    // Next is disabled.
    return item ? item->data(0, kPathRole).toString().toStdString() : std::string();
}

}  // namespace

ZiwStart::ZiwStart(ZImpWiz& sheet)
    : ZiwPage(sheet), m_tree(new QTreeWidget), m_explanation(new QLabel), m_pathLabel(new QLabel),
      m_historic(new QCheckBox(MessageQText(res_ids::IDS_IW_HISTORIC)))
{
    m_tree->setObjectName(ControlName(1459));
    m_tree->setHeaderHidden(true);
    m_explanation->setObjectName(ControlName(1460));
    m_pathLabel->setObjectName(ControlName(1461));
    m_pathLabel->setWordWrap(true);
    m_historic->setObjectName(ControlName(1549));
    m_historic->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(MessageQText(res_ids::IDS_IW_START_INTRO)));
    layout->addWidget(new QLabel(MessageQText(res_ids::IDS_IW_START_CHOOSE)));
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_explanation);
    layout->addWidget(m_pathLabel);
    layout->addWidget(m_historic);

    // The signals must be connected before SelectPath below: it relies on itemExpanded to fill the
    // folders and on currentItemChanged to set m_path.
    AddRoots();
    connect(m_tree, &QTreeWidget::itemExpanded, this, &ZiwStart::ListFolder);
    // Dropping the entries makes the next expansion read the folder anew. The placeholder is put
    // back only if there is still something to show.
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* item) {
        qDeleteAll(item->takeChildren());
        if (HasVisibleEntries(ItemPath(item)))
            AddPlaceholder(item);
    });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { OnSelChanged(item); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { Sheet().PressButton(PSBTN_NEXT); });

    // The initial path: the download, the script's file, else the last one chosen.
    std::string initial = !sheet.downloadFile.empty() ? sheet.downloadFile
                          : sheet.scriptFile            ? std::string(sheet.scriptFile)
                                                        : GetProfileString("Import", "File", "");
    initial = MoveToWorkingDate(initial, GetQuorinDocHost().GetWorkingDate());
    SelectPath(initial);
    // An unattended run imports what it was given, also a path the tree cannot
    // show; it reports a missing one when it goes on.
    if (sheet.IsUnattended())
        SetPath(initial);
}

void ZiwStart::AddRoots()
{
    // The whole machine, the user's home folder and the mounted volumes.
    m_tree->addTopLevelItem(NewItem(MessageQText(res_ids::IDS_IW_COMPUTER), "/", true));
    const QString home = QDir::homePath();
    const std::string homePath = home.toStdString();
    m_tree->addTopLevelItem(NewItem(MessageQText(res_ids::IDS_IW_HOME, {homePath}), homePath, true));
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // Volumes mounted elsewhere get no root of their own; they can be reached under the
        // machine's root.
        if (!volume.isValid() || !volume.isReady() ||
            !(root.startsWith(QStringLiteral("/media/")) || root.startsWith(QStringLiteral("/run/media/")) ||
              root.startsWith(QStringLiteral("/mnt/"))))
            continue;
        const QString name = volume.displayName().isEmpty() ? root : volume.displayName();
        m_tree->addTopLevelItem(NewItem(QStringLiteral("%1 (%2)").arg(name, root), root.toStdString(), true));
    }
}

void ZiwStart::ListFolder(QTreeWidgetItem* item)
{
    const std::string folder = ItemPath(item);
    // Removes the placeholder, or what is left of an earlier listing, before the real entries are
    // added.
    qDeleteAll(item->takeChildren());
    std::vector<fs::directory_entry> entries = VisibleEntries(folder, SIZE_MAX);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.path() < b.path(); });
    for (const fs::directory_entry& entry : entries) {
        std::error_code ec;
        // Links are followed, so a link to a folder can be expanded as one. What is neither folder
        // nor regular file, such as a socket or a broken link, is left out.
        const bool folderEntry = entry.is_directory(ec);
        if (!folderEntry && !entry.is_regular_file(ec))
            continue;
        item->addChild(NewItem(QString::fromStdString(entry.path().filename().string()), entry.path().string(),
                               folderEntry));
    }
}

bool ZiwStart::SelectPath(const std::string& path)
{
    // Turns away an empty path and a bare "/".
    if (path.size() < 2)
        return false;
    // The root that holds the path with the most of it.
    QTreeWidgetItem* current = nullptr;
    std::string rootPath;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = m_tree->topLevelItem(i);
        const std::string candidate = WithSlash(ItemPath(root));
        // Comparing with the closing slash keeps the root /media/usb from claiming
        // /media/usb2/a.txt. For /media/usb/x/a.txt both "/" and "/media/usb/" fit, and the longer
        // one wins.
        if ((WithSlash(path).starts_with(candidate)) && candidate.size() > rootPath.size()) {
            current = root;
            rootPath = candidate;
        }
    }
    if (!current)
        return false;
    // In that example the rest is x/a.txt, taken as the parts x and a.txt. A path that names the
    // root itself leaves nothing, and the root is selected.
    std::string rest = path.size() > rootPath.size() ? path.substr(rootPath.size()) : std::string();
    while (!rest.empty()) {
        // Expanding emits itemExpanded, so ListFolder has filled in the children by the time they
        // are searched below.
        current->setExpanded(true);
        const auto slash = rest.find('/');
        const std::string part = rest.substr(0, slash);
        rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
        // A doubled or closing slash gives an empty part, which is passed over.
        if (part.empty())
            continue;
        QTreeWidgetItem* child = nullptr;
        for (int i = 0; i < current->childCount() && !child; ++i)
            if (current->child(i)->text(0).toStdString() == part)
                child = current->child(i);
        // A name beginning with '.' ends here too, as the tree does not list it. The folders
        // opened so far stay open and the selected item is unchanged.
        if (!child)
            return false;
        current = child;
    }
    current->setExpanded(true);
    // This is what sets the path: the change of current item runs OnSelChanged and, unless
    // unattended, SetPath.
    m_tree->setCurrentItem(current);
    m_tree->scrollToItem(current);
    return true;
}

void ZiwStart::SetPath(const std::string& path)
{
    // Stored first, because UpdateHistoricOption looks at m_path.
    m_path = path;
    m_explanation->setText(IsFolder(path) ? MessageQText(res_ids::IDS_IW_FOLDER_EXPLAINED)
                                          : MessageQText(res_ids::IDS_IW_FILE_EXPLAINED));
    m_pathLabel->setText(QString::fromStdString(path));
    UpdateHistoricOption();
    Sheet().SetWizardButtons(Sheet().IsUnattended() || path.empty() ? 0 : PSWIZB_NEXT);
}

void ZiwStart::OnSelChanged(QTreeWidgetItem* item)
{
    // The tree's own moves (a first current item) do not replace the path of an unattended run.
    if (!Sheet().IsUnattended())
        SetPath(ItemPath(item));
}

void ZiwStart::UpdateHistoricOption()
{
    // The option is offered as soon as one entry looks dated: 20240131 leaves no rest and 0131.txt
    // leaves .txt, so both count, while 2024a.txt leaves a.txt and does not. Hidden names, which
    // would also leave a rest beginning with '.', are already kept out by VisibleEntries.
    bool dated = false;
    if (IsFolder(m_path)) {
        for (const fs::directory_entry& entry : VisibleEntries(m_path, SIZE_MAX)) {
            const std::string name = entry.path().filename().string();
            // A name of digits, perhaps followed by an extension: a day's folder or file.
            const auto digitsEnd = name.find_first_not_of("0123456789");
            const std::string rest = digitsEnd == std::string::npos ? std::string() : name.substr(digitsEnd);
            if (rest.empty() || rest.starts_with('.')) {
                dated = true;
                break;
            }
        }
    }
    m_historic->setVisible(dated);
    // A hidden box must not stay ticked, since Historic() is read for whatever path is chosen
    // next.
    if (!dated)
        m_historic->setChecked(false);
}

bool ZiwStart::Historic() const
{
    return m_historic->isChecked();
}

void ZiwStart::OnSetActive()
{
    if (Sheet().IsUnattended()) {
        Sheet().SetWizardButtons(0);
        // Next is enabled in one timer turn and pressed in a later one, once the activation has
        // returned.
        StartTimer(1, 100, [this] {
            Sheet().SetWizardButtons(PSWIZB_NEXT);
            StartTimer(2, 10, [this] { Sheet().PressButton(PSBTN_NEXT); });
        });
    } else {
        Sheet().SetWizardButtons(m_path.empty() ? 0 : PSWIZB_NEXT);
    }
}

int ZiwStart::OnWizardNext()
{
    if (m_path.empty())
        return -1;
    std::error_code missing;
    if (!fs::exists(m_path, missing)) {
        // Said by its own name; the remembered path stays the last one that was there.
        Sheet().Say(MessageText(res_ids::IDS_IW_CANNOT_READ, {m_path}));
        // The cancel is left to a timer, so that this handler returns before the wizard is closed.
        if (Sheet().IsUnattended())
            StartTimer(3, 10, [this] { Sheet().PressButton(PSBTN_CANCEL); });
        return -1;
    }
    WriteProfileString("Import", "File", m_path.c_str());
    if (IsFolder(m_path)) {
        Sheet().SetActivePage(ZImpWiz::kFolder);
        return -1;
    }
    // For a file, 0 lets the sheet go on to its next page by itself; the -1 above stops that after
    // the jump to the folder page.
    return 0;
}

ZiwFile::ZiwFile(ZImpWiz& sheet)
    : ZiwPage(sheet), m_fileLabel(new QLabel), m_typeLabel(new QLabel), m_types(new QListWidget)
{
    m_fileLabel->setObjectName(ControlName(1461));
    m_fileLabel->setWordWrap(true);
    m_typeLabel->setObjectName(ControlName(1462));
    m_types->setObjectName(ControlName(1838));
    m_types->setSortingEnabled(true);
    auto* analyse = new QPushButton(MessageQText(res_ids::IDS_IW_ANALYSE_FILE));
    analyse->setObjectName(ControlName(1465));
    connect(analyse, &QPushButton::clicked, this, [this] { Sheet().AnalyseFile(m_file); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(MessageQText(res_ids::IDS_IW_FILE_LABEL)));
    layout->addWidget(m_fileLabel);
    layout->addWidget(new QLabel(MessageQText(res_ids::IDS_IW_TYPE_LABEL)));
    layout->addWidget(m_typeLabel);
    layout->addWidget(m_types, 1);
    layout->addWidget(analyse);
    connect(m_types, &QListWidget::itemSelectionChanged, this, &ZiwFile::TakeSelection);
}

void ZiwFile::TakeSelection()
{
    const QList<QListWidgetItem*> selected = m_types->selectedItems();
    // With nothing selected the type is kUnknownType, and the remembered choice in the profile is
    // left as it was.
    m_type = selected.isEmpty() ? kUnknownType : selected.front()->text().toStdString();
    if (!selected.isEmpty())
        WriteProfileString("Import", "iwFileType", m_type.c_str());
    m_typeLabel->setText(QString::fromStdString(m_type));
}

void ZiwFile::OnSetActive()
{
    ZImpWiz& sheet = Sheet();
    sheet.SetWizardButtons(sheet.IsUnattended() ? 0 : PSWIZB_BACK | PSWIZB_NEXT);
    // Entries from an earlier pass must not stay: the unattended branch below for several types
    // leaves the list empty.
    sheet.workList.clear();
    m_file = sheet.StartPage()->Path();
    m_fileLabel->setText(QString::fromStdString(m_file));

    // Signals are blocked while the list is rebuilt, which is why TakeSelection is called by hand
    // further down.
    const QSignalBlocker quiet(m_types);
    m_types->clear();
    for (const std::string& type : sheet.RecognizeFile(m_file, true))
        m_types->addItem(QString::fromStdString(type));
    // Of several types that fit, none is a guess: the user picks one (the one
    // picked last is offered), an unattended run names them and imports nothing.
    const bool several = m_types->count() > 1;
    QListWidgetItem* chosen = nullptr;
    if (!several) {
        // For an empty list item(0) is null, so nothing is selected and the type becomes
        // kUnknownType.
        chosen = m_types->item(0);
    } else if (!sheet.IsUnattended()) {
        const QString preferred = QString::fromStdString(GetProfileString("Import", "iwFileType", ""));
        // The first row that begins with the remembered type is taken, whatever the case of its
        // letters. If nothing was remembered or nothing fits, no row is selected.
        for (int i = 0; i < m_types->count() && !chosen && !preferred.isEmpty(); ++i)
            if (m_types->item(i)->text().startsWith(preferred, Qt::CaseInsensitive))
                chosen = m_types->item(i);
    }
    if (chosen)
        m_types->setCurrentItem(chosen);
    TakeSelection();

    if (several && sheet.IsUnattended()) {
        QStringList names;
        for (int i = 0; i < m_types->count(); ++i)
            names.append(m_types->item(i)->text());
        sheet.PendingLog().push_back(MessageText(res_ids::IDS_IW_SEVERAL_TYPES_NAMED,
                                                 {m_file, names.join(QStringLiteral(", ")).toStdString()}));
        // Cancelled from a timer, after the activation has returned; the return below keeps GoOn
        // from starting as well.
        StartTimer(3, 10, [this] { Sheet().PressButton(PSBTN_CANCEL); });
        return;
    }

    // A teletext page goes on by itself; so does every file of an unattended run.
    if (m_type == kTeletextType || sheet.IsUnattended()) {
        sheet.workList = {{m_file, m_type}};
        GoOn();
    }
}

// Called both while the page is being activated and from its Next handler, so the change of page
// waits for later timer turns instead of happening inside either. The work list must be filled
// before the call.
void ZiwFile::GoOn()
{
    StartTimer(1, 10, [this] {
        Sheet().SetWizardButtons(Sheet().IsUnattended() ? 0 : PSWIZB_NEXT);
        StartTimer(2, 10, [this] { Sheet().SetActivePage(ZImpWiz::kNoload); });
    });
}

int ZiwFile::OnWizardNext()
{
    // Replaces the list with this one file, so pressing Next again does not add it twice.
    Sheet().workList = {{m_file, m_type}};
    GoOn();
    // The timers started by GoOn change the page, so the sheet must stay here for now.
    return -1;
}

/*
 * Proposes three folders, lets the user edit them, and stores them only at Finish. ReadConfFolders
 * builds the proposal from the two profiles and the disk; the folder page copies it into its edit
 * fields each time the wizard shows that page. From then on the fields hold the state, and accept
 * reads them back. The data folder goes out through the host's changeDataDirectory callback, the
 * other two straight into the profile. Host callbacks that are not set are skipped.
 */
#include "conf_wiz.h"

#include "file_dialogs.h"
#include "profile.h"
#include "registry_helpers.h"
#include "res_text.h"
#include "strings_settings_pages.h"
#include "win_app_host.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using res_ids::IDD_CONFWIZ_FINISH;
using res_ids::IDD_CONFWIZ_FOLDERS;
using res_ids::IDD_CONFWIZ_INTRO;

// An empty path counts as no folder. The error_code overload makes a path that cannot be examined
// answer false instead of throwing.
bool isFolder(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

// The older program's profile, read beside ours in the registry.
constexpr const char* kOlderProfile = "Velmar";

// One section and entry pair addresses a setting in our profile and in the older one alike, so
// both reads and the write at Finish share these constants.
struct FolderSetting {
    const char* section;
    const char* entry;
};
constexpr FolderSetting kDataSetting{"Data", "Directory"};
// The entry is called File, but its value is handled as a folder: ReadConfFolders tests it with
// isFolder.
constexpr FolderSetting kAutoInfoSetting{"Import", "File"};
constexpr FolderSetting kStrategySetting{"Strategy", "Loc"};

std::string readOlder(const FolderSetting& setting)
{
    std::string value;
    // Any nonzero result counts as "no value"; the string is emptied so that nothing left in it is
    // proposed.
    if (RegReadString(kOlderProfile, setting.section, setting.entry, &value) != 0)
        value.clear();
    return value;
}

constexpr int kHelpDelayMs = 50;
constexpr int kWizardLeft = 5;

}  // namespace

ZConfFolders ReadConfFolders(const std::filesystem::path& programFolder)
{
    ZConfFolders folders{GetProfileString(kDataSetting.section, kDataSetting.entry, ""),
                         GetProfileString(kAutoInfoSetting.section, kAutoInfoSetting.entry, ""),
                         GetProfileString(kStrategySetting.section, kStrategySetting.entry, "")};
    // The older profile is all or nothing: one entry of our own, say only a strategy folder, keeps
    // all three older values unread.
    if (folders.data.empty() && folders.autoInfo.empty() && folders.strategy.empty())
        folders = {readOlder(kDataSetting), readOlder(kAutoInfoSetting), readOlder(kStrategySetting)};
    const std::string home = QDir::homePath().toStdString();
    // This has to follow the step above. A home folder filled in earlier would make data non-empty
    // and keep the older profile unread, and assigning the whole struct sets dataIsFallback back
    // to false.
    if (!isFolder(folders.data)) {
        folders.data = home;
        folders.dataIsFallback = true;
    }
    if (!isFolder(folders.autoInfo))
        folders.autoInfo = home;
    // The example strategies come with the program.
    if (const std::filesystem::path examples = programFolder / "plugins";
        folders.strategy.empty() && isFolder(examples.string()))
        folders.strategy = examples.string();
    return folders;
}

ZcwIntro::ZcwIntro()
{
    auto* layout = new QVBoxLayout(this);
    QLabel* welcome = WrappedLabel(ResText(DialogLabelId(IDD_CONFWIZ_INTRO, 1)));
    // Starts from the label's own font so that only the weight changes.
    QFont bold = welcome->font();
    bold.setBold(true);
    welcome->setFont(bold);
    layout->addWidget(welcome);
    layout->addSpacing(12);
    layout->addWidget(WrappedLabel(ResText(DialogLabelId(IDD_CONFWIZ_INTRO, 2))));
    layout->addSpacing(12);
    layout->addWidget(WrappedLabel(ResText(DialogLabelId(IDD_CONFWIZ_INTRO, 3))));
    layout->addStretch();
}

ZcwOne::ZcwOne(ZConfWiz& wizard) : m_wizard(wizard)
{
    auto* layout = new QGridLayout(this);
    // The row order is a contract: 0 data, 1 auto-info, 2 strategy. OnSetActive and Folders index
    // m_fields by it.
    constexpr unsigned kFieldControls[] = {kData, kAutoInfo, kStrategy};
    constexpr unsigned kBrowseControls[] = {1311, 1312, 1313};
    for (unsigned row = 0; row < 3; ++row) {
        auto* label = new QLabel(ResText(DialogLabelId(IDD_CONFWIZ_FOLDERS, row + 1)));
        auto* field = new QLineEdit;
        field->setObjectName(QStringLiteral("ctl_%1").arg(kFieldControls[row]));
        field->setMinimumWidth(300);
        label->setBuddy(field);
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("ctl_%1").arg(kBrowseControls[row]));
        button->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        button->setToolTip(ResText(DialogTextId(IDD_CONFWIZ_FOLDERS, kBrowseControls[row])));
        // Dialog labels 1 to 3 caption the rows and 4 to 6 title the browse dialogs, so row 0
        // passes label 4. The field and row are captured by value because the loop variables are
        // gone when the click comes.
        connect(button, &QToolButton::clicked, this, [this, field, row] { browse(field, row + 4); });
        const int r = static_cast<int>(row);
        layout->addWidget(label, r, 0);
        layout->addWidget(field, r, 1);
        layout->addWidget(button, r, 2);
        m_fields[row] = field;
    }
    // The empty fourth row takes the spare height and keeps the three field rows together at the
    // top.
    layout->setRowStretch(3, 1);
}

void ZcwOne::OnSetActive()
{
    // Only proposed here: Finish writes what the page shows, Cancel nothing.
    ZConfFolders folders = ReadConfFolders(m_wizard.Host().programFolder);
    // The folder in use wins over the setting and over the home fallback, and it is shown without
    // a check that it exists.
    if (!m_wizard.Host().dataFolderInUse.empty())
        folders.data = m_wizard.Host().dataFolderInUse;
    m_fields[0]->setText(QString::fromStdString(folders.data));
    m_fields[1]->setText(QString::fromStdString(folders.autoInfo));
    m_fields[2]->setText(QString::fromStdString(folders.strategy));
    // The timer fires from the event loop, after the page change has returned. With the page as
    // context object, Qt drops the call if the page is destroyed first.
    QTimer::singleShot(kHelpDelayMs, this, [this] { onTimer(); });
}

void ZcwOne::onTimer()
{
    // The help opens beside the wizard, which moves to the left edge for it.
    std::error_code error;
    // Without a help file the wizard neither opens help nor moves.
    if (!std::filesystem::is_regular_file(m_wizard.Host().helpFile, error))
        return;
    m_wizard.OpenHelp();
    m_wizard.move(kWizardLeft, m_wizard.y());
}

// Only the three texts are filled in, so dataIsFallback is false here whatever ReadConfFolders
// found.
ZConfFolders ZcwOne::Folders() const
{
    return {m_fields[0]->text().toStdString(), m_fields[1]->text().toStdString(), m_fields[2]->text().toStdString()};
}

void ZcwOne::browse(QLineEdit* field, unsigned titleLabel)
{
    constexpr int kStatusText = 4;
    const std::string title = ResText(DialogLabelId(IDD_CONFWIZ_FOLDERS, titleLabel)).toStdString();
    const std::string chosen = BrowseFolder(title, kStatusText, field->text().toStdString());
    // An empty result leaves the field's text alone.
    if (!chosen.empty())
        field->setText(QString::fromStdString(chosen));
}

ZcwFinish::ZcwFinish()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WrappedLabel(ResText(DialogLabelId(IDD_CONFWIZ_FINISH, 1))));
    layout->addSpacing(12);
    layout->addWidget(WrappedLabel(ResText(DialogLabelId(IDD_CONFWIZ_FINISH, 2))));
    layout->addSpacing(12);
    m_showSettings = new QCheckBox(ResText(DialogTextId(IDD_CONFWIZ_FINISH, 1330)));
    // The auto-info field has the same object name, so a lookup by name should start from this
    // page and not from the wizard.
    m_showSettings->setObjectName(QStringLiteral("ctl_1330"));
    m_showSettings->setChecked(true);
    layout->addWidget(m_showSettings);
    layout->addStretch();
}

bool ZcwFinish::ShowSettings() const
{
    return m_showSettings->isChecked();
}

// The folder page receives a wizard still under construction. Its constructor only stores the
// reference; Host() is first read in OnSetActive.
ZConfWiz::ZConfWiz(ZConfWizHost host, QWidget* owner)
    : ZWizardDialog(IDD_CONFWIZ_INTRO, owner), m_host(std::move(host)), m_folders(new ZcwOne(*this)),
      m_finish(new ZcwFinish)
{
    // The pages are added in the order of PageId, whose values serve as page numbers in ShowPage
    // and PageShown.
    AddPage(new ZcwIntro, IDD_CONFWIZ_INTRO);
    AddPage(m_folders, IDD_CONFWIZ_FOLDERS);
    AddPage(m_finish, IDD_CONFWIZ_FINISH);
    connect(AddHelpButton(), &QPushButton::clicked, this, &ZConfWiz::OpenHelp);
    ShowPage(kIntro);
}

void ZConfWiz::PageShown(int page)
{
    // The folder page reads again each time it is shown, going back included.
    if (page == kFolders)
        m_folders->OnSetActive();
    // The flags come out as false, true, false on the intro page, true, true, false on the folder
    // page and true, false, true on the last page.
    SetButtons(page != kIntro, page != kFinish, page == kFinish);
}

void ZConfWiz::OpenHelp() const
{
    ZWinApp::OpenHelpFile(m_host.helpFile);
}

void ZConfWiz::accept()
{
    const ZConfFolders folders = m_folders->Folders();
    // A refused or failed move keeps the old data folder, also for this run.
    const bool moved = m_host.changeDataDirectory && m_host.changeDataDirectory(folders.data);
    // These two are written even when the data folder move was refused.
    WriteProfileString(kAutoInfoSetting.section, kAutoInfoSetting.entry, folders.autoInfo.c_str());
    WriteProfileString(kStrategySetting.section, kStrategySetting.entry, folders.strategy.c_str());
    if (m_finish->ShowSettings() && m_host.showSettings)
        m_host.showSettings();
    if (moved && m_host.enterDataFolder)
        m_host.enterDataFolder(folders.data);
    ZWizardDialog::accept();
}

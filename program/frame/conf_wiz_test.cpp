// The configuration wizard offscreen on a fresh profile: which folders page 2
// shows and writes, the older profile, and what Finish does.
#include "conf_wiz.h"

#include "profile.h"
#include "program_resources.h"
#include "registry_helpers.h"
#include "strategy_catalog.h"
#include "test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Fixture with fresh settings and a temporary program folder for each test. The host callbacks
// record their calls in the members below, so a test can tell what the wizard asked for and what
// it left alone.
class ConfWizTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        quorin::testing::freshSettings();
        SetRegistryKey("Vendrel");
        SetProfileName("Quorin");
        resources.UseDutch();
        programFolder = quorin::testing::makeTempDir("program");
    }

    // The callbacks capture the fixture, so a wizard built from this host must not outlive the
    // test.
    ZConfWizHost host()
    {
        return ZConfWizHost{.changeDataDirectory =
                                [this](const std::string& folder) {
                                    moves.push_back(folder);
                                    // The wizard never writes Data\Directory itself; it leaves
                                    // that to this callback. Without this line the tests that read
                                    // the setting back after Finish would find it empty.
                                    WriteProfileString("Data", "Directory", folder.c_str());
                                    return true;
                                },
                            .enterDataFolder = [this](const std::string& folder) { entered = folder; },
                            .showSettings = [this] { ++settingsShown; },
                            .programFolder = programFolder,
                            .helpFile = (programFolder / "quorin.hlp").string(),
                            .dataFolderInUse = {}};
    }
    // The wizard on its folder page.
    std::unique_ptr<ZConfWiz> openAtFolders()
    {
        auto wizard = std::make_unique<ZConfWiz>(host(), nullptr);
        // Moving off the intro page makes PageShown fill the fields, so a test has to prepare both
        // profiles before calling this.
        wizard->Next();
        return wizard;
    }
    // The control has to be one of ZcwOne::Control, whose numbers make up the object names. The
    // search starts at the folder page because the last page reuses the name ctl_1330 for its
    // check box.
    static std::string field(const ZConfWiz& wizard, int control)
    {
        return wizard.FolderPage().findChild<QLineEdit*>(QStringLiteral("ctl_%1").arg(control))->text().toStdString();
    }
    static void setField(ZConfWiz& wizard, int control, const std::string& text)
    {
        wizard.FolderPage().findChild<QLineEdit*>(QStringLiteral("ctl_%1").arg(control))->setText(
            QString::fromStdString(text));
    }
    // Makes a real folder. ReadConfFolders replaces data and auto-info paths that do not exist by
    // the home folder, so made-up names would not come through.
    static std::string folder(const char* prefix) { return quorin::testing::makeTempDir(prefix).string(); }

    LanguageResources resources;
    fs::path programFolder;
    // One element for each changeDataDirectory call, in order; empty means the wizard never asked
    // for a move.
    std::vector<std::string> moves;
    // Stays empty until enterDataFolder is called.
    std::string entered;
    int settingsShown = 0;
};

// The same expression as the fallback in ReadConfFolders, so the comparison holds on any machine.
std::string home()
{
    return QDir::homePath().toStdString();
}

}  // namespace

TEST_F(ConfWizTest, TheOlderProfilesFoldersAreTakenOverAndWrittenOnFinish)
{
    const std::string data = folder("velmar-data");
    const std::string autoInfo = folder("velmar-info");
    RegWriteString("Velmar", "Data", "Directory", data);
    RegWriteString("Velmar", "Import", "File", autoInfo);
    // This path does not exist on purpose: a named strategy folder is kept without a check, while
    // the two above have to be real.
    RegWriteString("Velmar", "Strategy", "Loc", "/velmar/strategies");

    const auto wizard = openAtFolders();
    EXPECT_EQ(wizard->CurrentPage(), ZConfWiz::kFolders);
    EXPECT_EQ(field(*wizard, ZcwOne::kData), data);
    EXPECT_EQ(field(*wizard, ZcwOne::kAutoInfo), autoInfo);
    EXPECT_EQ(field(*wizard, ZcwOne::kStrategy), "/velmar/strategies") << "the strategy folder is not checked";
    EXPECT_TRUE(moves.empty()) << "the page only proposes";
    // The older value is in the field by now, yet our own profile must still be empty until
    // Finish.
    EXPECT_EQ(GetProfileString("Strategy", "Loc", ""), "");
    wizard->Next();
    wizard->accept();
    // Compares the whole list, so a second call would fail the test too.
    EXPECT_EQ(moves, std::vector<std::string>{data});
    EXPECT_EQ(GetProfileString("Data", "Directory", ""), data);
    EXPECT_EQ(GetProfileString("Import", "File", ""), autoInfo);
    EXPECT_EQ(GetProfileString("Strategy", "Loc", ""), "/velmar/strategies");
}

TEST_F(ConfWizTest, OnlyAStrategyFolderOfOurOwnKeepsTheOlderProfileUnread)
{
    // A folder that exists: if the older profile were read after all, this path would show up in
    // the field in place of the home folder.
    RegWriteString("Velmar", "Data", "Directory", folder("velmar-data"));
    WriteProfileString("Strategy", "Loc", "/own/strategies");

    const auto wizard = openAtFolders();
    EXPECT_EQ(field(*wizard, ZcwOne::kData), home()) << "no data folder: the home folder";
    EXPECT_EQ(field(*wizard, ZcwOne::kAutoInfo), home());
    EXPECT_EQ(field(*wizard, ZcwOne::kStrategy), "/own/strategies");
    EXPECT_TRUE(moves.empty()) << "a folder shown only as a fallback is not written";
    EXPECT_EQ(GetProfileString("Data", "Directory", ""), "");
}

TEST_F(ConfWizTest, AMissingDataFolderShowsTheHomeFolderAndExamplesAreProposed)
{
    // A non-empty entry counts as named even though the folder is missing, so the older profile is
    // not consulted and the home folder is shown.
    WriteProfileString("Data", "Directory", "/no/such/folder");
    // The examples are proposed only when this folder exists and no strategy folder is named.
    fs::create_directory(programFolder / "plugins");

    const auto wizard = openAtFolders();
    EXPECT_EQ(field(*wizard, ZcwOne::kData), home());
    EXPECT_EQ(field(*wizard, ZcwOne::kStrategy), (programFolder / "plugins").string())
        << "no profile names a strategy folder: the examples beside the program";
}

// The folder this run uses is proposed, and Cancel leaves every setting as it was.
TEST_F(ConfWizTest, TheDataFolderInUseIsProposedAndCancelWritesNothing)
{
    const std::string inUse = folder("run-data");
    auto wizardHost = host();
    // Has to be set before the host is moved into the wizard, which keeps it as its own and hands
    // it out only as const.
    wizardHost.dataFolderInUse = inUse;
    ZConfWiz wizard(std::move(wizardHost), nullptr);
    wizard.Next();
    EXPECT_EQ(field(wizard, ZcwOne::kData), inUse);
    wizard.reject();
    EXPECT_TRUE(moves.empty());
    // Only the first pair spells out its type; the braced ones after it take the same type.
    for (const auto& [section, entry] : {std::pair{"Data", "Directory"}, {"Import", "File"}, {"Strategy", "Loc"}})
        EXPECT_EQ(GetProfileString(section, entry, ""), "") << section;
}

TEST_F(ConfWizTest, GoingBackToTheFolderPageReadsAndWritesAgain)
{
    const auto wizard = openAtFolders();
    wizard->Next();
    ASSERT_EQ(wizard->CurrentPage(), ZConfWiz::kFinish);
    const std::string data = folder("later");
    // Changes the setting behind the open wizard. The field showed the home folder until now, so
    // seeing this path after Back proves that the page read the profile again.
    WriteProfileString("Data", "Directory", data.c_str());
    wizard->Back();
    EXPECT_EQ(field(*wizard, ZcwOne::kData), data);
}

TEST_F(ConfWizTest, FinishWritesTheFoldersAndAsksForTheSettingsWhenChecked)
{
    const auto wizard = openAtFolders();
    const std::string data = folder("chosen-data");
    const std::string autoInfo = folder("chosen-info");
    setField(*wizard, ZcwOne::kData, data);
    // Finish takes what the fields hold at that moment, so these texts replace the proposal
    // without any further step.
    setField(*wizard, ZcwOne::kAutoInfo, autoInfo);
    setField(*wizard, ZcwOne::kStrategy, "/chosen/strategies");
    wizard->Next();
    wizard->accept();

    EXPECT_EQ(moves.back(), data);
    EXPECT_EQ(entered, data);
    EXPECT_EQ(GetProfileString("Import", "File", ""), autoInfo);
    EXPECT_EQ(GetProfileString("Strategy", "Loc", ""), "/chosen/strategies");
    // The check box starts checked, so the first run asks for the settings without touching it.
    EXPECT_EQ(settingsShown, 1);
    EXPECT_EQ(wizard->result(), QDialog::Accepted);

    // The second wizard shares the fixture's counter; with the box cleared, the count has to stay
    // at 1.
    const auto second = openAtFolders();
    second->Next();
    second->FinishPage().findChild<QCheckBox*>("ctl_1330")->setChecked(false);
    second->accept();
    EXPECT_EQ(settingsShown, 1) << "unchecked: no settings dialog";
}

TEST_F(ConfWizTest, ARefusedMoveKeepsTheOldDataFolderForThisRun)
{
    ZConfWizHost refusing = host();
    // Refuses every move. accept then skips enterDataFolder, which is what the empty string below
    // shows.
    refusing.changeDataDirectory = [](const std::string&) { return false; };
    ZConfWiz wizard(std::move(refusing), nullptr);
    wizard.Next();
    wizard.Next();
    wizard.accept();
    EXPECT_TRUE(entered.empty());
}

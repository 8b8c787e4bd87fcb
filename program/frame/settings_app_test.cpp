// The settings and configuration-wizard commands in the running program on a
// copy of the sample data.
#include "app_test_support.h"

#include "conf_wiz.h"
#include "main_frame.h"
#include "message_box.h"
#include "modal_test_helper.h"
#include "program_templates.h"
#include "resource_ids.h"
#include "strategy_catalog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

using namespace app_testing;
namespace fs = std::filesystem;

namespace {

// Each call makes a new folder, so a test that needs the same data twice must keep the path.
fs::path sampleCopy()
{
    const fs::path data = quorin::testing::makeTempDir("sample-data");
    fs::copy_file(quorin::testing::sampleData() / "sample.qrd", data / "sample.qrd");
    return data;
}

// The page must exist: front() is taken without checking that the search found one. Events are
// processed so that the page has changed before the caller looks for its controls.
void openPage(QWidget* dialog, const QString& page)
{
    auto* tree = dialog->findChild<QTreeWidget*>("ctl_4001");
    tree->setCurrentItem(tree->findItems(page, Qt::MatchExactly | Qt::MatchRecursive).front());
    QCoreApplication::processEvents();
}

// Gives each test a fresh profile and a fixed date. The message capture is a member, so it
// outlives the application objects made inside a test body. TearDown stops the calendar's rollover
// before setting the date again, because a test may have moved it or left the clock running.
class SettingsApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        FreshProfile();
        SetToday(2026, 12, 17);
    }
    void TearDown() override
    {
        ZCalendar::StopRollover();
        SetToday(2026, 12, 17);
    }

    MessageCapture messages;
};

}  // namespace

TEST_F(SettingsApp, TheSettingsListTheOpenPricesStocksAndEveryDocumentHearsOfThem)
{
    TemplateCatalog templates = ProgramTemplates();
    // A document that records its hints stands in for the module window.
    for (auto& [id, parts] : HintTemplates(res_ids::IDR_MODULETYPE))
        templates[id] = parts;
    CQuorinApp app(std::move(templates));
    ASSERT_TRUE(app.InitInstance("quorin /DATA=\"" + sampleCopy().string() + "\" /QRD=sample.qrd"));
    HintView* view = FirstView(app.moduleTemplate->OpenDocumentFile({}));
    ASSERT_NE(view, nullptr);
    // Drops hints received while the document opened, so that only those caused by the settings
    // count.
    view->hints.clear();
    CMainFrame& frame = *app.MainFrame();
    EXPECT_TRUE(frame.QueryCommandUI(CMainFrame::ID_SETTINGS).IsEnabled());
    EXPECT_TRUE(frame.QueryCommandUI(CMainFrame::ID_CONFIG_WIZARD).IsEnabled());

    QStringList offered;
    // The handler is set before the command runs, because ExecuteCommand does not return until the
    // dialog closes. The inner handler is likewise set before the click that opens the stock list.
    whenModal([&offered](QWidget* dialog) {
        openPage(dialog, "Strategie");
        whenModal([&offered](QWidget* list) {
            for (const QListWidget* names : list->findChildren<QListWidget*>())
                for (int i = 0; i < names->count(); ++i)
                    offered << names->item(i)->text();
            static_cast<QDialog*>(list)->reject();
        });
        // The click returns once the list has been rejected, so the next button is pressed on the
        // settings dialog itself.
        dialog->findChild<QWidget*>("item_706")->findChild<QPushButton*>()->click();
        dialog->findChild<QPushButton*>("ctl_1")->click();
    });
    EXPECT_TRUE(frame.ExecuteCommand(CMainFrame::ID_SETTINGS));
    EXPECT_TRUE(offered.contains("ALDERHAVEN")) << offered.join('|').toStdString();
    // Comparing the whole vector also catches a hint sent twice.
    EXPECT_EQ(view->hints, std::vector<long>{2});
}

// A fresh user runs the wizard, keeps the proposed folders and starts again:
// the example strategies beside the program are in the catalogue.
TEST_F(SettingsApp, AfterTheWizardAndARestartTheExampleStrategiesAreListed)
{
    // Compares bare file names in a set, so neither the folder nor the order of the catalogue
    // matters.
    const auto pluginFiles = [](CQuorinApp& app) {
        std::set<std::string> files;
        for (const std::string& path : app.StrategyCatalog()->Paths())
            files.insert(fs::path(path).filename().string());
        return files;
    };
    const std::set<std::string> examples{"breakout.sy", "ma_crossover.sy"};
    // Both runs share this folder: the first stores it in the settings and the second must find it
    // there.
    const fs::path data = sampleCopy();
    {
        CQuorinApp app(ProgramTemplates());
        ASSERT_TRUE(app.InitInstance("quorin /DATA=\"" + data.string() + "\" /QRD=sample.qrd"));
        EXPECT_EQ(app.StrategyCatalog()->Count(), 0u);
        whenModal([&data](QWidget* modal) {
            auto* wizard = qobject_cast<ZConfWiz*>(modal);
            // A failed ASSERT leaves only this handler, not the test around it.
            ASSERT_NE(wizard, nullptr);
            wizard->Next();
            wizard->FolderPage().findChild<QLineEdit*>("ctl_1329")->setText(QString::fromStdString(data.string()));
            wizard->Next();
            wizard->FinishPage().findChild<QCheckBox*>("ctl_1330")->setChecked(false);
            wizard->accept();
        });
        EXPECT_TRUE(app.MainFrame()->ExecuteCommand(CMainFrame::ID_CONFIG_WIZARD));
        // The count is asserted first because the next line reads the first message.
        ASSERT_EQ(messages.texts().size(), 1u) << "another data folder: copy the old one's files?";
        EXPECT_NE(messages.texts()[0].find("kopiëren"), std::string::npos) << messages.texts()[0];
        EXPECT_EQ(GetProfileString("Data", "Directory", ""), data.string());
        // StrategyCatalog() notices that the strategy folder differs from the one it scanned and
        // builds a new catalogue.
        EXPECT_EQ(pluginFiles(app), examples) << "the folder just set is scanned without a restart";
    }
    CQuorinApp restarted(ProgramTemplates());
    // Without /DATA the folder comes from the setting the wizard stored, and sample.qrd is found
    // in it.
    ASSERT_TRUE(restarted.InitInstance("quorin /QRD=sample.qrd"));
    EXPECT_EQ(pluginFiles(restarted), examples);
}

TEST_F(SettingsApp, MovingAwayFromADataFolderThatIsGoneOffersNoCopy)
{
    // InitInstance is not called, so the move has to work without a main frame.
    CQuorinApp app;
    WriteProfileString("Data", "Directory", "/no/such/folder");
    const fs::path target = quorin::testing::makeTempDir("new-data");
    EXPECT_TRUE(app.ChangeDataDirectory(target.string()));
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(GetProfileString("Data", "Directory", ""), target.string());
}

// The module wizards and the transfer dialog, driven offscreen.
#include "flex_grid.h"
#include "module_portfolio_wizard.h"
#include "module_test_support.h"
#include "module_totals_dialog.h"
#include "module_wizard_dialog.h"
#include "portfolio.h"
#include "portfolio_storage.h"
#include "program_resources.h"
#include "strategy_catalog.h"
#include "transaction.h"
#include "zlist.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <unistd.h>

using namespace module_testing;
namespace fs = std::filesystem;
namespace props = module_props;

namespace {

// Looks for the page first, because control ids repeat between pages: 1347 is kStocksOnlyRadio on
// page 226 and kStockList on page 227. page is the template's resource id, not a Page value. Gives
// null if the page or control is absent or the control is of another class.
template <class Widget>
Widget* Find(const QWidget& wizard, unsigned page, unsigned control)
{
    const auto* pageWidget = wizard.findChild<QWidget*>(QStringLiteral("page_%1").arg(page));
    return pageWidget ? pageWidget->findChild<Widget*>(QStringLiteral("ctl_%1").arg(control)) : nullptr;
}

// Searches the whole dialog, so it suits only ids that no page uses as well, such as those of Next
// and Finish.
QPushButton* WizardButton(const QWidget& wizard, unsigned id)
{
    return wizard.findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(id));
}

bool NextEnabled(const QWidget& wizard)
{
    return WizardButton(wizard, ZWizardDialog::kNextControl)->isEnabled();
}

bool FinishEnabled(const QWidget& wizard)
{
    return WizardButton(wizard, ZWizardDialog::kFinishControl)->isEnabled();
}

// Gives each test a fresh module document with one sub-module, "Doel", for the wizards to work on.
// The resources are set before any dialog is made, because the tests compare captions and messages
// that come from them. root and target are plain pointers into the tree of doc and must not be
// used after it.
class ModuleWizardDialogs : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        SetResourceModule(&BuiltInResources());
        doc = NewDoc();
        root = doc->Root();
        target = Add<ZSubModule>(root, "Doel");
    }

    // Gives the stock a constant price from 2 November 2026 up to last. The tests vary only the
    // last date and whether there are options.
    ZStock* AddStock(const std::string& name, ZDate last, bool options)
    {
        ZStock* stock = portfolio_testing::AddDailyStock(prices, name, MakeDate(2026, 11, 2), last,
                                                         [](ZDate) { return 1000; });
        stock->hasOptions = options ? 1 : 0;
        return stock;
    }

    void TearDown() override { SetResourceModule(nullptr); }

    std::unique_ptr<ZModuleDoc> doc;
    ZMainModule* root = nullptr;
    ZModule* target = nullptr;
};

// ---- module wizard ----------------------------------------------------------------

TEST_F(ModuleWizardDialogs, ModuleWizardStepsThroughItsPagesAndBuildsOnFinish)
{
    // The schema and the stock must exist before the wizard is made, since its constructor fills
    // the lists.
    Add<ZStratModule>(Child(root, kStratContainerModule), "Basis");
    AddStock("KPN", MakeDate(2026, 11, 27), false);
    ZMdlWiz wizard(target, doc.get(), nullptr, nullptr);
    EXPECT_EQ(wizard.windowTitle(), "Module Wizard");
    EXPECT_FALSE(NextEnabled(wizard));
    Find<QRadioButton>(wizard, 226, ZMdlWiz::kStocksOnlyRadio)->click();
    EXPECT_TRUE(NextEnabled(wizard));
    wizard.Next();
    EXPECT_EQ(wizard.windowTitle(), "Selecteer strategieschema");
    EXPECT_FALSE(NextEnabled(wizard)) << "no schema selected yet";
    Find<QListWidget>(wizard, 247, ZMdlWiz::kSchemaList)->item(0)->setSelected(true);
    EXPECT_TRUE(NextEnabled(wizard));
    wizard.Next();
    // Neither button may be on: the scheme needs stocks only, but none is selected yet.
    EXPECT_FALSE(NextEnabled(wizard) || FinishEnabled(wizard));
    Find<QListWidget>(wizard, 227, ZMdlWiz::kStockList)->item(0)->setSelected(true);
    EXPECT_TRUE(FinishEnabled(wizard)) << "stocks alone finish here";
    EXPECT_FALSE(NextEnabled(wizard));
    wizard.Back();
    wizard.Back();
    // Changes the scheme while the schema and stock stay selected. The same stock that allowed
    // Finish under kStocksOnly must now allow Next instead.
    Find<QRadioButton>(wizard, 226, ZMdlWiz::kByStrategyRadio)->click();
    wizard.Next();
    wizard.Next();
    EXPECT_TRUE(NextEnabled(wizard) && !FinishEnabled(wizard)) << "the pages keep their choice";
    wizard.Next();
    EXPECT_EQ(wizard.windowTitle(), "Selecteer strategieën");
    EXPECT_FALSE(FinishEnabled(wizard));
    // Emptied so that the comparison below sees exactly the one message of this click, made with
    // no strategy selected.
    messages.clear();
    Find<QPushButton>(wizard, 228, ZMdlWiz::kRemoveStrategy)->click();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Selecteer eerst de strategie die u wilt verwijderen."});
    // What the strategy chooser adds.
    Find<QListWidget>(wizard, 228, ZMdlWiz::kStrategyList)
        ->addItem(QString::fromStdString(ScriptedDescriptor('A', "p=30,10,210,10,0") + " (Script-A)"));
    // The row was added straight to the list, so this also checks that Finish follows the list's
    // contents and not the Add button.
    EXPECT_TRUE(FinishEnabled(wizard));
    WizardButton(wizard, ZWizardDialog::kFinishControl)->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(target->GetProperty(props::kSchema), "Basis");
    // One strategy and one stock under the scheme by strategy give one branch for the strategy
    // with one stock node below it.
    ASSERT_EQ(target->GetChildren().size(), 1u);
    const ZModule& branch = *target->GetChildren().front();
    EXPECT_EQ(branch.Name(), "Script-A");
    EXPECT_EQ(branch.GetProperty(props::kStrategy), "Script-A");
    ASSERT_EQ(branch.GetChildren().size(), 1u);
    EXPECT_EQ(branch.GetChildren().front()->GetProperty(props::kStock), "KPN");
}

// The working date itself counts: from Monday the 30th the five days run back to Thursday the
// 26th, so the 25th just falls outside. "Woensdag" has options and is still dropped by both
// buttons, which shows that the options button applies the date limit too.
TEST_F(ModuleWizardDialogs, RecentStocksHaveAPriceWithinFiveCalendarDays)
{
    GetQuorinDocHost().SetWorkingDate(MakeDate(2026, 11, 30));  // a Monday
    AddStock("Donderdag", MakeDate(2026, 11, 26), false);
    AddStock("Woensdag", MakeDate(2026, 11, 25), true);
    AddStock("Opties", MakeDate(2026, 11, 30), true);
    ZMdlWiz wizard(target, doc.get(), nullptr, nullptr);
    auto* list = Find<QListWidget>(wizard, 227, ZMdlWiz::kStockList);
    const auto selected = [&] {
        std::vector<std::string> names;
        for (const QListWidgetItem* item : list->selectedItems())
            names.push_back(item->text().toStdString());
        std::sort(names.begin(), names.end());
        return names;
    };
    // Starts with everything selected, so the test fails if the button only adds rows and does not
    // clear the others.
    list->selectAll();
    Find<QPushButton>(wizard, 227, ZMdlWiz::kRecent)->click();
    EXPECT_EQ(selected(), (std::vector<std::string>{"Donderdag", "Opties"}));
    Find<QPushButton>(wizard, 227, ZMdlWiz::kRecentOptions)->click();
    EXPECT_EQ(selected(), std::vector<std::string>{"Opties"});
}

// ---- module-portfolio wizard ------------------------------------------------------

class PortfolioWizard : public ModuleWizardDialogs {
protected:
    QLineEdit* Field(ZMPWiz& wizard, unsigned page, unsigned control) { return Find<QLineEdit>(wizard, page, control); }

    // From the start page to the logical-name page through a new file.
    void ToNewFile(ZMPWiz& wizard, const char* capital, const char* name)
    {
        // Stops on page 311 with both fields filled. The test presses Next itself, so it can check
        // or change the fields first.
        Find<QRadioButton>(wizard, 310, ZMPWiz::kNewRadio)->click();
        wizard.Next();
        Field(wizard, 311, ZMPWiz::kCapital)->setText(capital);
        Field(wizard, 311, ZMPWiz::kNewFile)->setText(name);
    }

    std::string Shown(ZMPWiz& wizard, unsigned control)
    {
        return Find<QLabel>(wizard, 314, control)->text().toStdString();
    }
};

// Takes both ways out of the start page in turn: a new file with a start capital, then an existing
// file.
TEST_F(PortfolioWizard, NextWaitsForAChoiceAndAStartCapitalAboveZero)
{
    ZMPWiz wizard(target, doc.get(), nullptr);
    EXPECT_EQ(wizard.windowTitle(), "Module Portefeuille Wizard");
    EXPECT_EQ(Find<QLabel>(wizard, 310, ZMPWiz::kModulePath)->text(), "Hoofdmodule --> Doel");
    EXPECT_FALSE(NextEnabled(wizard));
    ToNewFile(wizard, "0", "abc");
    EXPECT_EQ(wizard.CurrentPage(), ZMPWiz::kNewPage);
    for (const char* capital : {"0", "", "abc"}) {
        Field(wizard, 311, ZMPWiz::kCapital)->setText(capital);
        EXPECT_FALSE(NextEnabled(wizard)) << capital;
    }
    // Dutch notation: the point groups thousands and the comma starts the decimals. The amount is
    // valid, so from here on only the file name can hold Next back.
    Field(wizard, 311, ZMPWiz::kCapital)->setText("10.000,50");
    EXPECT_TRUE(NextEnabled(wizard));
    Field(wizard, 311, ZMPWiz::kNewFile)->clear();
    EXPECT_FALSE(NextEnabled(wizard));
    Field(wizard, 311, ZMPWiz::kNewFile)->setText("abc");
    wizard.Next();
    // Leaving the page has completed the name with its extension, and the field shows the result.
    EXPECT_EQ(Field(wizard, 311, ZMPWiz::kNewFile)->text(), "abc.pfd");
    EXPECT_EQ(wizard.CurrentPage(), ZMPWiz::kLogNamePage);
    wizard.Next();
    EXPECT_EQ(Shown(wizard, ZMPWiz::kShownFile), (dataDir / "abc.pfd").string());

    // The other way: the existing-file page, whose chooser opens by itself.
    ZMPWiz other(target, doc.get(), nullptr);
    int chooserRuns = 0;
    // Counts its runs and picks no file. It must be set before Next, because arriving on the page
    // opens the chooser.
    other.SetFileChooser([&] { return ++chooserRuns, std::string(); });
    Find<QRadioButton>(other, 310, ZMPWiz::kExistingRadio)->click();
    other.Next();
    EXPECT_EQ(other.CurrentPage(), ZMPWiz::kExistingPage);
    EXPECT_EQ(chooserRuns, 1);
    // The button looks only at the extension, in either case; whether the file exists does not
    // matter until Next is pressed.
    for (const auto& [path, ok] : {std::pair{"a.PFD", true}, {"a.pfd", true}, {"a.pf", false}, {"", false}}) {
        Field(other, 312, ZMPWiz::kExistingFile)->setText(path);
        EXPECT_EQ(NextEnabled(other), ok) << path;
    }
    // The extension is right but there is no such file, so Next must report that and stay on the
    // page.
    Field(other, 312, ZMPWiz::kExistingFile)->setText((dataDir / "ontbreekt.pfd").string().c_str());
    other.Next();
    EXPECT_EQ(other.CurrentPage(), ZMPWiz::kExistingPage);
    EXPECT_EQ(messages.texts().back(), "Kan de portefeuille niet openen.\nSelecteer een andere portefeuille.");
    other.Back();
    other.Next();
    EXPECT_EQ(chooserRuns, 1) << "only the first time";
}

// The user types a bare name, and the new file goes into the data folder. The test for an existing
// file must therefore look there and not in the current folder.
TEST_F(PortfolioWizard, ANewNameIsTestedWhereTheFileWillBeMade)
{
    const std::string existing = (dataDir / "depot.pfd").string();
    WriteFileBytes(existing, {7, 7});
    // An empty current folder, different from the data folder: a check of the bare name against it
    // would find no "depot.pfd" and let the wizard go on.
    const fs::path elsewhere = quorin::testing::makeTempDir("cwd");
    const fs::path previous = fs::current_path();
    fs::current_path(elsewhere);
    ZMPWiz wizard(target, doc.get(), nullptr);
    ToNewFile(wizard, "100", "depot");
    wizard.Next();
    // The current folder belongs to the whole process, so it is put back before the checks and
    // does not carry over into later tests.
    fs::current_path(previous);
    EXPECT_EQ(wizard.CurrentPage(), ZMPWiz::kNewPage);
    EXPECT_EQ(messages.texts().back(), "De portefeuille bestaat al.\nKies een andere bestandsnaam.");
    // The two bytes are not a real portfolio; finding them unchanged proves that the refused name
    // did not overwrite the file.
    EXPECT_EQ(ReadFileBytes(existing), (std::vector<std::uint8_t>{7, 7}));
}

// Goes forward with one file name, back, and forward again with another. The summary page and the
// result must follow the last choice, while the logical name and type set in between are kept.
TEST_F(PortfolioWizard, FinishUsesTheChoiceShownAfterGoingBack)
{
    ZMPWiz wizard(target, doc.get(), nullptr);
    ToNewFile(wizard, "10.000,50", "eerste");
    wizard.Next();
    auto* name = Field(wizard, 313, ZMPWiz::kLogicalName);
    // The name proposed at first is that of the target module.
    EXPECT_EQ(name->text(), "Doel");
    wizard.Next();
    EXPECT_EQ(Shown(wizard, ZMPWiz::kShownFile), (dataDir / "eerste.pfd").string());
    wizard.Back();
    name->setText("Advies A");
    Find<QRadioButton>(wizard, 313, ZMPWiz::kAutomaticRadio)->click();
    wizard.Back();
    EXPECT_EQ(wizard.CurrentPage(), ZMPWiz::kNewPage);
    Field(wizard, 311, ZMPWiz::kNewFile)->setText("tweede");
    wizard.Next();
    wizard.Next();
    EXPECT_EQ(Shown(wizard, ZMPWiz::kShownFile), (dataDir / "tweede.pfd").string());
    EXPECT_EQ(Shown(wizard, ZMPWiz::kShownName), "Advies A");
    EXPECT_EQ(Shown(wizard, ZMPWiz::kShownType), "Automatisch");
    WizardButton(wizard, ZWizardDialog::kFinishControl)->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);

    // The first name got as far as the summary page, yet no file was made for it: the portfolio is
    // created on Finish, not on the way.
    EXPECT_FALSE(fs::exists(dataDir / "eerste.pfd"));
    ZPortfolio portfolio(&prices);
    ZPortfolioFile(portfolio).Load((dataDir / "tweede.pfd").string(), true);
    ZListIter<ZTransaction> it(portfolio.transactions.get());
    ASSERT_NE(it.First(), nullptr);
    // The start capital is the first transaction, with its price in hundredths: 10.000,50 is
    // 10000.50 x 100 = 1000050.
    EXPECT_EQ(it.First()->price, 1000050);
    EXPECT_EQ(target->GetProperty(props::kPortfolioLabel), "Advies A");
    const ZModule& node = *Child(root, kPfContainerModule)->GetChildren().front();
    EXPECT_EQ(node.Name(), "tweede");
    EXPECT_EQ(node.GetProperty(props::kType), "Automatisch");

    // The name is now taken by the target itself: still valid there, not elsewhere.
    ZModule* other = Add<ZSubModule>(root, "Ander");
    ZMPWiz again(other, doc.get(), nullptr);
    Find<QRadioButton>(again, 310, ZMPWiz::kExistingRadio)->click();
    again.SetFileChooser([] { return std::string(); });
    // Filled in before the page is shown. The chooser that opens on arrival returns no file and
    // must leave this path alone, so that the second Next below can reach the logical-name page.
    Field(again, 312, ZMPWiz::kExistingFile)->setText((dataDir / "tweede.pfd").string().c_str());
    again.Next();
    again.Next();
    EXPECT_EQ(again.CurrentPage(), ZMPWiz::kLogNamePage);
    Field(again, 313, ZMPWiz::kLogicalName)->setText("Advies A");
    EXPECT_FALSE(NextEnabled(again));
}

// ---- transfer dialog --------------------------------------------------------------

TEST_F(ModuleWizardDialogs, TransferDialogFiltersItsRowsAndTransfersTheSelection)
{
    AddStock("KPN", MakeDate(2026, 11, 27), false);
    Add<ZStratModule>(Child(root, kStratContainerModule), "Basis");
    const fs::path folder = dataDir / "catalogue";
    // A folder of its own with a link to a single plugin, so the catalogue offers nothing but the
    // scripted strategy.
    fs::create_directories(folder);
    fs::create_symlink(fs::path(SY_TEST_PLUGIN_DIR) / "sy_test_scripted.sy", folder / "sy_test_scripted.sy");
    const ZStrategyCatalog catalogue(folder);
    // Schema, strategy and stock together make up the one entry that the dialog should list. The
    // strategy is set as a descriptor, the plugin's path followed by its parameters, and
    // DescriptorsToNames can only convert it once it is there.
    target->SetOrAddProperty(props::kSchema, "Basis", kChosen);
    target->SetOrAddProperty(props::kStrategy, (folder / "sy_test_scripted.sy").string() + "|A|", kChosen);
    doc->DescriptorsToNames(*target);
    Add<ZStockModule>(target, "KPN")->SetProperty(props::kStock, "KPN");

    ZModTot dialog(doc.get(), kModuleToTotals, &catalogue, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Module --> Totaal");
    CvsFlexGrid* grid = dialog.Grid();
    // The header counts as a row, so 2 means one entry, at row 1.
    ASSERT_EQ(grid->GetRows(), 2);
    EXPECT_EQ(grid->GetTextMatrix(1, 0), "Basis");
    EXPECT_EQ(grid->GetTextMatrix(1, 1), "Scripted (Script-A)");
    auto* transport = dialog.findChild<QPushButton*>("ctl_1311");
    EXPECT_FALSE(transport->isEnabled());
    grid->Select(1, 0);
    EXPECT_TRUE(transport->isEnabled());

    // The six classification filters have consecutive ids from kFirstFilter, 1580, to 1585. With
    // all of them off only the header is left, and the transfer button must go off along with the
    // row that was selected.
    for (unsigned id = 1580; id <= 1585; ++id)
        dialog.findChild<QCheckBox*>(QStringLiteral("ctl_%1").arg(id))->setChecked(false);
    EXPECT_EQ(grid->GetRows(), 1);
    EXPECT_FALSE(transport->isEnabled());
    // The first filter alone brings the entry back. Its row has to be selected again before the
    // button can be clicked.
    dialog.findChild<QCheckBox*>("ctl_1580")->setChecked(true);
    grid->Select(1, 0);
    transport->click();
    // Stops the test here if there is no message, because back() on an empty vector is undefined.
    ASSERT_FALSE(messages.texts().empty());
    EXPECT_EQ(messages.texts().back(), "Aantal TOT-bestanden getransporteerd: 1");
    EXPECT_TRUE(fs::exists(dataDir / "Script-A.tot"));

    // Depends on the transfer above: in this direction the entry is listed because its totals file
    // has just been written.
    ZModTot back(doc.get(), kTotalsToModule, &catalogue, nullptr);
    EXPECT_EQ(back.windowTitle(), "Totaal --> Module");
    EXPECT_EQ(back.Grid()->GetRows(), 2) << "the totals file exists now";
}

}  // namespace

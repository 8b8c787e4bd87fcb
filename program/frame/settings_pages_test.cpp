// The program's settings pages: what the program declares (recorded against
// a list written from the tables) and how the pages behave in the real
// settings component, offscreen.
#include "com_runtime.h"
#include "create_component.h"
#include "com_ptr.h"
#include "export_format.h"
#include "interfaces/settings.h"
#include "modal_test_helper.h"
#include "profile.h"
#include "program_resources.h"
#include "settings_pages.h"
#include "test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// A null pointer is written as an empty text, so the recorded lines do not tell the two apart.
// Quotes inside the text are not escaped.
std::string quoted(const char* text)
{
    return '"' + std::string(text ? text : "") + '"';
}

// Notes every declaration as one line, in the order made.
class RecordingSettings final : public ISettings {
public:
    // One entry per call. The position matters, since the list is compared with the golden file
    // index by index.
    std::vector<std::string> calls;

    // Offers no other interface, and clears the result as COM requires on failure.
    HRESULT QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The count is fixed because the recorder lives on the test's stack and must not delete itself
    // on Release.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }

    // Only recorded; no window opens and the call returns at once.
    HRESULT ShowDialog() override { return note("ShowDialog()"); }
    HRESULT SetSizes(int treeWidth, int pageWidth, int height) override
    {
        return note("SetSizes(" + std::to_string(treeWidth) + ", " + std::to_string(pageWidth) + ", " +
                    std::to_string(height) + ")");
    }
    HRESULT SetHelpFile(const char* path) override { return note("SetHelpFile(" + quoted(path) + ")"); }
    HRESULT SetRoot(const char* root) override { return note("SetRoot(" + quoted(root) + ")"); }
    HRESULT AddItem(const char* valuePath, const char* pagePath, int kind, int id, const char* tip,
                    int rowShare) override
    {
        // Written in the order of the parameters, for example AddItem("Locsize|P_naast",
        // "Position/size|Portfolio", 1, 421, "", 1): kind 1, id 421, no tip, row share 1. The
        // golden file depends on this exact spacing.
        return note("AddItem(" + quoted(valuePath) + ", " + quoted(pagePath) + ", " + std::to_string(kind) + ", " +
                    std::to_string(id) + ", " + quoted(tip) + ", " + std::to_string(rowShare) + ")");
    }
    HRESULT SetLabel(int id, const char* text) override { return note(call("SetLabel", id, quoted(text))); }
    HRESULT SetDefaultText(int id, const char* text) override
    {
        return note(call("SetDefaultText", id, quoted(text)));
    }
    HRESULT SetDefaultInt(int id, int value) override
    {
        return note(call("SetDefaultInt", id, std::to_string(value)));
    }
    HRESULT AddDependency(int id, int otherId, int value, int mode) override
    {
        return note(call("AddDependency", id,
                         std::to_string(otherId) + ", " + std::to_string(value) + ", " + std::to_string(mode)));
    }
    HRESULT SetItemLink(int id, const char* name, std::intptr_t window) override
    {
        // The handle is written as a decimal number, so the golden comparison needs a context with
        // a fixed value.
        return note(call("SetItemLink", id, quoted(name) + ", " + std::to_string(window)));
    }
    HRESULT SetItemOption(int id, const char* text, int value) override
    {
        return note(call("SetItemOption", id, quoted(text) + ", " + std::to_string(value)));
    }
    HRESULT SetItemString(int id, const char* name, const char* text) override
    {
        return note(call("SetItemString", id, quoted(name) + ", " + quoted(text)));
    }
    HRESULT SetHelpId(int id, int contextId) override
    {
        return note(call("SetHelpId", id, std::to_string(contextId)));
    }
    HRESULT AddDefaultButtonPage(const char* page) override
    {
        return note("AddDefaultButtonPage(" + quoted(page) + ")");
    }

private:
    // Common form of the calls that start with an item id; rest holds the remaining arguments,
    // already joined with commas.
    static std::string call(const char* name, int id, const std::string& rest)
    {
        return std::string(name) + "(" + std::to_string(id) + ", " + rest + ")";
    }
    // Every declaration succeeds, so the recorder shows the full series of calls without any error
    // path.
    HRESULT note(std::string line)
    {
        calls.push_back(std::move(line));
        return S_OK;
    }
};

// Fixed values, so that the recorded lines are the same on every machine. The recorder merely
// prints 4242; the tests with the real component replace it by an actual window. fontHeight keeps
// its default, which gives the unscaled sizes 225, 300 and 370.
SettingsContext testContext()
{
    return SettingsContext{.helpFile = "/opt/quorin/quorin.hlp",
                           .baseFolder = "/home/user",
                           .mainWindow = 4242,
                           .languageText = [](const char* key) { return std::string(key); }};
}

// A file that cannot be opened gives an empty list, which the caller has to check for. Each line
// counts as one declaration, blank lines included.
std::vector<std::string> goldenLines()
{
    std::ifstream file(quorin::testing::sourceDir() / "program/frame/testdata/settings_pages.golden");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

class SettingsPagesDeclared : public ::testing::Test {
protected:
    // LoadResString is not handed this object, so the chosen language works beyond it. That is why
    // Dutch is set before each test and put back after the one that switches to English.
    void SetUp() override { resources.UseDutch(); }
    void TearDown() override { resources.UseDutch(); }

    LanguageResources resources;
};

}  // namespace

TEST_F(SettingsPagesDeclared, EveryPageAndItemOfTheTablesInOrder)
{
    RecordingSettings recorded;
    DeclareSettingsPages(recorded, testContext());
    const std::vector<std::string> golden = goldenLines();
    // Without this check a missing golden file would skip the comparison loop and show up only as
    // a difference in count.
    ASSERT_FALSE(golden.empty());
    // Compares the part both lists have in common and stops at the first difference, because one
    // inserted call shifts everything after it.
    for (std::size_t i = 0; i < std::min(golden.size(), recorded.calls.size()); ++i)
        ASSERT_EQ(recorded.calls[i], golden[i]) << "declaration " << i + 1;
    // Catches calls missing or added at the end, which the loop does not reach.
    EXPECT_EQ(recorded.calls.size(), golden.size());
}

TEST_F(SettingsPagesDeclared, SizesGrowWithALargerFontAndTextsFollowTheLanguage)
{
    ASSERT_TRUE(resources.UseEnglish()) << resources.LastError();
    RecordingSettings recorded;
    SettingsContext context = testContext();
    // Twice the design height of 13, so each size doubles: 225, 300 and 370 become 450, 600 and
    // 740.
    context.fontHeight = 26;
    // Returns something other than the key, so the check on item 103 shows that the text came from
    // this function.
    context.languageText = [](const char*) { return std::string("Margin (English)"); };
    DeclareSettingsPages(recorded, context);
    // Looks for a whole line anywhere in the list; the order is the concern of the test above.
    const auto has = [&](const std::string& line) {
        return std::find(recorded.calls.begin(), recorded.calls.end(), line) != recorded.calls.end();
    };
    EXPECT_TRUE(has("SetSizes(450, 600, 740)"));
    EXPECT_TRUE(has("AddItem(\"General|Autoload\", \"General\", 1, 1, \"Load a price file at start-up\", 1)"));
    EXPECT_TRUE(has("AddItem(\"Locsize|P_naast\", \"Position/size|Portfolio\", 1, 421, \"\", 1)"));
    EXPECT_TRUE(has("SetItemOption(103, \"Margin (English)\", 7)"));
    EXPECT_TRUE(has("SetItemOption(1101, \"; (semicolon)\", 1)"));
    EXPECT_TRUE(has("AddDefaultButtonPage(\"Export\")"));
}

namespace {

// The real settings component, registered beside the test, on a fresh profile.
class SettingsPagesShown : public ::testing::Test {
protected:
    // The order matters: the profile is emptied before anything reads it, the library is
    // registered before the component is created, and the language is set before the texts are
    // loaded for the declarations. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        quorin::testing::freshSettings();
        std::string error;
        const std::string server = QCoreApplication::applicationDirPath().toStdString() + "/libPrefserv.so";
        ASSERT_EQ(RegisterServerLibrary(server, &error), S_OK) << error;
        // Together with the profile name this matches the end of kSettingsRoot, so the GetProfile
        // functions read the place where the dialog saves.
        SetRegistryKey("Vendrel");
        SetProfileName("Quorin");
        resources.UseDutch();
        ASSERT_EQ(CreateComponent(CLSID_Prefserv, IID_ISettings, object.put(), settings.putVoid()), S_OK);
        SettingsContext context = testContext();
        // The real component gets a real window in place of the made-up number in testContext().
        context.mainWindow = reinterpret_cast<std::intptr_t>(&mainWindow);
        DeclareSettingsPages(*settings.get(), context);
    }

    // Shows the dialog at page (a tree node's text); act runs on it and ends it.
    void show(const QString& page, const std::function<void(QWidget*)>& act)
    {
        // Must be arranged before ShowDialog, which holds up the test until the dialog ends. The
        // page has to be the exact text of an existing node, as found.back() needs at least one
        // match.
        whenModal([page, act](QWidget* dialog) {
            auto* tree = dialog->findChild<QTreeWidget*>("ctl_4001");
            const auto found = tree->findItems(page, Qt::MatchExactly | Qt::MatchRecursive);
            // The last match: a page of that name under Locatie/grootte.
            tree->setCurrentItem(found.back());
            settle();
            act(dialog);
            // A failed check ends the dialog too.
            if (dialog->isVisible())
                press(dialog, "ctl_2");
        });
        // Reached only after act, or the fallback press of ctl_2, has closed the dialog. Checks on
        // saved values therefore belong after show().
        EXPECT_EQ(settings->ShowDialog(), S_OK);
    }
    // Handling one event can post further ones, such as a layout after a change of visibility, so
    // several rounds are run before the state is examined.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // Finds an item's widget by its id from the table. It returns null when there is none, and
    // callers use the result unchecked.
    static QWidget* item(QWidget* dialog, int id)
    {
        return dialog->findChild<QWidget*>(QStringLiteral("item_%1").arg(id));
    }
    // Clicks a button by object name. In these tests ctl_1 ends the dialog and saves, while ctl_2
    // ends it after a failed check.
    static void press(QWidget* dialog, const char* control)
    {
        dialog->findChild<QPushButton*>(control)->click();
    }

    // Members are destroyed in reverse order, so the settings object goes before the window whose
    // address it was given.
    LanguageResources resources;
    QWidget mainWindow;
    ZComPtr<IUnknown> object;
    ZComPtr<ISettings> settings;
};

}  // namespace

TEST_F(SettingsPagesShown, AutoloadGovernsTheMethodAndTheFixedFile)
{
    show("Algemeen", [](QWidget* dialog) {
        const auto radios = item(dialog, 2)->findChildren<QRadioButton*>();
        // A failed ASSERT leaves only this lambda; show() then closes the dialog, so the test does
        // not hang.
        ASSERT_EQ(radios.size(), 3);
        // Item 1 starts at 0 while item 2 depends on it being 1 with kDisable: the buttons stay
        // visible but cannot be used.
        for (QRadioButton* radio : radios)
            EXPECT_FALSE(radio->isEnabled());
        EXPECT_TRUE(item(dialog, 5)->isHidden());

        // Fulfils the first of item 5's two dependencies. Item 2 is still 0 rather than 2, so the
        // file name stays hidden until the third button is clicked.
        item(dialog, 1)->findChild<QCheckBox*>()->click();
        settle();
        EXPECT_TRUE(radios[2]->isEnabled());
        EXPECT_TRUE(item(dialog, 5)->isHidden()) << "the last used file needs no name";
        radios[2]->click();
        settle();
        EXPECT_FALSE(item(dialog, 5)->isHidden());
        press(dialog, "ctl_1");
    });
    EXPECT_EQ(GetProfileInt("General", "Autoload", 0), 1);
    // The third button carries option value 2, and that value is what is stored.
    EXPECT_EQ(GetProfileInt("General", "State", 0), 2);
}

TEST_F(SettingsPagesShown, SideBySideSwapsThePaneFieldsOfOneValue)
{
    // The name occurs twice in the tree. show() takes the last match, the page that holds items
    // 420 to 425.
    show("Portefeuille", [](QWidget* dialog) {
        EXPECT_FALSE(item(dialog, 422)->isHidden());
        EXPECT_FALSE(item(dialog, 423)->isHidden());
        EXPECT_TRUE(item(dialog, 424)->isHidden());
        EXPECT_TRUE(item(dialog, 425)->isHidden());

        // Changes item 421 from 0 to 1, which turns both pairs of dependencies around at once.
        item(dialog, 421)->findChild<QCheckBox*>()->click();
        settle();
        EXPECT_TRUE(item(dialog, 422)->isHidden());
        EXPECT_TRUE(item(dialog, 423)->isHidden());
        EXPECT_FALSE(item(dialog, 424)->isHidden());
        EXPECT_FALSE(item(dialog, 425)->isHidden());
        // Item 424 edits the same value as 422 and starts from the same default of 150.
        auto* width = item(dialog, 424)->findChild<QLineEdit*>();
        EXPECT_EQ(width->text(), "150");
        width->setText("240");
        press(dialog, "ctl_1");
    });
    EXPECT_EQ(GetProfileInt("Locsize", "P_naast", 0), 1);
    // The hidden field 422 was never edited, so a result of 150 would mean that it had overwritten
    // the 240 typed into 424.
    EXPECT_EQ(GetProfileInt("Locsize", "P_huidigvak", 0), 240) << "the shown field of the pair is saved";
}

TEST_F(SettingsPagesShown, StandaardOnExportPutsBackWhatTheExportReadsWithoutSettings)
{
    show("Export", [](QWidget* dialog) {
        const auto system = item(dialog, 1100)->findChildren<QRadioButton*>();
        ASSERT_EQ(system.size(), 2);
        auto* separator = item(dialog, 1101)->findChild<QComboBox*>("ctl_4011");
        auto* decimal = item(dialog, 1102)->findChild<QComboBox*>("ctl_4011");
        auto* extension = item(dialog, 1103)->findChild<QComboBox*>("ctl_4011");
        // The three fields are first moved away from their defaults, so that the button has
        // something to restore.
        separator->setEditText("; (puntkomma)");
        decimal->setEditText(", (komma)");
        extension->setEditText("CSV");
        // Sets item 1100 to 1. The separator depends on it being 0 with kDisable, so it is greyed
        // out but keeps its place.
        system[1]->click();
        settle();
        EXPECT_FALSE(separator->isEnabled());

        // The page's default button, present because item 1100 sets defaultButton.
        press(dialog, "ctl_4033");
        settle();
        EXPECT_TRUE(system[0]->isChecked()) << "Specificeer karakters";
        // Putting item 1100 back to 0 must also re-evaluate the dependency, not just restore the
        // values.
        EXPECT_TRUE(separator->isEnabled());
        EXPECT_EQ(separator->currentText(), ",");
        EXPECT_EQ(decimal->currentText(), ".");
        EXPECT_EQ(extension->currentText(), "");
        press(dialog, "ctl_1");
    });
    // Created only after the dialog has closed, so that it is compared with what OK saved.
    const ZExportFormat saved;
    EXPECT_EQ(saved.fieldSeparator, ',');
    EXPECT_EQ(saved.decimalChar, '.');
    EXPECT_EQ(saved.extension, "");
    EXPECT_EQ(saved.system, 0);
}

// Opening the dialog on a fresh profile and pressing OK writes every value;
// the program must go on as before, so each default is the one it reads.
TEST_F(SettingsPagesShown, OkOnAFreshProfileChangesNothingTheProgramReads)
{
    struct Read {
        const char* section;
        const char* entry;
        int missing;  // what the program reads without a value
    };
    // The missing column repeats the defaults of the table as the program's own reads have them; a
    // changed default has to be changed in both places. Text defaults are compared as whole
    // numbers here, such as "500.0" with 500.
    const Read reads[] = {
        {"General", "Autoload", 0},   {"General", "State", 0},       {"General", "MruCount", 4},
        {"General", "StatBar", -1},   {"Settings", "SuppressIntro", 0}, {"Depot", "Viewtype", 0},
        {"Depot", "Gainshow", 1},     {"Depot", "ShowTrans", 0},     {"Depot", "DivCorr", 0},
        {"Data", "QDRbackup", 1},     {"Data", "PFDbackup", 1},      {"ShowVal", "Count", 100},
        {"ShowVal", "Period", 3},     {"ShowVal", "Count2", 1},      {"ShowVal", "Period2", 0},
        {"ShowVal", "Candle", 0},     {"ShowVal", "UseOptionPrevValue", 0}, {"LocSize", "K_tekstvak", 125},
        {"LocSize", "P_huidigvak", 150}, {"LocSize", "P_histvak", 150}, {"LocSize", "P_naast", 0},
        {"LocSize", "M_type", 3},     {"LocSize", "K_type", 3},      {"AutoInput", "Current", 1},
        {"AutoInput", "Previous", 2}, {"AutoInput", "What", 1},      {"AutoInput", "Teletekst", 1},
        {"AutoInput", "Workdate", 0}, {"AutoInput", "All", 0},       {"AutoInput", "Selected", 0},
        {"Strategy", "Evaluation", 0}, {"Strategy", "AmountStart", 2500}, {"Strategy", "Days", 100},
        {"Strategy", "Consistency", 1}, {"Strategy", "TRANSMAX", 500}, {"Graph", "Hor", 0},
        {"Graph", "Ver", 0},          {"Graph", "ShowMouse", 0},     {"Graph", "ShowTooltip", 0},
        {"Graph", "Color", 14215660}, {"Margin", "Min", 0},          {"Margin", "Extra", 0},
        {"Margin", "Long", 1},        {"Margin", "Straddle", 1},     {"Margin", "Block", 1},
        {"Export", "System", 0},
    };
    // Nothing is edited, so whatever is saved comes from the declared defaults.
    show("Algemeen", [](QWidget* dialog) { press(dialog, "ctl_1"); });
    // The loop below uses the expected value as its fallback and would also pass on an empty
    // profile. The fallback of -99 here shows that OK really wrote something.
    ASSERT_EQ(GetProfileInt("General", "MruCount", -99), 4) << "the values were written";
    for (const Read& read : reads)
        EXPECT_EQ(GetProfileInt(read.section, read.entry, read.missing), read.missing) << read.section << "\\" << read.entry;
    // Texts are read separately, since GetProfileInt could not tell an empty text from a missing
    // one.
    for (const char* entry : {"StartStock", "Filename"})
        EXPECT_EQ(GetProfileString("General", entry, ""), "") << entry;
    EXPECT_EQ(GetProfileString("Graph", "Font", ""), "");
    // The export settings are checked through the class that uses them, with the same expected
    // values as after the default button.
    const ZExportFormat format;
    EXPECT_EQ(format.fieldSeparator, ',');
    EXPECT_EQ(format.decimalChar, '.');
    EXPECT_EQ(format.extension, "");
}

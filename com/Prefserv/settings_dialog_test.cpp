// The settings dialog driven offscreen without its modal loop: the page tree,
// the page layout, tips, dependencies and the keyboard chain between editors.
#include "co_settings.h"
#include "dlg_settings.h"
#include "editors_simple.h"
#include "item_events.h"
#include "message_box.h"
#include "test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

// Sits in the global namespace because GoogleTest looks for PrintTo beside the type, and QString
// lives there. With it, a failed comparison prints the quoted text.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace prefserv;

namespace {

// Gives each test its own CoSettings object. A test declares its items through settings first and
// calls open() when they are complete. The dialog is shown without a modal loop, so the test body
// keeps control and must call settle() before it looks at results that arrive through the event
// queue.
class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_object = new CoSettings(nullptr, &m_module);
        // This reference keeps the object alive through the test; the Release in TearDown gives it
        // back.
        m_object->AddRef();
        m_object->Init();
        settings = m_object->Settings();
        // ZItem::OpenKey opens a key only for a path that starts with HKCU, so the root has to
        // begin with it.
        settings->SetRoot("HKCU|Software|Vendrel|DialogTest");
        settings->SetSizes(225, 300, 370);
    }
    void TearDown() override
    {
        // The dialog was built on m_object, so it has to be gone before that reference is
        // released.
        dialog.reset();
        m_object->Release();
    }

    void open()
    {
        dialog = std::make_unique<ZDlgSettings>(m_object, nullptr);
        dialog->show();
        // QApplication::focusWidget() reports a widget of the active window, so the focus tests
        // need the dialog activated explicitly.
        QApplication::setActiveWindow(dialog.get());
        settle();
    }
    static void settle()
    {
        // One pass is not enough, because handling a posted item message can post the next one.
        // The short waits also give timers a chance to run.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(2);
        }
    }
    // Finds an editor by the object name that ZItem::CreateEditor gives it. Null means that the
    // item has no open editor in the dialog, which the tests use to tell which page is showing.
    ZItemEditor* editor(int id) const { return dialog->findChild<ZItemEditor*>(QStringLiteral("item_%1").arg(id)); }
    // The id goes into the value name as well (id 3 gives General|C3), so that checks in one test
    // do not share a stored value.
    void addCheck(int id, const char* page, const char* tip = "")
    {
        settings->AddItem(("General|C" + std::to_string(id)).c_str(), page, ZItemKindCheck, id, tip, 1);
        settings->SetLabel(id, ("Check " + std::to_string(id)).c_str());
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    // Sends the key to whichever widget has the focus now, so successive calls walk the chain. Qt
    // reports Shift+Tab as Key_Backtab with the Shift modifier, hence the pair for going back.
    void tab(bool back = false)
    {
        QTest::keyClick(focused(), back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        settle();
    }

    ISettings* settings = nullptr;
    std::unique_ptr<ZDlgSettings> dialog;

private:
    ZComModule m_module;

protected:
    CoSettings* m_object = nullptr;
};

// The sizes the program passes are the Windows program's; page names and
// editors whose texts are longer widen the tree and the page instead of being cut.
TEST_F(SettingsDialogTest, LongPageNamesAndWindowTypesShowWhole)
{
    settings->AddItem("General|Place", "Locatie/grootte|Strategie: Overzicht alle fondsen met een lange naam",
                      ZItemKindLocsize, 1, "", 1);
    open();
    QTreeWidget* tree = dialog->tree();
    // The '|' in the page path makes two levels, so the long name is the first child of the node
    // Locatie/grootte.
    QTreeWidgetItem* page = tree->topLevelItem(0)->child(0);
    EXPECT_LE(tree->visualItemRect(page).right(), tree->viewport()->width()) << "the name is not elided";
    tree->setCurrentItem(page);
    settle();
    ASSERT_NE(editor(1), nullptr);
    // The size hint is the width a button needs for its whole text. The second check catches a
    // button that is wide enough but runs past the edge of the editor.
    for (auto* type : editor(1)->findChildren<QRadioButton*>()) {
        EXPECT_GE(type->width(), type->sizeHint().width()) << type->text().toStdString();
        EXPECT_LE(type->geometry().right(), editor(1)->width()) << type->text().toStdString();
    }
}

// The six items give three top nodes. Item 5 names the page B, which already exists below A and is
// used there instead of getting a node of its own, and the empty page path of item 6 adds no node.
TEST_F(SettingsDialogTest, TheTreeFollowsThePagePathsInIdOrder)
{
    addCheck(1, "Algemeen");
    addCheck(2, "Locatie/grootte|Hoofdscherm");
    addCheck(3, "Locatie/grootte|Koersen");
    addCheck(4, "A|B");
    addCheck(5, "B");
    addCheck(6, "");
    open();
    QTreeWidget* tree = dialog->tree();
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Algemeen");
    QTreeWidgetItem* place = tree->topLevelItem(1);
    EXPECT_EQ(place->text(0), "Locatie/grootte");
    ASSERT_EQ(place->childCount(), 2);
    EXPECT_EQ(place->child(0)->text(0), "Hoofdscherm");
    EXPECT_EQ(place->child(1)->text(0), "Koersen");
    ASSERT_EQ(tree->topLevelItem(2)->childCount(), 1) << "a level found deeper down is taken from there";
    EXPECT_NE(editor(1), nullptr) << "the first page shows";

    tree->setCurrentItem(place);
    settle();
    EXPECT_NE(editor(1), nullptr) << "a node without items of its own keeps the page";
    tree->setCurrentItem(tree->topLevelItem(2)->child(0));
    settle();
    // Choosing another page closes the editors of the previous one, so the lookup of item 1 now
    // finds nothing.
    EXPECT_EQ(editor(1), nullptr);
    EXPECT_NE(editor(4), nullptr);
    EXPECT_NE(editor(5), nullptr) << "B below A holds both items";
    EXPECT_EQ(dialog->infoTip(place), "Hoofdscherm\nKoersen") << "a grouping node's tip lists its pages";
}

// Checks are 20 pixels high and start at 5, so the four stand at 5, 25, 45 and 65, and the pane
// follows at 5 + 4 * 20 = 85. The page tip joins the tips of items 1 and 3 and has no blank lines
// for the two items without one.
TEST_F(SettingsDialogTest, ChecksStackAndTheDefaultPaneFollowsThem)
{
    for (int id = 1; id <= 4; ++id)
        addCheck(id, "Algemeen", id == 1 ? "A" : id == 3 ? "B" : "");
    settings->AddDefaultButtonPage("Algemeen");
    open();
    for (int id = 1; id <= 4; ++id) {
        EXPECT_EQ(editor(id)->y(), 5 + 20 * (id - 1));
        EXPECT_EQ(editor(id)->x(), dialog->pageLeft());
    }
    ASSERT_NE(dialog->defaultPane(), nullptr);
    EXPECT_EQ(dialog->defaultPane()->pos(), QPoint(dialog->pageLeft(), 85));
    EXPECT_EQ(dialog->infoTip(dialog->tree()->topLevelItem(0)), "A\nB");
}

TEST_F(SettingsDialogTest, NeighbouringEditFieldsLineUp)
{
    for (int id = 1; id <= 4; ++id) {
        settings->AddItem(("General|E" + std::to_string(id)).c_str(), "Algemeen", ZItemKindEdit, id, "", 1);
        settings->SetLabel(id, "x");
    }
    open();
    // The cast relies on every item of this test being of the edit kind.
    auto edit = [this](int id) { return static_cast<ZDlgEdit*>(editor(id)); };
    struct Case {
        int first, second, expectFirst, expectSecond;
    } cases[] = {{80, 120, 120, 120}, {120, 80, 120, 120}, {80, 140, 80, 140}};
    // Widths 80 and 120 differ by 40 and both become 120, whichever comes first; 80 and 140 differ
    // by 60 and stay as they are. Items 3 and 4 at 400 are too far off to join the first two. All
    // four widths are set again in each round because AlignLabels changes them.
    for (const Case& c : cases) {
        edit(1)->SetLabelWidth(c.first);
        edit(2)->SetLabelWidth(c.second);
        edit(3)->SetLabelWidth(400);
        edit(4)->SetLabelWidth(400);
        dialog->AlignLabels();
        EXPECT_EQ(edit(1)->GetLabelWidth(), c.expectFirst) << c.first << "/" << c.second;
        EXPECT_EQ(edit(2)->GetLabelWidth(), c.expectSecond) << c.first << "/" << c.second;
    }
}

TEST_F(SettingsDialogTest, DependenciesHideOrDisableAndAMinusOneMasterPasses)
{
    addCheck(1, "Algemeen");
    // The master starts at 0 while items 2 and 3 ask for 1, so both conditions are unmet when the
    // page opens. Item 2 has mode 1 and is disabled, item 3 has mode 0 and is hidden.
    settings->SetDefaultInt(1, 0);
    addCheck(2, "Algemeen");
    addCheck(3, "Algemeen");
    settings->AddItem("General|Master", "Algemeen", ZItemKindEdit, 4, "", 1);
    settings->SetDefaultInt(4, -1);
    addCheck(5, "Algemeen");
    settings->AddDependency(2, 1, 1, 1);
    settings->AddDependency(3, 1, 1, 0);
    // Item 5 asks for 7 and the master holds -1. The values differ, yet
    // ZItem::EvaluateDependencies passes over a master with a negative value, so the editor stays
    // in view.
    settings->AddDependency(5, 4, 7, 0);
    open();
    EXPECT_FALSE(editor(2)->isEnabled());
    EXPECT_FALSE(editor(2)->findChild<QCheckBox*>()->isEnabled());
    EXPECT_TRUE(editor(3)->isHidden());
    EXPECT_FALSE(editor(5)->isHidden()) << "a master holding -1 satisfies every condition";

    // The click turns the master from 0 to 1, which must reach the dependent editors while the
    // page stays open.
    editor(1)->findChild<QCheckBox*>()->click();
    settle();
    EXPECT_TRUE(editor(2)->isEnabled());
    EXPECT_FALSE(editor(3)->isHidden());
}

// The first page has a check, a caption and an edit field but no default pane; the second has a
// check, two radio buttons and the pane. Together they cover the round in both directions, with
// and without the pane as its last stop.
TEST_F(SettingsDialogTest, TabRunsThroughTheEditorsAndThePane)
{
    addCheck(1, "Algemeen");
    settings->AddItem("General|Text", "Algemeen", ZItemKindText, 2, "", 1);
    settings->AddItem("General|Edit", "Algemeen", ZItemKindEdit, 3, "", 1);
    addCheck(4, "Met");
    settings->AddItem("General|Radio", "Met", ZItemKindRadio, 5, "", 1);
    settings->SetItemOption(5, "Boven", 1);
    settings->SetItemOption(5, "Onder", -1);
    settings->AddDefaultButtonPage("Met");
    open();

    auto* check = editor(1)->findChild<QCheckBox*>();
    auto* edit = editor(3)->findChild<QLineEdit*>();
    EXPECT_EQ(focused(), check) << "the page opens on its first editor";
    tab();
    EXPECT_EQ(focused(), edit) << "the caption passes the focus on";
    tab();
    EXPECT_EQ(focused(), check) << "without a pane the round starts again";
    tab(true);
    EXPECT_EQ(focused(), edit);

    dialog->tree()->setCurrentItem(dialog->tree()->topLevelItem(1));
    settle();
    EXPECT_EQ(focused(), editor(4)->findChild<QCheckBox*>());
    tab();
    // The radio buttons are named from ctl_5800 on in the order in which the options were
    // declared, and each is a Tab stop of its own.
    EXPECT_EQ(focused(), editor(5)->findChild<QWidget*>("ctl_5800"));
    tab();
    EXPECT_EQ(focused(), editor(5)->findChild<QWidget*>("ctl_5801"));
    tab();
    auto* pane = dialog->defaultPane()->findChild<QPushButton*>("ctl_4033");
    EXPECT_EQ(focused(), pane);
    EXPECT_TRUE(pane->isDefault()) << "a focused push button is drawn as default";
    tab();
    EXPECT_EQ(focused(), editor(4)->findChild<QCheckBox*>()) << "from the pane to the first editor";
    EXPECT_FALSE(pane->isDefault());
    tab(true);
    EXPECT_EQ(focused(), pane);
    tab(true);
    EXPECT_EQ(focused(), editor(5)->findChild<QWidget*>("ctl_5801"));
}

// Enter in an editor means OK and Escape Cancel, also after a button of the
// page has had the focus (and with it the default look) for a while.
TEST_F(SettingsDialogTest, EnterAndEscapeInAnEditorEndTheDialog)
{
    settings->AddItem("General|Edit", "Algemeen", ZItemKindEdit, 3, "", 1);
    settings->AddDefaultButtonPage("Algemeen");
    for (const auto& [key, result] : {std::pair{Qt::Key_Return, QDialog::Accepted}, std::pair{Qt::Key_Escape, QDialog::Rejected}}) {
        dialog.reset();  // a closing dialog lets go of the editors first
        open();
        auto* edit = editor(3)->findChild<QLineEdit*>();
        auto* ok = dialog->findChild<QPushButton*>("ctl_1");
        ASSERT_TRUE(edit && ok);
        // Focus on the pane button moves the default look away from OK. Returning to the edit
        // field has to bring it back, or Enter would press the wrong button.
        dialog->defaultPane()->findChild<QPushButton*>("ctl_4033")->setFocus();
        settle();
        edit->setFocus();
        settle();
        EXPECT_TRUE(ok->isDefault());
        QTest::keyClick(edit, key);
        settle();
        EXPECT_FALSE(dialog->isVisible()) << key;
        // Closing only hides the dialog, since the fixture still owns it, so its result can be
        // read afterwards.
        EXPECT_EQ(dialog->result(), result) << key;
    }
}

// Counts the focus requests that the editors pass back to the dialog.
class PassCounter : public QObject {
public:
    int passes = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 for a WM_ITEMNEXT and 0 for any other event.
        passes += ZItemEvent::messageOf(event) == WM_ITEMNEXT;
        // False lets the event go on to the dialog, so counting does not change what is measured.
        return false;
    }
};

// No editor on the second page can take the focus: items 2 and 3 are hidden because their master
// holds 0 instead of 1, and item 4 is a caption. The search for a next editor must stop and leave
// the focus in the tree.
TEST_F(SettingsDialogTest, APageOfSkippedEditorsEndsItsFocusRound)
{
    addCheck(1, "Eerst");
    settings->SetDefaultInt(1, 0);
    addCheck(2, "Verborgen");
    addCheck(3, "Verborgen");
    settings->AddItem("General|Caption", "Verborgen", ZItemKindText, 4, "", 1);
    settings->AddDependency(2, 1, 1, 0);
    settings->AddDependency(3, 1, 1, 0);
    open();
    PassCounter counter;
    // Installed after open(), so the focus requests of the first page are not counted.
    dialog->installEventFilter(&counter);
    dialog->tree()->setCurrentItem(dialog->tree()->topLevelItem(1));
    // Twenty rounds of five passes give an endless search ample time to exceed the limit of 4.
    for (int i = 0; i < 20; ++i)
        settle();
    EXPECT_LE(counter.passes, 4) << "one round, not forever";
    EXPECT_EQ(focused(), dialog->tree());
    // The counter is a local variable and the dialog outlives it, so the filter comes off here.
    dialog->removeEventFilter(&counter);
}

// The radio item holds 5 with options 1, -1 and 0, and the drop item holds 9 with options 0 to 6.
// GetText must still return 5 and 9, because ZItem::CloseEditor takes that text as the item's
// value and merely viewing the page would otherwise change the setting.
TEST_F(SettingsDialogTest, UntouchedChoicesKeepAValueThatMatchesNoOption)
{
    settings->AddItem("General|Radio", "Algemeen", ZItemKindRadio, 1, "", 1);
    for (auto [text, value] : {std::pair{"Boven", 1}, {"Onder", -1}, {"Geen", 0}})
        settings->SetItemOption(1, text, value);
    settings->SetDefaultInt(1, 5);
    settings->AddItem("General|Drop", "Algemeen", ZItemKindDrop, 2, "", 1);
    for (int value = 0; value <= 6; ++value)
        settings->SetItemOption(2, ("Optie " + std::to_string(value)).c_str(), value);
    settings->SetDefaultInt(2, 9);
    open();
    EXPECT_EQ(editor(1)->GetText(), "5");
    EXPECT_EQ(editor(2)->GetText(), "9");
    editor(1)->SetText("-1");
    // Option -1 was declared second, so its button is ctl_5801.
    EXPECT_TRUE(editor(1)->findChild<QWidget*>("ctl_5801")->property("checked").toBool());
    EXPECT_EQ(editor(1)->GetText(), "-1");
}

// A plain QDialog::exec() returns as soon as its dialog is hidden. Here the dialog hides, waits 20
// ms, sets stillRunning, shows itself again and presses OK; a loop that ended on hiding would
// return before the flag is set.
TEST_F(SettingsDialogTest, TheDialogRunsOnWhileItStepsAside)
{
    addCheck(1, "Algemeen");
    dialog = std::make_unique<ZDlgSettings>(m_object, nullptr);
    // Becomes null when the dialog is destroyed, so a timer that fires late finds nothing to do.
    QPointer<ZDlgSettings> running = dialog.get();
    bool stillRunning = false;
    QTimer::singleShot(10, [running, &stillRunning] {
        if (!running)
            return;
        running->hide();
        QTimer::singleShot(20, [running, &stillRunning] {
            if (!running)
                return;
            stillRunning = true;
            running->show();
            running->findChild<QPushButton*>("ctl_1")->click();
        });
    });
    EXPECT_EQ(dialog->DoModal(), QDialog::Accepted);
    EXPECT_TRUE(stillRunning);
}

// Covers two buttons: ctl_4028 in the font editor restores that one item, while ctl_4033 in the
// pane works on the whole page. Item 3 is declared without a default, so its text has to survive
// the second one.
TEST_F(SettingsDialogTest, StandaardShowsTheDefaultsWithoutSavingThem)
{
    settings->AddItem("General|Lines", "Algemeen", ZItemKindEdit, 1, "", 1);
    settings->SetDefaultText(1, "250");
    settings->AddItem("General|Font", "Algemeen", ZItemKindFont, 2, "", 1);
    settings->SetDefaultText(2, "Courier New,10,400,1,49,0");
    settings->AddItem("General|Name", "Algemeen", ZItemKindEdit, 3, "", 1);
    settings->AddDefaultButtonPage("Algemeen");
    open();
    editor(1)->SetText("100");
    editor(2)->SetText("Arial,8,700,1,34,0");
    editor(3)->SetText("eigen");

    editor(2)->findChild<QPushButton*>("ctl_4028")->click();
    EXPECT_EQ(editor(2)->GetText(), "Courier New,10,400,1,49,0") << "an editor's own Standaard";
    EXPECT_EQ(editor(1)->GetText(), "100");

    dialog->defaultPane()->findChild<QPushButton*>("ctl_4033")->click();
    settle();
    EXPECT_EQ(editor(1)->GetText(), "250");
    EXPECT_EQ(editor(3)->GetText(), "eigen") << "an item without a default keeps its text";
}

TEST_F(SettingsDialogTest, ASaveThatCannotBeWrittenIsReported)
{
    addCheck(1, "Algemeen");
    open();
    const std::string previous = std::getenv("XDG_CONFIG_HOME");
    const auto dir = quorin::testing::makeTempDir("unwritable");
    // A plain file stands where the configuration folder is expected, so no folder can be made
    // below it, whatever rights the test runs with.
    const auto notAFolder = dir / "file-not-folder";
    std::fclose(std::fopen(notAFolder.c_str(), "w"));
    setenv("XDG_CONFIG_HOME", notAFolder.c_str(), 1);
    MessageCapture capture;
    dialog->OnApply();
    // Put back before the assertions, because a failing ASSERT_EQ leaves the function at once and
    // later tests would inherit the unusable path.
    setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    ASSERT_EQ(capture.texts().size(), 1u);
    EXPECT_NE(capture.texts()[0].find("niet worden bewaard in " + (notAFolder / "Vendrel").string()),
              std::string::npos);
}

} // namespace

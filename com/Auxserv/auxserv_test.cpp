// The shared dialogs component as its callers see it: registered, created
// through CreateComponent and driven through its interfaces.
#include "com_application.h"
#include "com_runtime.h"
#include "com_test_objects.h"
#include "create_component.h"
#include "interfaces/auxserv.h"
#include "interfaces/language.h"
#include "message_box.h"
#include "modal_test_helper.h"
#include "qt_test_print.h"
#include "registry.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The language CreateComponent hands to the components a test creates.
class TestApplication final : public ZComApplication {
public:
    int language = kLanguageDutch;
    int ComponentLanguage() const override { return language; }
};

// Keeps raw pointers rather than smart ones so that a test can release them early and set them to
// null, which the destructor respects.
template <typename Interface>
struct Created {
    IUnknown* object = nullptr;
    Interface* iface = nullptr;

    Created(const CLSID& clsid, const IID& iid)
    {
        // EXPECT_EQ rather than ASSERT_EQ, because a fatal assertion returns from its function and
        // can't be used in a constructor.
        EXPECT_EQ(CreateComponent(clsid, iid, &object, reinterpret_cast<void**>(&iface)), S_OK);
    }
    ~Created()
    {
        if (iface)
            iface->Release();
        if (object)
            object->Release();
    }
    Interface* operator->() const { return iface; }
};

class AuxservTest : public ::testing::Test {
protected:
    // Runs once for the suite: the tests share one registration of the built library.
    static void SetUpTestSuite()
    {
        std::string error;
        ASSERT_EQ(RegisterServerLibrary(builtFile("libAuxserv.so").toStdString(), &error), S_OK) << error;
    }
    void TearDown() override { app.language = kLanguageDutch; }

    // A fixture member, so it exists before the test body creates components and outlives the
    // body's locals.
    TestApplication app;
};

// A hidden window counts as none, so null means that the user sees no progress.
QWidget* progressWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "progressWindow" && window->isVisible())
            return window;
    return nullptr;
}

// The pane of level 1 is named ctl_1, of level 2 ctl_2. Only direct children of the window are
// searched, so that a control deeper down with the same id can't pass for a pane.
QWidget* pane(int level)
{
    QWidget* window = progressWindow();
    return window ? window->findChild<QWidget*>(QStringLiteral("ctl_%1").arg(level), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// Needs a pane at that level, because it doesn't check for null; tests assert the pane first where
// it may be absent.
QString count(int level)
{
    return pane(level)->findChild<QLabel*>("ctl_253")->text();
}

// Both the type and the name must match. A control of another type gives null, so labels and lists
// have to name their type.
template <typename T = QPushButton>
T* control(QWidget* dialog, int id)
{
    return dialog->findChild<T*>(QStringLiteral("ctl_%1").arg(id));
}

// Presses the button with that control id on the next modal dialog.
void pressOnNextDialog(int id, std::function<void(QWidget*)> before = {})
{
    // Must be set up before the call that opens the dialog, since that call blocks until the
    // dialog ends. The lambda copies id and before, because it runs after this function has
    // returned.
    whenModal([id, before](QWidget* dialog) {
        if (before)
            before(dialog);
        control(dialog, id)->click();
    });
}

TEST_F(AuxservTest, TwoNestedLevelsShowTwoPanes)
{
    Created<IProgress> outer(CLSID_ComProgress, IID_IProgress);
    int stop = -1;
    outer->OpenLevel();
    outer->SetText("Koersen laden");
    // A step of 0 out of 0 is shown as 1/1 (100%), so a caller without a known total needs no
    // special case.
    outer->Step(0, 0, &stop);
    EXPECT_EQ(stop, 0);
    ASSERT_NE(pane(1), nullptr);
    EXPECT_EQ(count(1), "1/1 (100%)");
    EXPECT_EQ(pane(2), nullptr);

    // A second reference to the same object, not a second object: the levels belong to the object,
    // so opening one through it adds pane 2 to the window that is already there.
    IProgress* inner = nullptr;
    ASSERT_EQ(outer->QueryInterface(IID_IProgress, reinterpret_cast<void**>(&inner)), S_OK);
    inner->OpenLevel();
    inner->SetText("Optimaliseren");
    inner->Step(3, 4, &stop);
    ASSERT_NE(pane(2), nullptr);
    EXPECT_EQ(count(2), "3/4 (75%)");
    // A step goes to the innermost level and leaves the outer count as it was.
    EXPECT_EQ(count(1), "1/1 (100%)");
    EXPECT_EQ(pane(2)->findChild<QLabel*>("ctl_254")->text(), "Optimaliseren");

    inner->CloseLevel();
    inner->Release();
    ASSERT_NE(pane(2), nullptr);
    EXPECT_EQ(count(2), "") << "an ended level leaves its pane empty";
    outer->CloseLevel();
    EXPECT_EQ(progressWindow(), nullptr) << "the last level closes the window";
}

TEST_F(AuxservTest, StopIsReportedAtTheNextStepAndStaysSet)
{
    Created<IProgress> progress(CLSID_ComProgress, IID_IProgress);
    int stop = -1;
    progress->OpenLevel();
    progress->Step(1, 10, &stop);
    EXPECT_EQ(stop, 0);
    // The click itself reports nothing to the caller; the next Step call brings it.
    control(pane(1), 258)->click();
    progress->Step(2, 10, &stop);
    EXPECT_EQ(stop, 1);
    progress->OpenLevel();
    progress->Step(1, 5, &stop);
    EXPECT_EQ(stop, 1) << "every level hears it";
    // Closes level 2, so the next step counts for level 1 again and must still report the stop.
    progress->CloseLevel();
    progress->Step(3, 10, &stop);
    EXPECT_EQ(stop, 1);

    // Closes the last level and with it the window, and this is what ends the stop; closing an
    // inner level doesn't.
    progress->CloseLevel();
    ASSERT_EQ(progress->OpenLevel(), S_OK);
    progress->Step(1, 10, &stop);
    EXPECT_EQ(stop, 0) << "a new window starts without the stop";
}

// References keep the object alive and nothing more: only the level calls
// open and close panes, and letting the object go closes its window.
TEST_F(AuxservTest, LevelsAreOpenedByTheirOwnCallNotByReferences)
{
    Created<IProgress> progress(CLSID_ComProgress, IID_IProgress);
    int stop = -1;
    // Without an open level the step fails but still writes stop: it goes from -1 to 0, so a
    // caller that looks only at stop doesn't break off.
    EXPECT_EQ(progress->Step(1, 2, &stop), E_UNEXPECTED);
    EXPECT_EQ(stop, 0);
    EXPECT_EQ(progress->SetText("Geen niveau"), E_UNEXPECTED);
    EXPECT_EQ(progressWindow(), nullptr);
    // S_FALSE is a success code, so one CloseLevel too many does not count as a failure under
    // FAILED.
    EXPECT_EQ(progress->CloseLevel(), S_FALSE);

    ASSERT_EQ(progress->OpenLevel(), S_OK);
    {
        // Released at the end of this block, which shows that dropping a reference doesn't close
        // the level.
        ZComPtr<IProgress> extra;
        ASSERT_EQ(progress.iface->QueryInterface(IID_IProgress, extra.putVoid()), S_OK);
        extra->Step(1, 2, &stop);
    }
    ASSERT_NE(pane(1), nullptr) << "a released reference leaves the level open";
    EXPECT_EQ(pane(2), nullptr) << "a reference opens no level";
    EXPECT_EQ(count(1), "1/2 (50%)");

    // Both references have to go before the object can. Setting them to null keeps the destructor
    // of Created from releasing them again.
    progress.iface->Release();
    progress.iface = nullptr;
    progress.object->Release();
    progress.object = nullptr;
    EXPECT_EQ(progressWindow(), nullptr) << "the object goes with its window";
}

TEST_F(AuxservTest, SelectionCancelGivesAllZeroAndOkTheChosenItems)
{
    Created<IAuxUi> ui(CLSID_AuxservUi, IID_IAuxUi);
    const std::vector<std::string> items{"Shell", "ABN Amro", "KPN"};
    // Starts at 7, so that an entry the component fails to write shows up, on cancel as well.
    int selected[3] = {7, 7, 7};
    // Selects an item and then cancels; the choice must not show in the result.
    pressOnNextDialog(2, [](QWidget* dialog) {
        control<QListWidget>(dialog, 295)->item(0)->setSelected(true);
    });
    ui->SelectStrings(&items, "Kies", 2, "", 0, selected);
    EXPECT_EQ(std::vector<int>(selected, selected + 3), (std::vector<int>{0, 0, 0}));

    pressOnNextDialog(1, [](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Kies");
        auto* list = control<QListWidget>(dialog, 295);
        EXPECT_EQ(list->item(0)->text(), "ABN Amro") << "style 2 sorts";
        list->findItems("KPN", Qt::MatchExactly).first()->setSelected(true);
    });
    ui->SelectStrings(&items, "Kies", 2, "", 0, selected);
    // The result follows the caller's order, not the sorted list: KPN is the second row on screen,
    // after ABN Amro, but the third item passed in, so entry 2 is set.
    EXPECT_EQ(std::vector<int>(selected, selected + 3), (std::vector<int>{0, 0, 1}));
}

TEST_F(AuxservTest, ItsMessagesReachTheHostsHandler)
{
    // In place before the dialog opens, so the message is recorded here instead of waiting in a
    // window for a click.
    MessageCapture host;
    Created<IAuxUi> ui(CLSID_AuxservUi, IID_IAuxUi);
    const std::vector<std::string> items{"KPN"};
    int selected[1] = {};
    // Help comes first and names a file that doesn't exist, which gives the message; Cancel then
    // ends the dialog.
    pressOnNextDialog(2, [](QWidget* dialog) { control(dialog, 9)->click(); });
    ui->SelectStrings(&items, "Kies", 0, "/geen/hulp.chm", 0, selected);
    // Fatal, because the next line reads the first message.
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.messages()[0].text.find("/geen/hulp.chm"), std::string::npos) << host.messages()[0].text;
}

TEST_F(AuxservTest, OkKeepsASystemColourReference)
{
    Created<IAuxUi> ui(CLSID_AuxservUi, IID_IAuxUi);
    COLORREF colour = 0x80000005;
    // With nothing chosen, OK must return the reference itself and not the RGB value it stands for
    // now; otherwise the colour would no longer follow the system.
    pressOnNextDialog(1);
    ui->PickColor(&colour);
    EXPECT_EQ(colour, 0x80000005u);

    // The row number is the system colour's number: row 13 gives 0x80000000 + 13 = 0x8000000D.
    pressOnNextDialog(1, [](QWidget* dialog) { control<QListWidget>(dialog, 280)->item(13)->setSelected(true); });
    ui->PickColor(&colour);
    EXPECT_EQ(colour, 0x8000000Du);

    // Picks another row and cancels, so the value from the step before must remain.
    pressOnNextDialog(2, [](QWidget* dialog) { control<QListWidget>(dialog, 280)->item(2)->setSelected(true); });
    ui->PickColor(&colour);
    EXPECT_EQ(colour, 0x8000000Du) << "cancel leaves the colour";
}

TEST_F(AuxservTest, QuestionAnswersForEachButtonAndStopForEscape)
{
    Created<IAuxUi> ui(CLSID_AuxservUi, IID_IAuxUi);
    // Pairs of button id and answer as callers receive it: yes 1, no 0, always yes 2, always no 3,
    // stop -1. These numbers are part of the interface, so a change breaks callers.
    const std::pair<int, int> cases[] = {{287, 1}, {288, 0}, {289, 2}, {290, 3}, {291, -1}};
    for (const auto& [button, expected] : cases) {
        // 99 is none of the answers and is set anew for each button, so an answer that was never
        // written can't pass.
        int answer = 99;
        pressOnNextDialog(button, [](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Vraag");
            EXPECT_EQ(control<QLabel>(dialog, 292)->text(), "Verder?");
        });
        ui->Ask("Vraag", "Verder?", &answer);
        EXPECT_EQ(answer, expected) << "button " << button;
    }
    int answer = 99;
    // Escape goes through reject and not through a button, yet must give the same -1 as Stop.
    whenModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    ui->Ask("Vraag", "Verder?", &answer);
    EXPECT_EQ(answer, -1);
}

TEST_F(AuxservTest, MessageListShowsTheLines)
{
    Created<IAuxUi> ui(CLSID_AuxservUi, IID_IAuxUi);
    const std::vector<std::string> lines{"regel 1", "regel 2"};
    // Filled in by the callback, which runs while ShowMessages is blocking, so it can be checked
    // once that call returns.
    int shown = 0;
    whenModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Fouten");
        shown = control<QListWidget>(dialog, 286)->count();
        // Closes the list; without it ShowMessages would keep waiting.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    ui->ShowMessages(&lines, "Fouten");
    EXPECT_EQ(shown, 2);
}

TEST_F(AuxservTest, AboutBoxAsksTheHostAndSendsHelpBack)
{
    Created<IAbout> about(CLSID_ComAbout, IID_IAbout);
    IConnectionPointContainer* container = nullptr;
    // The route a host takes to connect its sink: from the object to its container, from there to
    // the point for IAuxSink, and then Advise, which returns the cookie needed to disconnect.
    ASSERT_EQ(about->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
    IConnectionPoint* point = nullptr;
    ASSERT_EQ(container->FindConnectionPoint(IID_IAuxSink, &point), S_OK);
    RecordingSink sink("host");
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);

    whenModal([](QWidget* dialog) {
        // The recording sink answers with its name, the kind and the number asked for, so the
        // label proves that the box asked for text 53000 and put it in the first line.
        EXPECT_EQ(control<QLabel>(dialog, 201)->text(), "host:0:53000");
        EXPECT_EQ(control<QLabel>(dialog, 203)->text(), "host:0:53002");
        // Only the prefix is checked, as the rest depends on the version of the test program
        // itself, which plays the host here.
        EXPECT_TRUE(control<QLabel>(dialog, 204)->text().startsWith("Versie "));
        control(dialog, 219)->click();
        control(dialog, 222)->click();
        control(dialog, 216)->click();
        control(dialog, 1)->click();
    });
    about->Show(QCoreApplication::applicationFilePath().toUtf8().constData());
    EXPECT_EQ(sink.helps, (std::vector<int>{720005, 720006, 720007}));

    // Disconnects while the sink still exists; it is a local of this test, so the connection must
    // not outlast it.
    point->Unadvise(cookie);
    point->Release();
    container->Release();
}

TEST_F(AuxservTest, OnlyAboutAndProgressAreConnectable)
{
    // The dialogs of AuxservUi hand their results back through the call itself, and that class
    // must refuse the container interface instead of offering an empty one.
    const std::pair<CLSID, bool> cases[] = {{CLSID_ComAbout, true}, {CLSID_ComProgress, true}, {CLSID_AuxservUi, false}};
    for (const auto& [clsid, connectable] : cases) {
        Created<IUnknown> object(clsid, IID_IUnknown);
        IConnectionPointContainer* container = nullptr;
        const HRESULT hr = object->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
        EXPECT_EQ(hr, connectable ? S_OK : E_NOINTERFACE);
        // Null when the query was refused, so there is a reference to give back only for the
        // connectable classes.
        if (container)
            container->Release();
    }
}

TEST_F(AuxservTest, RegistrationNamesTheThreeClasses)
{
    // Opens a key such as Vendrel.ComAbout\CurVer for each class. A missing key is reported by
    // name and the loop goes on to the others.
    for (const char* progId : {"Vendrel.ComAbout", "Vendrel.ComProgress", "Vendrel.AuxservUi"}) {
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, (std::string(progId) + "\\CurVer").c_str(), 0, KEY_READ, &key),
                  ERROR_SUCCESS)
            << progId;
        RegCloseKey(key);
    }
}

TEST_F(AuxservTest, EnglishResourceModuleSwitchesTheTexts)
{
    // Must precede the creation of the component, which receives its language at that moment.
    app.language = kLanguageEnglish;
    {
        Created<IAuxUi> ui(CLSID_AuxservUi, IID_IAuxUi);
        int answer = 0;
        QStringList labels;
        // The labels are only collected in the callback and compared after Ask returns. The No
        // button ends the dialog, hence answer 0 below.
        whenModal([&](QWidget* dialog) {
            for (int id : {287, 288, 289, 290, 291})
                labels << control(dialog, id)->text();
            control(dialog, 288)->click();
        });
        ui->Ask("Question", "Go on?", &answer);
        EXPECT_EQ(labels, (QStringList{"&Yes", "&No", "Always y&es", "Always n&o", "&Stop"}));
        EXPECT_EQ(answer, 0);

        ILanguage* language = nullptr;
        ASSERT_EQ(ui->QueryInterface(IID_ILanguage, reinterpret_cast<void**>(&language)), S_OK);
        int code = 0;
        language->GetLanguage(&code);
        EXPECT_EQ(code, kLanguageEnglish);
        // Switches a component that is already in use. The next question is a new dialog that
        // looks up its labels again, so Yes becomes Ja without creating the component anew.
        language->SetLanguage(kLanguageDutch);
        language->Release();
        whenModal([&](QWidget* dialog) {
            // Replaces the English labels collected before, so that only the Dutch one is
            // compared.
            labels = {control(dialog, 287)->text()};
            control(dialog, 291)->click();
        });
        ui->Ask("Vraag", "Verder?", &answer);
        EXPECT_EQ(labels, QStringList{"&Ja"});
    }
}

} // namespace

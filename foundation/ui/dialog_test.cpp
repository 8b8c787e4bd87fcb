/*
 * Runs the shared dialog base against two small in-memory string tables, one Dutch and one
 * English. The fixture makes the Dutch module current, and a minimal dialog with OK, Cancel and
 * Help stands in for a real one. Since DoModal blocks until the dialog ends, each test arranges
 * its click, key or deletion beforehand, through a driver or a timer, and then checks the code
 * that DoModal returns. The later tests cover lifetimes: an owner that dies, a dialog that hides
 * itself and one deleted during its own run.
 */
#include "dialog.h"

#include "resource_module.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <iterator>

namespace {

constexpr unsigned kTemplate = 130;

constexpr StringResource kDutch[] = {
    {DialogCaptionId(kTemplate), "Vraag"},
    {DialogTextId(kTemplate, kOkControl), "&OK"},
    {DialogTextId(kTemplate, kCancelControl), "&Annuleren"},
    {DialogTextId(kTemplate, kHelpControl), "&Help"},
    {DialogLabelId(kTemplate, 1), "Naam:"},
};
// Leaves out the OK, Help and label texts on purpose, so that a lookup of a missing text can be
// tested.
constexpr StringResource kEnglish[] = {
    {DialogCaptionId(kTemplate), "Question"},
    {DialogTextId(kTemplate, kCancelControl), "&Cancel"},
};
constexpr ResourceTable kDutchTable{kResourceTableVersion, kDutch, std::size(kDutch), nullptr, 0, nullptr, 0};
constexpr ResourceTable kEnglishTable{kResourceTableVersion, kEnglish, std::size(kEnglish), nullptr, 0, nullptr, 0};

class QuestionDialog : public ZDialog {
public:
    explicit QuestionDialog(QWidget* owner = nullptr) : ZDialog(kTemplate, owner)
    {
        // With the dialog as its parent the row is destroyed with it, and the recursive findChild
        // in button() reaches the buttons.
        ButtonRow({kOkControl, kCancelControl, kHelpControl})->setParent(this);
    }
    using ZDialog::SetEndCodes;
    // Finds a button by its object name, "ctl_" and the control number. The result is null when
    // there is no such child, and the tests use it unchecked.
    QPushButton* button(unsigned id) { return findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(id)); }
};

class DialogBase : public ::testing::Test {
protected:
    void SetUp() override { SetResourceModule(&dutch); }
    // The modules are members of the fixture, so the current one is reset before they are
    // destroyed.
    void TearDown() override { SetResourceModule(nullptr); }
    ResourceModule dutch{"dutch", kDutchTable};
    ResourceModule english{"english", kEnglishTable};
};

}  // namespace

TEST_F(DialogBase, TextsComeFromTheCurrentResourcesByTemplateAndControl)
{
    QuestionDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Vraag");
    EXPECT_EQ(dialog.button(kCancelControl)->text(), "&Annuleren");
    EXPECT_EQ(dialog.button(kHelpControl)->text(), "&Help");
    EXPECT_TRUE(dialog.button(kOkControl)->isDefault());
    EXPECT_EQ(dialog.LabelText(1), "Naam:");

    SetResourceModule(&english);
    // A second dialog is built after the switch, because the test is about the texts a dialog gets
    // when it is created.
    QuestionDialog switched;
    EXPECT_EQ(switched.windowTitle(), "Question");
    EXPECT_EQ(switched.button(kCancelControl)->text(), "&Cancel");
    EXPECT_EQ(switched.LabelText(1), "") << "a text the module lacks is empty, never another language's";
}

TEST_F(DialogBase, EndCodesOfEachWayOut)
{
    // Each row pairs one way of ending the dialog with the code that both DoModal and ModalResult
    // must give. The last row does nothing and still expects the run to end, with Cancel's code.
    const struct {
        const char* how;
        std::function<void(QuestionDialog&)> act;
        int code;
    } cases[] = {
        {"OK", [](QuestionDialog& d) { d.button(kOkControl)->click(); }, IDOK},
        {"Cancel", [](QuestionDialog& d) { d.button(kCancelControl)->click(); }, IDCANCEL},
        {"close button", [](QuestionDialog& d) { d.close(); }, IDCANCEL},
        {"Enter on the Help button",
         [](QuestionDialog& d) {
             d.button(kHelpControl)->setFocus();
             // The key goes straight to the focused Help button, yet the row expects OK's code:
             // Enter must not press Help.
             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QApplication::sendEvent(d.button(kHelpControl), &enter);
         },
         IDOK},
        {"own code", [](QuestionDialog& d) { d.EndDialog(6); }, 6},
        {"left open", [](QuestionDialog&) {}, IDCANCEL},
    };
    for (const auto& c : cases) {
        QuestionDialog dialog;
        ZDialogDriver driver([&](ZDialog&) { c.act(dialog); });
        EXPECT_EQ(dialog.DoModal(), c.code) << c.how;
        EXPECT_EQ(dialog.ModalResult(), c.code) << c.how;
        EXPECT_FALSE(dialog.isVisible()) << c.how;
        EXPECT_EQ(driver.Runs(), 1);
    }

    // A dialog whose callers expect 0 for OK and 1 for Cancel.
    QuestionDialog zeroForOk;
    // One dialog runs twice with its own codes, so the second run must give 1 and not keep the 0
    // of the first.
    zeroForOk.SetEndCodes(0, 1);
    ZDialogDriver ok([&](ZDialog&) { zeroForOk.button(kOkControl)->click(); });
    EXPECT_EQ(zeroForOk.DoModal(), 0);
    ZDialogDriver cancel([&](ZDialog&) { zeroForOk.button(kCancelControl)->click(); });
    EXPECT_EQ(zeroForOk.DoModal(), 1);
}

TEST_F(DialogBase, AnOwnerThatDiesWhileTheDialogRunsEndsItWithCancel)
{
    auto* owner = new QWidget;
    owner->show();
    QuestionDialog dialog(owner);  // on the stack: the owner must not delete it
    EXPECT_EQ(dialog.parent(), nullptr);
    EXPECT_EQ(dialog.Owner(), owner);
    // No events are processed before DoModal, so the deletion happens inside its event loop, while
    // the dialog runs.
    QTimer::singleShot(20, [owner] { delete owner; });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The dialog must notice the deletion and report no owner, not a dangling pointer.
    EXPECT_EQ(dialog.Owner(), nullptr);
}

TEST_F(DialogBase, TheRunLastsUntilTheDialogEndsAlsoWhileItStepsAside)
{
    QuestionDialog dialog;
    const QPointer<QuestionDialog> running = &dialog;
    bool ranHidden = false;
    QTimer::singleShot(10, [running, &ranHidden] {
        // Hiding a QDialog normally ends its exec() loop. DoModal has to keep running here until
        // OK is clicked 20 ms later.
        running->hide();
        QTimer::singleShot(20, [running, &ranHidden] {
            // If the dialog is already gone, so is the local ranHidden, and the callback must not
            // write to it.
            if (!running)
                return;
            ranHidden = true;
            running->show();
            running->button(kOkControl)->click();
        });
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(ranHidden);

    // Ended by its owner's death while hidden, or deleted while it runs: the run ends with Cancel.
    auto* owner = new QWidget;
    owner->show();
    QuestionDialog aside(owner);
    QTimer::singleShot(10, [&aside, owner] {
        aside.hide();
        delete owner;
    });
    EXPECT_EQ(aside.DoModal(), IDCANCEL);
    auto* doomed = new QuestionDialog;
    // The dialog is freed during its own DoModal, so only the returned code is checked; asking
    // doomed for ModalResult afterwards would read freed memory.
    QTimer::singleShot(10, [doomed] { delete doomed; });
    EXPECT_EQ(doomed->DoModal(), IDCANCEL);
}

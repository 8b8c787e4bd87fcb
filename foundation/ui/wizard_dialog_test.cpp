/*
 * Drives ZWizardDialog through two small subclasses, one with two fixed steps and one that
 * branches, and checks the current page, the window title and the state of the buttons. Both
 * wizards add their pages and show page 0 in the constructor; the tests then call Next and Back or
 * click a button. The fixture installs the caption table before a wizard is built, because the
 * expected titles come from that table.
 */
#include "wizard_dialog.h"

#include "resource_module.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

constexpr unsigned kFirst = 140, kSecond = 141, kThird = 142, kFourth = 143;

constexpr StringResource kTexts[] = {
    {DialogCaptionId(kFirst), "Eerste stap"},
    {DialogCaptionId(kSecond), "Tweede stap"},
    {DialogCaptionId(kThird), "Derde stap"},
    {DialogCaptionId(kFourth), "Vierde stap"},
};
constexpr ResourceTable kTable{kResourceTableVersion, kTexts, std::size(kTexts), nullptr, 0, nullptr, 0};

// Two pages: Next on the first, Back and Finish on the second.
class TwoStepWizard : public ZWizardDialog {
public:
    explicit TwoStepWizard(FinishButton finish) : ZWizardDialog(kFirst, nullptr, finish)
    {
        AddPage(new QLabel, kFirst);
        AddPage(new QLabel, kSecond);
        // In the constructor body virtual calls already reach this class and shown is already
        // built, so showing page 0 here can record it.
        ShowPage(0);
    }
    // Finds a button by its object name, "ctl_" and the control id; findChild gives null when no
    // child has that name, and the tests use the result unchecked.
    QPushButton* button(unsigned id) { return findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(id)); }
    std::vector<int> shown;

protected:
    void PageShown(int page) override
    {
        shown.push_back(page);
        // Page 0 passes false, true, false and page 1 passes true, false, true, in the order Back,
        // Next, Finish.
        SetButtons(page == 1, page == 0, page == 1);
    }
};

// A start page that leads to one of two pages, both leading to the last one;
// Next on a branch page stays while it refuses.
class BranchingWizard : public ZWizardDialog {
public:
    BranchingWizard() : ZWizardDialog(kFirst, nullptr)
    {
        // The order of the ids fixes the page indices: kFirst is page 0 and kFourth is page 3, the
        // index NextPage returns for the last page.
        for (unsigned id : {kFirst, kSecond, kThird, kFourth})
            AddPage(new QLabel, id);
        ShowPage(0);
    }
    int branch = 1;
    bool refuse = false;
    int backTo = -1;  // where Back leads when set

protected:
    void PageShown(int page) override { SetButtons(page > 0, page < 3, page == 3); }
    // Returning the page it was asked about is how a page stays. The start page is handled before
    // refuse is looked at, so refuse has no effect there.
    int NextPage(int page) override
    {
        if (page == 0)
            return branch;
        if (refuse)
            return page;
        return 3;
    }
    int BackPage(int page, int previousPage) override
    {
        return backTo >= 0 ? backTo : ZWizardDialog::BackPage(page, previousPage);
    }
};

// Wizards are locals of the test body, so they are gone before TearDown takes the module away, and
// texts itself lives until the fixture is destroyed.
class WizardDialog : public ::testing::Test {
protected:
    void SetUp() override { SetResourceModule(&texts); }
    void TearDown() override { SetResourceModule(nullptr); }
    ResourceModule texts{"texts", kTable};
};

}  // namespace

TEST_F(WizardDialog, PagesStepWithinTheStackAndTitleTheWindow)
{
    TwoStepWizard wizard(ZWizardDialog::FinishButton::replacesNext);
    EXPECT_EQ(wizard.windowTitle(), "Eerste stap");
    wizard.Back();
    EXPECT_EQ(wizard.CurrentPage(), 0);
    // Goes through the button, so this also covers its connection to Next; the other steps call
    // the methods directly.
    wizard.button(ZWizardDialog::kNextControl)->click();
    EXPECT_EQ(wizard.CurrentPage(), 1);
    EXPECT_EQ(wizard.windowTitle(), "Tweede stap");
    wizard.Next();
    EXPECT_EQ(wizard.CurrentPage(), 1);
    // Back on the first page and Next on the last must not report a page again, so just the two
    // real changes are listed.
    EXPECT_EQ(wizard.shown, (std::vector<int>{0, 1}));
    EXPECT_NE(wizard.findChild<QWidget*>(QStringLiteral("page_%1").arg(kSecond)), nullptr);
}

TEST_F(WizardDialog, FinishTakesNextsPlaceOrStandsBesideIt)
{
    for (const auto place : {ZWizardDialog::FinishButton::replacesNext, ZWizardDialog::FinishButton::besideNext}) {
        SCOPED_TRACE(static_cast<int>(place));
        const bool replaces = place == ZWizardDialog::FinishButton::replacesNext;
        TwoStepWizard wizard(place);
        QPushButton* next = wizard.button(ZWizardDialog::kNextControl);
        QPushButton* finish = wizard.button(ZWizardDialog::kFinishControl);
        // The wizard is never shown, so isVisible would be false for its buttons; isVisibleTo
        // tells whether they would appear once it is.
        EXPECT_TRUE(next->isVisibleTo(&wizard));
        EXPECT_EQ(finish->isVisibleTo(&wizard), !replaces);
        EXPECT_FALSE(finish->isEnabled());
        wizard.Next();
        EXPECT_EQ(next->isVisibleTo(&wizard), !replaces);
        EXPECT_TRUE(finish->isVisibleTo(&wizard));
        EXPECT_TRUE(finish->isEnabled() && finish->isDefault());
        EXPECT_FALSE(next->isEnabled());
        // A click on a disabled button does nothing, so Accepted also depends on Finish being
        // enabled here.
        finish->click();
        EXPECT_EQ(wizard.result(), QDialog::Accepted);
    }
}

TEST_F(WizardDialog, PagesDecideWhereNextLeadsAndBackReturnsTheWayItCame)
{
    for (const int branch : {1, 2}) {
        SCOPED_TRACE(branch);
        BranchingWizard wizard;
        wizard.branch = branch;
        wizard.Next();
        EXPECT_EQ(wizard.CurrentPage(), branch);
        wizard.refuse = true;
        // The refused step must leave no trace in the way back: after 0, branch, 3 the two Back
        // calls below still give branch and then 0.
        wizard.Next();
        EXPECT_EQ(wizard.CurrentPage(), branch) << "a refusing page stays";
        wizard.refuse = false;
        wizard.Next();
        EXPECT_EQ(wizard.CurrentPage(), 3);
        EXPECT_EQ(wizard.windowTitle(), "Vierde stap");
        wizard.Back();
        EXPECT_EQ(wizard.CurrentPage(), branch);
        wizard.Back();
        EXPECT_EQ(wizard.CurrentPage(), 0);
        wizard.Back();
        EXPECT_EQ(wizard.CurrentPage(), 0);
    }
}

// Walks 0, 2, 3, jumps from 3 straight to 0, then walks 0, 1, 3. If the jump left page 2 on the
// remembered way, the later Back calls could end up there instead of on 1 and then 0.
TEST_F(WizardDialog, APageDecidesWhereBackLeadsAndTheWayBackFollowsIt)
{
    BranchingWizard wizard;
    wizard.branch = 2;
    wizard.Next();
    wizard.Next();
    ASSERT_EQ(wizard.CurrentPage(), 3);
    wizard.backTo = 3;
    wizard.Back();
    EXPECT_EQ(wizard.CurrentPage(), 3) << "a page that keeps Back stays";
    wizard.backTo = 0;
    wizard.Back();
    EXPECT_EQ(wizard.CurrentPage(), 0) << "straight to the start page";
    EXPECT_EQ(wizard.windowTitle(), "Eerste stap");
    // A negative backTo hands the choice to the base class again, which is what the last two Back
    // calls test.
    wizard.backTo = -1;
    wizard.branch = 1;
    wizard.Next();
    wizard.Next();
    wizard.Back();
    EXPECT_EQ(wizard.CurrentPage(), 1) << "the way back is the new way, not the old branch";
    wizard.Back();
    EXPECT_EQ(wizard.CurrentPage(), 0);
}

/*
 * Drives the common dialogs without a user: the tests find controls by object name, set their
 * contents and call Confirm(), accept() or reject(), or click a button. They then check the
 * returned values, the captured message texts and the stored settings. The fixture gives each test
 * a fresh profile, a fixed today and Dutch texts, on which the expected messages depend. Only the
 * last test runs a modal loop, with a driver that acts on the open dialog.
 */
#include "date_input_dialog.h"
#include "errors_dialog.h"
#include "flex_grid.h"
#include "intro_dialog.h"
#include "message_box.h"
#include "profile.h"
#include "program_resources.h"
#include "sel_string_dialog.h"
#include "select_doc_dialog.h"

#include "app_test_support.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace app_testing;
using pricedata_testing::MakeDate;

namespace {

class CommonDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        FreshProfile();
        SetToday(2026, 12, 17);  // a Thursday
        languages.UseDutch();
    }
    // One test switches to English, so Dutch is restored for whatever runs next.
    void TearDown() override { languages.UseDutch(); }
    LanguageResources languages;
    MessageCapture messages;
};

QLineEdit* field(ZDateInput& dialog)
{
    return dialog.findChild<QLineEdit*>("ctl_1003");
}

}  // namespace

TEST_F(CommonDialogs, DateInputForTheWorkingDateTakesOnlyPastTradingDays)
{
    const struct {
        const char* text;
        const char* message;  // null: accepted
    } cases[] = {
        {"20261212", "Dit is geen handelsdag"},   // Saturday
        {"20261218", "Datum ligt in de toekomst"},
        {"20261225", "Dit is geen handelsdag"},   // Christmas, also in the future
        {"abcdefgh", "Datum niet correct"},
        {"20261216", nullptr},
    };
    for (const auto& c : cases) {
        ZDate date = MakeDate(2026, 12, 17);
        ZDateInput dialog("Werkdatum", &date, 1);
        EXPECT_EQ(dialog.windowTitle(), "Werkdatum");
        field(dialog)->setText(c.text);
        // The capture is shared by the whole loop; clearing it leaves only this case's message to
        // compare.
        messages.clear();
        EXPECT_EQ(dialog.Confirm(), c.message == nullptr) << c.text;
        if (c.message) {
            EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message}) << c.text;
            EXPECT_EQ(date.Format(), "20261217") << "the date stays until a valid one is confirmed";
        } else {
            EXPECT_EQ(date.Format(), c.text);
        }
    }
}

TEST_F(CommonDialogs, DateInputWithoutTheTradingRuleTakesAnyDate)
{
    ZDate date = MakeDate(2026, 12, 17);
    ZDateInput dialog("Datum", &date, 0);
    // 2 January 2027 is a Saturday and lies after today, so the trading rule would refuse it twice
    // over.
    field(dialog)->setText("20270102");
    EXPECT_TRUE(dialog.Confirm());
    EXPECT_EQ(date.Format(), "20270102");
}

TEST_F(CommonDialogs, DateInputSpinStepsByTradingDays)
{
    ZDate date = MakeDate(2026, 12, 11);  // a Friday
    ZDateInput dialog("Werkdatum", &date, 1);
    // A negative step goes forward in time: from Friday the 11th over the weekend to Monday the
    // 14th. The two positive steps then go back to the 11th and the 10th.
    dialog.Spin(-1);
    EXPECT_EQ(field(dialog)->text(), "20261214");
    dialog.Spin(1);
    dialog.Spin(1);
    EXPECT_EQ(field(dialog)->text(), "20261210");
    field(dialog)->setText("20261217");
    dialog.Spin(-1);
    EXPECT_EQ(field(dialog)->text(), "20261217") << "not past today";
    // Text that is no date gives the spin nothing to step from, so it is left alone.
    field(dialog)->setText("nonsense");
    dialog.Spin(-1);
    EXPECT_EQ(field(dialog)->text(), "nonsense");

    dialog.reject();
    EXPECT_EQ(date.Format(), "20261211") << "cancel leaves the date";
}

TEST_F(CommonDialogs, SelStringNeedsAChoiceAndCancelEmptiesTheResult)
{
    const std::vector<std::string> choices{"Zeta", "Alfa", "Beta"};
    std::vector<std::string> result{"old"};
    ZSelString dialog("Kies", &choices, &result);
    ASSERT_EQ(dialog.List()->count(), 3);
    EXPECT_EQ(dialog.List()->item(0)->text(), "Alfa") << "sorted";

    dialog.accept();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Maak eerst een keuze"});
    // QDialog's result starts at 0, so this shows that the refused accept() did not end the
    // dialog.
    EXPECT_EQ(dialog.result(), 0);

    // Row 2 of the sorted list is Zeta, which is first in the unsorted choices; a lookup by row
    // would return Beta.
    dialog.List()->setCurrentRow(2);
    dialog.accept();
    EXPECT_EQ(result, (std::vector<std::string>{"old", "Zeta"}));

    ZSelString cancelled("Kies", &choices, &result);
    // Cancelling also drops the entries that were in the result before this dialog opened.
    cancelled.reject();
    EXPECT_TRUE(result.empty());
}

TEST_F(CommonDialogs, SelectDocReturnsTheFirstDocumentOfTheTitle)
{
    HintDoc first, second, other;
    first.SetTitle("Koersen");
    second.SetTitle("Koersen");
    other.SetTitle("Ander");
    ZArray<CDocument*> documents;
    for (CDocument* doc : {static_cast<CDocument*>(&first), static_cast<CDocument*>(&second),
                           static_cast<CDocument*>(&other)})
        documents.Add(doc);
    CDocument* chosen = nullptr;
    ZSelectDoc dialog(&documents, &chosen);
    auto* ok = dialog.findChild<QPushButton*>("ctl_1");
    EXPECT_FALSE(ok->isEnabled());
    // Row 1 is the second document, but the title lookup finds the first one with the same title.
    dialog.List()->setCurrentRow(1);
    EXPECT_TRUE(ok->isEnabled());
    dialog.accept();
    EXPECT_EQ(chosen, &first);
}

TEST_F(CommonDialogs, ErrorsShowOneRowPerMessage)
{
    // Hides the fixture's message capture of the same name within this test.
    const std::list<std::string> messages{"een", "twee", "drie"};
    ZErrors dialog(&messages);
    ASSERT_EQ(dialog.Grid()->GetRows(), 3);
    EXPECT_EQ(dialog.Grid()->GetTextMatrix(2, 0), "drie");
}

TEST_F(CommonDialogs, IntroRemembersTheCheckBox)
{
    ZDlgIntro intro;
    intro.findChild<QCheckBox*>("ctl_1880")->setChecked(true);
    // The tick must be saved even when the dialog is left through the quick start button rather
    // than OK.
    intro.findChild<QPushButton*>("ctl_1312")->click();
    EXPECT_EQ(intro.ChosenCommand(), ZDlgIntro::kQuickStartCommand);
    EXPECT_EQ(GetProfileInt("Settings", "SuppressIntro", 0), 1);

    ZDlgIntro again;
    again.accept();
    EXPECT_EQ(again.ChosenCommand(), 0u);
    // The default of 1 differs from the expected 0, so only a stored value can pass.
    EXPECT_EQ(GetProfileInt("Settings", "SuppressIntro", 1), 0);
}

TEST_F(CommonDialogs, IntroLeavesOutWhatLeadsNowhere)
{
    ZDlgIntro intro(nullptr, [](unsigned command) { return command == ZDlgIntro::kQuickStartCommand; });
    // The dialog is never shown, so isVisible() would be false for both buttons; isVisibleTo()
    // tells whether each would appear with it.
    EXPECT_FALSE(intro.findChild<QPushButton*>("ctl_1311")->isVisibleTo(&intro)) << "price updates are not built";
    EXPECT_TRUE(intro.findChild<QPushButton*>("ctl_1312")->isVisibleTo(&intro));
}

TEST_F(CommonDialogs, TextsFollowTheLanguage)
{
    ASSERT_TRUE(languages.UseEnglish()) << languages.LastError();
    ZArray<CDocument*> none;
    CDocument* chosen = nullptr;
    // An empty document array is enough here, since only the window texts are read.
    ZSelectDoc select(&none, &chosen);
    EXPECT_EQ(select.windowTitle(), "Select document");
    EXPECT_EQ(select.findChild<QPushButton*>("ctl_2")->text(), "&Cancel");
    ZDlgIntro intro;
    EXPECT_EQ(intro.windowTitle(), "Introduction");
    EXPECT_EQ(intro.findChild<QCheckBox*>("ctl_1880")->text(), "Do not show this message again");

    ZDate date = MakeDate(2026, 12, 11);
    ZDateInput input("Working date", &date, 0);
    input.findChild<QLineEdit*>("ctl_1003")->setText("x");
    EXPECT_FALSE(input.Confirm());
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"The date is not correct"});
}

TEST_F(CommonDialogs, DateInputEndsWithZeroForOkAndOneForCancel)
{
    ZDate date = MakeDate(2026, 12, 11);
    ZDateInput dialog("Datum", &date, 0);
    {
        // The driver is set up before DoModal(), which returns only when the dialog has ended. The
        // inner block ends this driver before the cancelling one is made.
        ZDialogDriver ok([](ZDialog& d) {
            d.findChild<QLineEdit*>("ctl_1003")->setText("20261201");
            d.findChild<QPushButton*>("ctl_1")->click();
        });
        EXPECT_EQ(dialog.DoModal(), 0);
    }
    EXPECT_EQ(date.Format(), "20261201");
    ZDialogDriver cancel([](ZDialog& d) { d.findChild<QPushButton*>("ctl_2")->click(); });
    // The same dialog object is run a second time, so the result of the first run must not linger.
    EXPECT_EQ(dialog.DoModal(), 1);
}

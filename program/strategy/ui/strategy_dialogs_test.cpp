// The engine's headers first: Qt's keyword macros would clash with them.
#include "engine_test_support.h"

#include "opt_ready_dialog.h"
#include "strategy_deposit_dialog.h"
#include "yparams_dialog.h"
#include "program_resources.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Gives each test fresh settings, Dutch texts and one stock with prices from June 2000 to the end
// of June 2001. The Dutch language matters because the tests compare literal texts such as "nvt"
// and "Waarde".
class StrategyDialogs : public EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, as the stock is added to the engine it prepares.
        EngineTest::SetUp();
        quorin::testing::freshSettings();
        LanguageResources().UseDutch();
        AddStock("KPN", MakeDate(2000, 6, 1), MakeDate(2001, 6, 29), [](ZDate d) { return 1000 + d.Day(); });
    }
};

TEST_F(StrategyDialogs, DepositTakesWholeAmountsFromThousandToAMillion)
{
    struct Case {
        const char* text;
        int result;
    };
    // A result of -1 marks text that must be refused. The limits themselves and the numbers just
    // outside them are both tried.
    const Case cases[] = {{"999", -1}, {"1000001", -1}, {"12a", -1}, {"1000", 1000}, {"1000000", 1000000}};
    for (const Case& c : cases) {
        alerts.clear();
        ZStrategyDeposit dialog(250, 500.0, 2500, nullptr);
        // Ask blocks until the dialog closes, so the driver types the text and presses OK from
        // inside that run.
        ZDialogDriver driver([&](ZDialog&) {
            dialog.findChild<QLineEdit*>("ctl_1115")->setText(c.text);
            dialog.accept();
        });
        const int amount = dialog.Ask();
        if (c.result < 0) {
            EXPECT_EQ(amount, 0) << c.text << ": left open, so the driver's run ends with Cancel";
            EXPECT_EQ(alerts.texts().size(), 1u) << c.text;
        } else {
            EXPECT_EQ(amount, c.result) << c.text;
            EXPECT_TRUE(alerts.texts().empty()) << c.text;
        }
    }
}

TEST_F(StrategyDialogs, DepositShowsIntervalOrNvtAndTheMaximumWithTwoDecimals)
{
    ZStrategyDeposit options(250, 500.0, 2500, nullptr);
    EXPECT_EQ(options.findChild<QLabel*>("ctl_1116")->text(), "250");
    EXPECT_EQ(options.findChild<QLabel*>("ctl_1235")->text(), "500.00");
    EXPECT_EQ(options.findChild<QLineEdit*>("ctl_1115")->text(), "2500");
    ZStrategyDeposit shares(0, 1000.0, 2500, nullptr);
    // An option interval of 0 means shares only, and the dialog then shows a text in place of a
    // number.
    EXPECT_EQ(shares.findChild<QLabel*>("ctl_1116")->text(), "nvt");
    // Cancels the dialog, so the 2500 already in the field must not come back as the answer.
    ZDialogDriver driver([](ZDialog& d) { d.reject(); });
    EXPECT_EQ(shares.Ask(), 0);
}

TEST_F(StrategyDialogs, ParametersCheckThePeriodOnOk)
{
    auto strategy = Scripted('S', "p=50,10,60,5,0");
    strategy->SelectStock("KPN", MakeDate(2001, 6, 29));
    const ZDate start = strategy->StartDate();
    struct Case {
        const char* start;
        const char* end;
        bool accepted;
    };
    // The refused texts are a date in 1995, a month 13 and a text of seven digits. The 30th of
    // February is accepted and rolls over: February 2001 has 28 days, so day 30 becomes 2 March.
    // That case must be last, since it changes the start date that the refused cases compare with.
    const Case cases[] = {{"19951231", "20010629", false}, {"20001301", "20010629", false},
                          {"2001010", "20010629", false},  {"20010230", "20010629", true}};
    for (const Case& c : cases) {
        alerts.clear();
        ZYParams dialog(*strategy, nullptr);
        dialog.findChild<QLineEdit*>("ctl_1105")->setText(c.start);
        dialog.findChild<QLineEdit*>("ctl_1106")->setText(c.end);
        // Called without running the dialog; result() tells whether the check let it through.
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.start;
        EXPECT_EQ(alerts.texts().size(), c.accepted ? 0u : 1u) << c.start;
        if (!c.accepted) {
            EXPECT_EQ(strategy->StartDate(), start) << c.start;
        }
    }
    EXPECT_EQ(strategy->StartDate(), MakeDate(2001, 3, 2)) << "the 30th of February moved into March";
    EXPECT_EQ(strategy->EndDate(), MakeDate(2001, 6, 29));
}

// Use must be all or nothing: a refused field leaves each checked parameter value in the strategy
// as it was. The script gives P1 the value 50, the lower bound 10 and the step 5.
TEST_F(StrategyDialogs, UseAppliesTheFieldsAndWalksOnOrRefusesBadInput)
{
    auto strategy = Scripted('S', "p=50,10,60,5,0");
    ZYParams dialog(*strategy, nullptr);
    auto* list = dialog.findChild<QListWidget*>("ctl_1114");
    // One line per money parameter and one for P1, so P1 is on the last line.
    ASSERT_EQ(list->count(), strategy->MoneyParamCount() + 1);
    const int last = list->count() - 1;
    EXPECT_TRUE(list->item(last)->text().startsWith("P1            50       10       60       5        0"))
        << list->item(last)->text().toStdString();

    list->setCurrentRow(last);
    auto* value = dialog.findChild<QLineEdit*>("ctl_1109");
    auto* lower = dialog.findChild<QLineEdit*>("ctl_1110");
    auto* step = dialog.findChild<QLineEdit*>("ctl_1112");
    EXPECT_EQ(value->text(), "50");

    struct Case {
        const char* value;
        const char* lower;
        const char* step;
    };
    // One fault per case: a value that is no number, a step of 0, and a lower bound of 70 above
    // the value 50.
    const Case refused[] = {{"abc", "10", "5"}, {"50", "10", "0"}, {"50", "70", "5"}};
    for (const Case& c : refused) {
        alerts.clear();
        value->setText(c.value);
        lower->setText(c.lower);
        step->setText(c.step);
        EXPECT_FALSE(dialog.Use()) << c.value << c.lower << c.step;
        ASSERT_EQ(alerts.texts().size(), 1u);
        EXPECT_EQ(strategy->StrategyParams()[0].value, 50);
        EXPECT_EQ(strategy->StrategyParams()[0].step, 5);
        EXPECT_EQ(strategy->StrategyParams()[0].lower, 10);
        // A text that is no number is reported under the label of its field, the other two faults
        // under the name of the parameter.
        const std::string field = std::string(c.value) == "abc" ? "Waarde" : "P1";
        EXPECT_NE(alerts.texts()[0].find(field), std::string::npos) << "the message names " << field;
    }

    value->setText("55");
    lower->setText("20");
    step->setText("5");
    // The ticked box must reach the strategy as lowestBest 1.
    dialog.findChild<QCheckBox*>("ctl_1113")->setChecked(true);
    EXPECT_TRUE(dialog.Use());
    EXPECT_EQ(strategy->StrategyParams()[0].value, 55);
    EXPECT_EQ(strategy->StrategyParams()[0].lower, 20);
    EXPECT_EQ(strategy->StrategyParams()[0].lowestBest, 1);
    EXPECT_EQ(list->currentRow(), last) << "no line after the last";

    // From the first line there is a next one to go to, unlike the case above, where the selection
    // had to stay on the last line.
    list->setCurrentRow(0);
    EXPECT_TRUE(dialog.Use());
    EXPECT_EQ(list->currentRow(), 1) << "Enter walks on to the next parameter";
}

TEST_F(StrategyDialogs, ReadyNoticeShowsItsTextAndCloses)
{
    ZDialogDriver driver([](ZDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Optimalisatie");
        d.accept();
    });
    ZOptReady::Show(nullptr);
    // The checks sit inside the driver, so without this count the test would also pass if the
    // dialog never appeared.
    EXPECT_EQ(driver.Runs(), 1);
}

}  // namespace

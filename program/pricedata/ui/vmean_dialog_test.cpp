/*
 * Drives the dialog through its real controls, found by object names made of ctl_ and the control
 * id, and checks the Graph profile or the colour dialog afterwards. Each test starts from fresh
 * settings, so a key it did not write is absent and the dialog shows its default.
 */
#include "vmean_dialog.h"

#include "modal_test_helper.h"
#include "profile.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

TEST(VMean, CheckBoxesEnableTheirAverageAndOkStoresAllSix)
{
    quorin::testing::freshSettings();
    WriteProfileInt("Graph", "VG2active", 1);
    WriteProfileInt("Graph", "VG2Days", 50);
    ZVMean dialog;
    auto* first = dialog.findChild<QCheckBox*>("ctl_1275");
    auto* firstDays = dialog.findChild<QLineEdit*>("ctl_1277");
    ASSERT_TRUE(first && firstDays);
    EXPECT_FALSE(first->isChecked());
    EXPECT_FALSE(firstDays->isEnabled());
    EXPECT_FALSE(dialog.findChild<QPushButton*>("ctl_1279")->isEnabled());
    EXPECT_TRUE(dialog.findChild<QLineEdit*>("ctl_1278")->isEnabled());
    EXPECT_EQ(dialog.findChild<QLineEdit*>("ctl_1278")->text(), "50");

    first->click();
    EXPECT_TRUE(firstDays->isEnabled());
    firstDays->setText("5");
    dialog.accept();
    EXPECT_EQ(GetProfileInt("Graph", "VG1active", -1), 1);
    EXPECT_EQ(GetProfileInt("Graph", "VG1Days", -1), 5);
    // No step of the test sets this colour: 255 is the default red, which OK writes along with the
    // changed values.
    EXPECT_EQ(GetProfileInt("Graph", "VG1Color", -1), 255);
    EXPECT_EQ(GetProfileInt("Graph", "VG2Days", -1), 50);
}

TEST(VMean, TheColourDialogOpensAtTheAveragesColour)
{
    quorin::testing::freshSettings();
    WriteProfileInt("Graph", "VG2active", 1);
    ZVMean dialog;
    QColor shown;
    // Registered before the click, because the click does not return until the colour dialog
    // closes.
    whenModal([&shown](QWidget* modal) {
        auto* colours = qobject_cast<QColorDialog*>(modal);
        if (colours)
            shown = colours->currentColor();
        modal->close();
    });
    dialog.findChild<QPushButton*>("ctl_1280")->click();
    EXPECT_EQ(shown, QColor(0, 0, 255)) << "the second average's blue, not black";
}

TEST(VMean, CancelStoresNothing)
{
    quorin::testing::freshSettings();
    ZVMean dialog;
    dialog.findChild<QCheckBox*>("ctl_1276")->click();
    dialog.reject();
    // The fallback -1 comes back when the key is absent; a stored off state would read 0.
    EXPECT_EQ(GetProfileInt("Graph", "VG2active", -1), -1);
}

}  // namespace

/*
 * Checks the return code and the resulting colour of PickColor on both of its paths. For the
 * dialog path each handler is set before the call, because PickColor blocks until the dialog ends;
 * the handler then plays the user.
 */
#include "com_pick_color.h"

#include "message_box.h"
#include "modal_test_helper.h"
#include "test_support.h"

#include <QColorDialog>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(PickColorTest, TheColourDialogAnswersZeroWhenChosen)
{
    COLORREF colour = 0x00336699; // blue 0x33, green 0x66, red 0x99
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->currentColor(), QColor(0x99, 0x66, 0x33));
        dialog->accept(); // the same colour again still counts as chosen
    });
    EXPECT_EQ(PickColor(&colour, FALSE), 0);
    EXPECT_EQ(colour, 0x00336699u);

    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        dialog->setCurrentColor(QColor(1, 2, 3));
        dialog->accept();
    });
    // Red 1, green 2 and blue 3 pack to 3 << 16 | 2 << 8 | 1 = 0x00030201.
    EXPECT_EQ(PickColor(&colour, FALSE), 0);
    EXPECT_EQ(colour, 0x00030201u);

    whenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(PickColor(&colour, FALSE), 1);
    EXPECT_EQ(colour, 0x00030201u);
}

TEST(PickColorTest, WithoutTheComponentTheColourStays)
{
    setenv("XDG_CONFIG_HOME", quorin::testing::makeTempDir("nocomponent").c_str(), 1);
    MessageCapture messages;
    // The top byte is set on purpose: a trip through QColor would drop it, so the value must come
    // back untouched.
    COLORREF colour = 0x80000005;
    EXPECT_EQ(PickColor(&colour, TRUE), 1);
    EXPECT_EQ(colour, 0x80000005u);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"CoCreateInstance: Class is not registered"});
}

} // namespace

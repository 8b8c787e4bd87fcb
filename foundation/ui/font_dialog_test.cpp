/*
 * Checks the way from a font specification into the dialog and back. The first test only inspects
 * the dialog that is made; the others run it and let whenModal cancel it or pick a font.
 */
#include "font_dialog.h"

#include "modal_test_helper.h"

#include <gtest/gtest.h>

#include <QFontDialog>

TEST(FontDialog, StartsFromTheSpecification)
{
    // The 700 must arrive as bold and the final 1 as italic.
    const auto dialog = MakeFontDialog("DejaVu Sans,12,700,1,34,1");
    const QFont font = dialog->currentFont();
    EXPECT_TRUE(font.italic());
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_EQ(dialog->parentWidget(), nullptr);
}

TEST(FontDialog, CancelLeavesTheSpecification)
{
    std::string spec = "Arial,10,400,1,49,0";
    whenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(ChooseFontSpec(&spec), 1);
    EXPECT_EQ(spec, "Arial,10,400,1,49,0");
    // A null specification must return before a dialog opens: the whenModal above is used up, so
    // nothing would close it.
    EXPECT_EQ(ChooseFontSpec(nullptr), 1);
}

TEST(FontDialog, OkWritesTheChosenFont)
{
    std::string spec = "DejaVu Sans,10,400,2,34,0";
    QFont chosen;
    whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFontDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        QFont font = dialog->currentFont();
        font.setPointSize(14);
        font.setWeight(QFont::Bold);
        font.setItalic(true);
        dialog->setCurrentFont(font);
        // Read back from the dialog, so that the test compares with the font the dialog really
        // holds, whatever it made of the request.
        chosen = dialog->currentFont();
        dialog->accept();
    });
    EXPECT_EQ(ChooseFontSpec(&spec), 0);
    ZLogFont font;
    int points = 0;
    ASSERT_EQ(ParseFontSpec(spec, &font, &points), kFontSpecOk);
    EXPECT_EQ(font.faceName, chosen.family().toStdString()) << spec;
    EXPECT_EQ(points, 14) << spec;
    EXPECT_EQ(font.weight, chosen.weight()) << spec;
    EXPECT_TRUE(font.italic) << spec;
    EXPECT_EQ(font.quality, 2) << "the dialog does not choose the quality";
}

/*
 * Pins down the text conventions of the stored layout: how a number is read out of a value, how
 * the keys of items and matrix tables are built, and how a value written through ZPrintLayout is
 * found again in the registry.
 */
#include "print_layout.h"

#include "registry_helpers.h"

#include <gtest/gtest.h>

TEST(PrintLayout, NumbersAreTheLeadingDigitsOfTheText)
{
    // Reading stops at the first character that doesn't fit, so "1-" gives 1, and a text without
    // leading digits gives 0 instead of an error.
    const std::pair<const char*, long> cases[] = {
        {"9 A4, 210 x 297 mm", 9}, {"1080", 1080}, {"  42", 42}, {"-12x", -12}, {"abc", 0}, {"", 0}, {"1-", 1},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(LeadingNumber(text), number) << text;
}

TEST(PrintLayout, KeysOfItemsAndMatrixTables)
{
    // The key number is the index plus 2, which leaves I0 and I1 for the two negative indexes.
    EXPECT_EQ(ItemKey(-2), "I0");
    EXPECT_EQ(ItemKey(-1), "I1");
    EXPECT_EQ(ItemKey(0), "I2");
    EXPECT_EQ(MatrixGridKey(ItemKey(0), 1, 4), "I2-1-4");
}

TEST(PrintLayout, ValuesAreTextsUnderTheDocumentKeyWithNamesInAnyCase)
{
    ZPrintLayout layout;
    layout.SetNames("Quorin", "Stat");
    EXPECT_EQ(layout.ReadLayoutValue("Zoom", "120"), "120");
    layout.WriteLayoutValue("Zoom", "80");
    std::string stored;
    ASSERT_EQ(RegReadString("Quorin", "Printserv\\Stat", "Zoom", &stored), 0);
    EXPECT_EQ(stored, "80");

    // The layout editor writes "size%d", the printing reads "Size%d".
    layout.WriteItemValue("I2", "size3", "777");
    EXPECT_EQ(layout.ReadItemValue("I2", "Size3", "1000"), "777");

    // A value that is not a text counts as absent.
    RegWriteInt("Quorin", "Printserv\\Stat\\I2", "Mask", 5);
    EXPECT_EQ(layout.ReadItemValue("I2", "Mask", "0"), "0");
}

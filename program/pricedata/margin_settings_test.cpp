/*
 * Runs Load against an empty section, stored values, a comma locale and a text that is not a
 * number.
 */
#include "margin_settings.h"

#include "profile.h"
#include "test_support.h"

#include <gtest/gtest.h>

TEST(MarginSettings, DefaultsAndStoredValues)
{
    // Null key and value clear the whole section, so that the first Load sees only defaults.
    WriteProfileString("Margin", nullptr, nullptr);
    ZMarginSettings settings;
    settings.Load();
    EXPECT_EQ(settings.min, 0);
    EXPECT_EQ(settings.extra, 0);
    EXPECT_TRUE(settings.longCover && settings.straddle && settings.block);

    WriteProfileString("Margin", "Min", "12.345");
    WriteProfileString("Margin", "Extra", "15");
    WriteProfileInt("Margin", "Straddle", 0);
    settings.Load();
    // 12.345 makes 1234.5 cents; the added 0.5 lifts that to 1235 before the fraction is cut off.
    EXPECT_EQ(settings.min, 1235);
    EXPECT_EQ(settings.extra, 15);
    EXPECT_FALSE(settings.straddle);
    EXPECT_TRUE(settings.block);

    {
        const quorin::testing::CommaDecimalLocale dutch;
        settings.Load();
        EXPECT_EQ(settings.min, 1235) << "the setting reads the same under a Dutch desktop";
    }

    WriteProfileString("Margin", "Min", "veel");
    settings.Load();
    EXPECT_EQ(settings.min, 0);
    WriteProfileString("Margin", nullptr, nullptr);
}

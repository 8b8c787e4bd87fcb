/*
 * Checks the texts ComputeStatTexts derives from a day series and a fixed today. Index 0 is the
 * name, 1 to 4 are last year's and this year's high and low, 5 is the last close, and 6 to 9 are
 * the changes over a year, month, week and day. Each test fills the fixture's own series and
 * compares by index.
 */
#include "stat_figures.h"

#include "day_series.h"
#include "test_calendar.h"

#include <gtest/gtest.h>

using namespace pricedata_testing;

namespace {

class StatFigures : public ::testing::Test {
protected:
    void SetUp() override { InitTestCalendar(); }

    // Prices go in as whole cents and come out with two decimals: 2640 becomes 26.40.
    void close(int year, int month, int day, int cents) { closes.SetValueAt(MakeDate(year, month, day), cents); }

    ZDaySeries closes;
    const ZDate today = FixedToday();  // Thursday 2026-12-17
};

}  // namespace

TEST_F(StatFigures, HighsLowsCurrentAndChanges)
{
    close(2025, 3, 3, 1000);
    close(2025, 6, 2, 3000);
    close(2025, 9, 1, 1000);  // a later equal low does not replace the earlier one
    close(2025, 12, 17, 2000);
    close(2026, 2, 2, 4000);
    close(2026, 11, 17, 2500);
    close(2026, 12, 10, 0);   // a close of 0 counts as missing: the week looks one day further back
    close(2026, 12, 9, 2400);
    close(2026, 12, 16, 2200);
    close(2026, 12, 17, 2640);

    const StatTexts texts = ComputeStatTexts("AHOLD", closes, today);
    EXPECT_EQ(texts[0], "AHOLD");
    EXPECT_EQ(texts[1], "20250602:30.00");
    EXPECT_EQ(texts[2], "20250303:10.00");
    EXPECT_EQ(texts[3], "20260202:40.00");
    // The close of 0 still counts as this year's low, though the week change skips it.
    EXPECT_EQ(texts[4], "20261210:0.00");
    EXPECT_EQ(texts[5], "26.40");
    EXPECT_EQ(texts[6], "Jaar:32.0%");
    // 2640 against 2000 a year earlier is 32.0%; 2500, 2400 and 2200 give the other three changes.
    EXPECT_EQ(texts[7], "Maand:5.6%");
    EXPECT_EQ(texts[8], "Week:10.0%");
    EXPECT_EQ(texts[9], "Dag:20.0%");
}

TEST_F(StatFigures, OldOrMissingClosesLeavePanesEmpty)
{
    EXPECT_EQ(ComputeStatTexts("LEEG", closes, today), (StatTexts{"LEEG"}));

    close(2026, 12, 1, 1500);
    close(2026, 12, 9, 1600);  // eight days before today: no changes
    const StatTexts old = ComputeStatTexts("OUD", closes, today);
    EXPECT_EQ(old[3], "20261209:16.00");
    EXPECT_EQ(old[4], "20261201:15.00");
    EXPECT_EQ(old[5], "16.00");
    for (int pane = 6; pane < 10; ++pane)
        EXPECT_EQ(old[static_cast<std::size_t>(pane)], "") << pane;

    close(2026, 12, 14, 1700);  // three days before today: the changes show
    close(2026, 12, 4, 1600);
    const StatTexts recent = ComputeStatTexts("RECENT", closes, today);
    EXPECT_EQ(recent[5], "17.00");
    // Both 4 and 9 December closed at 1600, so 1700 is exactly 6.25% up, which prints as 6.2.
    EXPECT_EQ(recent[8], "Week:6.2%");
    EXPECT_EQ(recent[6], "") << "no close within five days of a year before";
}

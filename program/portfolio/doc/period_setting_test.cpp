/*
 * Checks how a period entry is read, validated and written, going through the settings functions
 * themselves. Each test starts with the test calendar and emptied period sections, so the defaults
 * show through and nothing written by an earlier test remains.
 */
#include "period_setting.h"
#include "profile.h"
#include "test_calendar.h"

#include <gtest/gtest.h>

namespace {

class PeriodEntry : public ::testing::Test {
protected:
    void SetUp() override
    {
        pricedata_testing::InitTestCalendar();
        // A null key with a null value clears the whole section instead of storing an empty text.
        for (const char* section : {"PfShowPeriod", "PfPeriod"})
            WriteProfileString(section, nullptr, nullptr);
    }
};

TEST_F(PeriodEntry, DefaultsWhateverTheSection)
{
    for (const char* section : {"PfShowPeriod", "PfPeriod"}) {
        const ZPeriodEntry entry = ZPeriodEntry::Read(section);
        EXPECT_FALSE(entry.absolute);
        EXPECT_EQ(entry.dateText, "");
        EXPECT_EQ(entry.countText, "100");
        EXPECT_EQ(entry.scaleText, "jaren");
    }
}

TEST_F(PeriodEntry, ChecksDatesAndCounts)
{
    const std::string badDate = "Ongeldige datum.\nGebruik formaat jjjjmmdd";
    const std::string badCount = "Aantal moet minstens 1 zijn.";
    struct Case {
        bool absolute;
        const char* date;
        const char* count;
        std::string expected;
    };
    // 20040230 does not exist; 19960229 does, but lies before 1996-03-01. Leading digits are
    // enough for a count, and the date is not looked at when the choice is relative.
    const Case cases[] = {
        {true, "20040229", "", ""},        {true, "20040230", "", badDate}, {true, "2004-02-29", "", badDate},
        {true, "", "", badDate},           {true, "19960229", "", badDate}, {false, "", "0", badCount},
        {false, "", "-3", badCount},       {false, "", "abc", badCount},    {false, "", "12abc", ""},
        {false, "bad date unused", "5", ""},
    };
    for (const Case& c : cases) {
        const ZPeriodEntry entry{c.absolute, c.date, c.count, "jaren"};
        EXPECT_EQ(entry.Check(), c.expected) << c.date << " " << c.count;
    }
}

TEST_F(PeriodEntry, WritesOnlyWhatTheChoiceNeeds)
{
    ZPeriodEntry relative{false, "", "12abc", "maanden"};
    relative.Write("PfPeriod");
    EXPECT_EQ(GetProfileInt("PfPeriod", "Absolute", -1), 0);
    EXPECT_EQ(GetProfileInt("PfPeriod", "Count", -1), 12);
    EXPECT_EQ(GetProfileString("PfPeriod", "Scale", ""), "maanden");
    EXPECT_EQ(GetProfileString("PfPeriod", "Date", "none"), "none");

    // Runs on top of the first write: Count must still be 12 afterwards, because an absolute entry
    // leaves the relative values in place and its own 999 is not stored.
    ZPeriodEntry fixed{true, "20040229", "999", "dagen"};
    fixed.Write("PfPeriod");
    EXPECT_EQ(GetProfileInt("PfPeriod", "Absolute", -1), 1);
    EXPECT_EQ(GetProfileString("PfPeriod", "Date", ""), "20040229");
    EXPECT_EQ(GetProfileInt("PfPeriod", "Count", -1), 12) << "unchanged";
}

}  // namespace

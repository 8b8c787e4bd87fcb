/*
 * Checks the time conversions against fixed values in a zone ahead of UTC, so that mixing up local
 * and UTC time shows.
 */
#include "zip_time.h"

#include "zip_test_support.h" // sets a time zone with an offset

#include <gtest/gtest.h>

TEST(ZipTime, DosTimesAreLocalWallClock)
{
    struct Case {
        std::time_t utc;
        std::uint32_t dos; // local time in CET/CEST
    };
    // Both times have even seconds, because a DOS time counts in twos: 20 is held as 10, and the
    // way back is exact.
    const Case cases[] = {
        {1'700'000'000, ((2023u - 1980) << 9 | 11u << 5 | 14u) << 16 | (23u << 11 | 13u << 5 | 10u)}, // 22:13:20 UTC, winter
        {1'688'213'106, ((2023u - 1980) << 9 | 7u << 5 | 1u) << 16 | (14u << 11 | 5u << 5 | 3u)},     // 12:05:06 UTC, summer
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dosDateTimeFromTime(c.utc), c.dos);
        EXPECT_EQ(timeFromDosDateTime(c.dos), c.utc);
    }
    EXPECT_EQ(dosDateTimeFromTime(0), (1u << 5 | 1u) << 16);
}

TEST(ZipTime, UnixTimesAreClampedToTheSigned32BitRangeKeepingTheTimeOfDay)
{
    EXPECT_EQ(unixTimeForArchive(1'700'000'000), 1'700'000'000);
    EXPECT_EQ(unixTimeForArchive(-86400 * 400 + 3723), 3723);
    // 2145830400 is 2037-12-31 00:00 UTC, and the remainder is 16000 seconds, or 04:26:40.
    EXPECT_EQ(unixTimeForArchive(2'500'000'000LL), 2145830400 + 2'500'000'000LL % 86400);
}

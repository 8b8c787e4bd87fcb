/*
 * Checks the hexadecimal and GUID text helpers with fixed values; no component is created.
 */
#include "create_component.h"

#include <gtest/gtest.h>

namespace {

TEST(CreateComponentTest, HexToIntReadsLeadingDigits)
{
    // "0x1F" gives 0 because the x ends the number after its first digit.
    const struct {
        const char* text;
        int value;
    } cases[] = {{"1A", 26}, {"1g", 1}, {"", 0}, {"0x1F", 0}, {"ff", 255}, {"7fffffff", 0x7fffffff},
                 {"123456789", 0x23456789}, {"g1", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(HexToInt(c.text), c.value) << c.text;
}

TEST(CreateComponentTest, GuidTextRoundTrip)
{
    EXPECT_EQ(GuidToString(GUID_NULL), "{00000000-0000-0000-0000-000000000000}");
    EXPECT_EQ(StringToGuid(GuidToString(GUID_NULL)), GUID_NULL);
    // All sixteen bytes differ, so a swapped or misread position cannot go unnoticed.
    constexpr GUID guid = MakeGuid("fedcba98-7654-3210-0f1e-2d3c4b5a6978");
    const std::string text = GuidToString(guid);
    EXPECT_EQ(text, "{fedcba98-7654-3210-0f1e-2d3c4b5a6978}");
    EXPECT_EQ(text.size(), 38u);
    EXPECT_EQ(StringToGuid(text), guid);
    EXPECT_EQ(StringToGuid("{FEDCBA98-7654-3210-0F1E-2D3C4B5A6978}"), guid);
    // Data1 takes the four digits present; the later groups start past the end and read as zero.
    EXPECT_EQ(StringToGuid("{fedc"), (GUID{0xfedc, 0, 0, {}})); // nothing is validated; short texts read zeros
}

} // namespace

/*
 * Checks the font text in both directions with the resolution passed in as a number, so no screen
 * is needed. The cases cover missing fields, odd numbers, the length limit of the face and null
 * pointers, and end with the rounding that the size conversion rests on.
 */
#include "font_spec.h"

#include <gtest/gtest.h>

TEST(FontSpec, EmptySpecificationGivesDefaults)
{
    ZLogFont font;
    // Values unlike the defaults, so the checks show that parsing resets the font and does not
    // merely leave it alone.
    font.faceName = "changed";
    font.height = 99;
    int points = -7;
    EXPECT_EQ(ParseFontSpec("", &font, &points, 96), kFontSpecOk);
    EXPECT_EQ(font.faceName, "Courier New");
    EXPECT_EQ(font.height, -11);
    EXPECT_EQ(font.weight, 400);
    EXPECT_EQ(font.quality, 1);
    EXPECT_EQ(font.pitchAndFamily, 49);
    EXPECT_FALSE(font.italic);
    EXPECT_EQ(font.charSet, 0);
    EXPECT_EQ(font.outPrecision, 7);
    EXPECT_EQ(points, -7) << "no points field, points untouched";
}

TEST(FontSpec, FaceAloneKeepsEveryOtherDefault)
{
    ZLogFont font;
    EXPECT_EQ(ParseFontSpec("Arial", &font, nullptr, 96), kFontSpecOk);
    ZLogFont expected;
    expected.faceName = "Arial";
    // Compares whole structures, so a change to a field not named here would be noticed too.
    EXPECT_EQ(font, expected);
}

TEST(FontSpec, PointsBecomeHeightAndBack)
{
    ZLogFont font;
    int points = 0;
    EXPECT_EQ(ParseFontSpec("Arial,10", &font, &points, 96), kFontSpecOk);
    EXPECT_EQ(points, 10);
    // 10 * 96 / 72 = 13.33, rounded to 13 and stored as negative. On the way back 13 * 72 / 96 =
    // 9.75 rounds to 10, so the size survives.
    EXPECT_EQ(font.height, -13);
    std::string spec;
    EXPECT_EQ(FormatFontSpec(&font, &spec, 96), kFontSpecOk);
    EXPECT_EQ(spec, "Arial,10,400,1,49,0");
}

TEST(FontSpec, AllFields)
{
    ZLogFont font;
    EXPECT_EQ(ParseFontSpec("MS Sans Serif,8,700,2,34,1", &font, nullptr, 96), kFontSpecOk);
    EXPECT_EQ(font.faceName, "MS Sans Serif");
    EXPECT_EQ(font.height, -11); // 8 * 96 / 72 = 10.67
    EXPECT_EQ(font.weight, 700);
    EXPECT_EQ(font.quality, 2);
    EXPECT_EQ(font.pitchAndFamily, 34);
    EXPECT_TRUE(font.italic);
    std::string spec;
    FormatFontSpec(&font, &spec, 96);
    EXPECT_EQ(spec, "MS Sans Serif,8,700,2,34,1");
}

TEST(FontSpec, SeventhPieceIgnoredAndTextToIntegerRules)
{
    ZLogFont font;
    // "bold" and "x" have no digits, " 700" begins with a blank, and 99 is the seventh piece. The
    // height is 12 * 96 / 72 = 16 exactly.
    EXPECT_EQ(ParseFontSpec("Arial,12,bold, 700,x,1,99", &font, nullptr, 96), kFontSpecOk);
    EXPECT_EQ(font.height, -16);
    EXPECT_EQ(font.weight, 0) << "no digits give 0";
    EXPECT_EQ(font.quality, 700) << "leading blank skipped";
    EXPECT_EQ(font.pitchAndFamily, 0);
    EXPECT_TRUE(font.italic);
}

TEST(FontSpec, NoScreenKeepsDefaultHeight)
{
    ZLogFont font;
    int points = 0;
    // A resolution of 0 stands for no screen: points are still reported, but the height is not
    // computed.
    EXPECT_EQ(ParseFontSpec("Arial,10", &font, &points, 0), kFontSpecOk);
    EXPECT_EQ(points, 10);
    EXPECT_EQ(font.height, -11);
}

TEST(FontSpec, OtherResolutions)
{
    ZLogFont font;
    ParseFontSpec("Arial,10", &font, nullptr, 120);
    EXPECT_EQ(font.height, -17); // 16.67
    std::string spec;
    FormatFontSpec(&font, &spec, 120);
    // 17 * 72 / 120 = 10.2 gives back 10.
    EXPECT_EQ(spec, "Arial,10,400,1,49,0");
    FormatFontSpec(&font, &spec, 0);
    // The same 17 pixels read at 96 per inch are 12.75 points, so a font must be formatted at the
    // resolution it was parsed with to keep its size.
    EXPECT_EQ(spec, "Arial,13,400,1,49,0") << "96 pixels per inch without a screen";
}

TEST(FontSpec, FaceOfMoreThan31CharactersIsRefused)
{
    ZLogFont font;
    font.faceName = "old";
    EXPECT_EQ(ParseFontSpec(std::string(40, 'F') + ",10", &font, nullptr, 96), kFontSpecFaceTooLong);
    // The old face is gone as well: the reset happens before the length check, so a refused text
    // leaves the defaults and not the caller's values.
    EXPECT_EQ(font, ZLogFont{});
    EXPECT_EQ(ParseFontSpec(std::string(31, 'F'), &font, nullptr, 96), kFontSpecOk);
    EXPECT_EQ(font.faceName, std::string(31, 'F'));
    // Characters, not bytes: 31 two-byte letters fit.
    std::string accented;
    for (int i = 0; i < 31; ++i)
        accented += "\xC3\xA9";
    // The face is 62 bytes long but has 31 characters, exactly the limit.
    EXPECT_EQ(ParseFontSpec(accented, &font, nullptr, 96), kFontSpecOk);
}

TEST(FontSpec, NullPointers)
{
    EXPECT_EQ(ParseFontSpec("Arial", nullptr, nullptr, 96), kFontSpecNoTarget);
    std::string spec = "keep";
    EXPECT_EQ(FormatFontSpec(nullptr, &spec, 96), kFontSpecNoTarget);
    // A refused call leaves the output text as it was.
    EXPECT_EQ(spec, "keep");
    ZLogFont font;
    EXPECT_EQ(FormatFontSpec(&font, nullptr, 96), kFontSpecNoTarget);
}

TEST(FontSpec, MultiplyDivideRoundsHalfAwayFromZero)
{
    EXPECT_EQ(MultiplyDivide(10, 96, 72), 13);
    EXPECT_EQ(MultiplyDivide(-13, 72, 96), -10);
    EXPECT_EQ(MultiplyDivide(3, 1, 2), 2);
    EXPECT_EQ(MultiplyDivide(-3, 1, 2), -2);
    // -1.5 goes to -2, as with a negative dividend, so the side the minus stands on makes no
    // difference.
    EXPECT_EQ(MultiplyDivide(3, 1, -2), -2);
    EXPECT_EQ(MultiplyDivide(5, 5, 0), -1);
    // 4000000000 does not fit an int, which gives the same -1 as a zero divisor.
    EXPECT_EQ(MultiplyDivide(2000000000, 2, 1), -1);
    // The product, 6000000000, is beyond int but the quotient fits, which works only with a 64-bit
    // intermediate.
    EXPECT_EQ(MultiplyDivide(2000000000, 3, 4), 1500000000);
}

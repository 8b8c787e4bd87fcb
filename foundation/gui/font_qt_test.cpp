/*
 * Checks the Qt side of the font conversions in a process that has a GUI application and a screen.
 * Expected heights are computed from the reported resolution where the screen is used, and 96 is
 * passed in where fixed pixel sizes are compared.
 */
#include "font_qt.h"

#include <gtest/gtest.h>

TEST(FontQt, ScreenResolutionIsUsed)
{
    const int dpi = ScreenPixelsPerInch();
    // An assertion, because with a resolution of 0 the heights expected below would make no sense.
    ASSERT_GT(dpi, 0) << "the offscreen platform has a screen";
    ZLogFont font;
    int points = 0;
    EXPECT_EQ(ParseFontSpec("Arial,10", &font, &points), kFontSpecOk);
    EXPECT_EQ(points, 10);
    EXPECT_EQ(font.height, -MultiplyDivide(10, dpi, 72));
    std::string spec;
    EXPECT_EQ(FormatFontSpec(&font, &spec), kFontSpecOk);
    EXPECT_EQ(spec, "Arial,10,400,1,49,0");
}

TEST(FontQt, QFontFromLogFont)
{
    ZLogFont font;
    ParseFontSpec("DejaVu Sans,10,700,3,34,1", &font, nullptr, 96);
    // 10 points at 96 per inch are 13 pixels; quality 3 turns antialiasing off, and 34 (0x22)
    // means sans serif with variable pitch.
    const QFont q = QFontFromLogFont(font);
    EXPECT_EQ(q.family(), "DejaVu Sans");
    EXPECT_EQ(q.pixelSize(), 13);
    EXPECT_EQ(q.weight(), QFont::Bold);
    EXPECT_TRUE(q.italic());
    EXPECT_EQ(q.styleHint(), QFont::SansSerif);
    EXPECT_EQ(q.styleStrategy(), QFont::NoAntialias);
    EXPECT_FALSE(q.fixedPitch());

    // The default description has height -11 and pitch and family 0x31, hence 11 pixels, monospace
    // and fixed pitch.
    const QFont courier = QFontFromLogFont(ZLogFont{});
    EXPECT_EQ(courier.family(), "Courier New");
    EXPECT_EQ(courier.pixelSize(), 11);
    EXPECT_EQ(courier.weight(), QFont::Normal);
    EXPECT_EQ(courier.styleHint(), QFont::Monospace);
    EXPECT_TRUE(courier.fixedPitch());
}

TEST(FontQt, RoundTripKeepsWhatQFontDoesNotCarry)
{
    ZLogFont font;
    ParseFontSpec("Arial,10,400,2,34,0", &font, nullptr, 96);
    const ZLogFont back = LogFontFromQFont(QFontFromLogFont(font), font);
    // Quality 2 leaves no trace in the QFont, so it can only return through the base argument. The
    // unchanged face likewise keeps 34 from the base.
    EXPECT_EQ(back, font);
    std::string spec;
    FormatFontSpec(&back, &spec, 96);
    EXPECT_EQ(spec, "Arial,10,400,2,34,0");
}

TEST(FontQt, OtherFaceTakesItsOwnPitchAndFamily)
{
    ZLogFont base; // Courier New, fixed pitch modern
    QFont chosen("Some Sans");
    chosen.setStyleHint(QFont::SansSerif);
    chosen.setPointSize(12);
    chosen.setWeight(QFont::Bold);
    const ZLogFont font = LogFontFromQFont(chosen, base);
    EXPECT_EQ(font.faceName, "Some Sans");
    // Only the family bits are compared, as the pitch bits depend on which installed font is
    // matched.
    EXPECT_EQ(font.pitchAndFamily & 0xF0, 0x20);
    EXPECT_EQ(font.weight, 700);
    EXPECT_EQ(font.quality, base.quality);
    const int dpi = ScreenPixelsPerInch();
    // The code under test rounds in floating point, and MultiplyDivide gives the same result
    // because both round halves away from zero.
    EXPECT_EQ(font.height, -MultiplyDivide(12, dpi, 72));
}

TEST(FontQt, LongFamilyIsCutTo31Characters)
{
    const ZLogFont font = LogFontFromQFont(QFont(QString(40, 'F')));
    // A name that is too long is cut in this direction, while ParseFontSpec refuses it, as the
    // last test shows.
    EXPECT_EQ(font.faceName, std::string(31, 'F'));
}

TEST(FontQt, CreateFontFromSpec)
{
    QFont font;
    EXPECT_EQ(CreateFontFromSpec("Arial,10", &font), kFontSpecOk);
    EXPECT_EQ(font.family(), "Arial");
    EXPECT_EQ(font.pixelSize(), MultiplyDivide(10, ScreenPixelsPerInch(), 72));
    // The text is valid here, so the null font is what gets reported.
    EXPECT_EQ(CreateFontFromSpec("Arial", nullptr), kFontNotCreated);
    EXPECT_EQ(CreateFontFromSpec(std::string(40, 'x'), &font), kFontSpecFaceTooLong);
}

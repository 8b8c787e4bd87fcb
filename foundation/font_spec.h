#pragma once
// The font specification: the short text in which a chosen font is stored and
// passed between the program and its components, "face,points,weight,quality,
// pitchAndFamily,italic" (for example "MS Sans Serif,8,400,1,34,0"), and its
// conversion to and from a logical font description. The screen's pixels per
// inch are passed in here; foundation_gui takes them from the screen and turns
// the description into a QFont.
#include <string>

// The longest face name a logical font holds, in characters.
inline constexpr int kFontFaceMaxChars = 31;

// A logical font description with the fields and codes of a Windows LOGFONT.
// The defaults are those of an empty specification.
struct ZLogFont {
    int height = -11;         // negative: character height in pixels
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;         // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = 0;          // ANSI
    int outPrecision = 7;     // TrueType only
    int clipPrecision = 0;
    int quality = 1;          // draft
    int pitchAndFamily = 49;  // 0x31: fixed pitch, modern family
    std::string faceName = "Courier New";

    bool operator==(const ZLogFont&) const = default;
};

// Results of ParseFontSpec and FormatFontSpec.
enum FontSpecResult : int {
    kFontSpecOk = 0,
    kFontSpecNoTarget = 1,    // a null font or spec pointer
    kFontSpecFaceTooLong = 2, // the face has more than kFontFaceMaxChars characters; *font keeps the defaults
};

// a * b / c rounded to the nearest integer, halves away from zero, in 64 bits;
// -1 when c is 0.
int MultiplyDivide(int a, int b, int c);

// Fills *font from spec: the defaults, then the fields present, in order,
// each field after the face read as a decimal integer (no digits give 0);
// a seventh field is ignored. The points field goes to *points when points is
// given, and makes the height -(points * pixelsPerInch / 72), rounded; with
// pixelsPerInch <= 0 (no screen) the height stays -11.
int ParseFontSpec(const std::string& spec, ZLogFont* font, int* points, int pixelsPerInch);

// Writes the specification of *font: face, points = |height * 72 /
// pixelsPerInch| rounded (96 pixels per inch when pixelsPerInch <= 0),
// weight, quality, pitch and family, italic.
int FormatFontSpec(const ZLogFont* font, std::string* spec, int pixelsPerInch);

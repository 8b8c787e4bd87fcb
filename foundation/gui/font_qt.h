#pragma once
// Font specifications on the screen: the parse and format functions with the
// screen's pixels per inch, and the conversion between a logical font
// description and a QFont. Needs Qt Gui only.
#include "font_spec.h"

#include <QFont>

// The primary screen's logical pixels per inch (vertical), rounded; 0 when the
// process has no GUI application or no screen.
int ScreenPixelsPerInch();

// ParseFontSpec and FormatFontSpec with the screen's pixels per inch.
int ParseFontSpec(const std::string& spec, ZLogFont* font, int* points);
int FormatFontSpec(const ZLogFont* font, std::string* spec);

// The QFont that draws the logical font: family, pixel size, weight, italic,
// underline, strike-out, antialiasing from the quality (3 none, 4 and 5
// preferred) and style hint and fixed pitch from the pitch and family.
QFont QFontFromLogFont(const ZLogFont& font);

// The logical font of a QFont. Fields that a QFont does not carry (quality,
// character set, precisions) come from base; so does the pitch and family
// while the face stays base's, else it is derived from the font.
ZLogFont LogFontFromQFont(const QFont& font, const ZLogFont& base = {});

// Results of CreateFontFromSpec beyond those of ParseFontSpec.
inline constexpr int kFontNotCreated = 10;

// Parses spec (without points) into *font. Returns the parse's error, or
// kFontNotCreated when font is null.
int CreateFontFromSpec(const std::string& spec, QFont* font);

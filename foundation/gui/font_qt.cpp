/*
 * Ties the font text to the screen and to Qt. The short overloads of ParseFontSpec and
 * FormatFontSpec look up the resolution and pass it to the versions that take it as an argument.
 * CreateFontFromSpec chains the parse with QFontFromLogFont, and LogFontFromQFont goes the other
 * way, filling what a QFont cannot express from a base description.
 */
#include "font_qt.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// Family bits of the pitch-and-family byte.
constexpr int kFamilyRoman = 0x10;
constexpr int kFamilySwiss = 0x20;
constexpr int kFamilyModern = 0x30;
constexpr int kFamilyScript = 0x40;
constexpr int kFamilyDecorative = 0x50;
// The pitch sits in the low two bits, below the family: 34 is 0x22, swiss with variable pitch, and
// 49 is 0x31, modern with fixed pitch.
constexpr int kFixedPitch = 1;
constexpr int kVariablePitch = 2;

QFont::StyleHint styleHintOf(int pitchAndFamily)
{
    switch (pitchAndFamily & 0xF0) {
    case kFamilyRoman:
        return QFont::Serif;
    case kFamilySwiss:
        return QFont::SansSerif;
    case kFamilyModern:
        return QFont::Monospace;
    case kFamilyScript:
        return QFont::Cursive;
    case kFamilyDecorative:
        return QFont::Decorative;
    default:
        return QFont::AnyStyle;
    }
}

// The reverse of styleHintOf. Monospace and TypeWriter share the modern family, so a TypeWriter
// hint comes back as Monospace; hints without a family give 0.
int familyOf(QFont::StyleHint hint)
{
    switch (hint) {
    case QFont::Serif:
        return kFamilyRoman;
    case QFont::SansSerif:
        return kFamilySwiss;
    case QFont::Monospace:
    case QFont::TypeWriter:
        return kFamilyModern;
    case QFont::Cursive:
        return kFamilyScript;
    case QFont::Decorative:
        return kFamilyDecorative;
    default:
        return 0;
    }
}

QFont::StyleStrategy strategyOf(int quality)
{
    switch (quality) {
    case 3:
        return QFont::NoAntialias;
    case 4:
    case 5:
        return QFont::PreferAntialias;
    default:
        return QFont::PreferDefault;
    }
}

} // namespace

int ScreenPixelsPerInch()
{
    // The cast gives null both without an application and with a console-only QCoreApplication; a
    // screen is asked for only when there is a GUI application.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 0;
}

int ParseFontSpec(const std::string& spec, ZLogFont* font, int* points)
{
    // Without a screen this passes 0, which leaves the height at its default when parsing and
    // means 96 per inch when formatting.
    return ParseFontSpec(spec, font, points, ScreenPixelsPerInch());
}

int FormatFontSpec(const ZLogFont* font, std::string* spec)
{
    return FormatFontSpec(font, spec, ScreenPixelsPerInch());
}

QFont QFontFromLogFont(const ZLogFont& font)
{
    QFont out(QString::fromStdString(font.faceName));
    // QFont takes only pixel sizes above zero, so a height of 0 leaves its own default size.
    if (font.height != 0)
        out.setPixelSize(std::abs(font.height));
    // Zero or a negative weight becomes normal, 400; others are held within 1 to 1000, the range
    // QFont accepts.
    out.setWeight(static_cast<QFont::Weight>(font.weight > 0 ? std::clamp(font.weight, 1, 1000) : 400));
    out.setItalic(font.italic);
    out.setUnderline(font.underline);
    out.setStrikeOut(font.strikeOut);
    out.setStyleHint(styleHintOf(font.pitchAndFamily), strategyOf(font.quality));
    out.setFixedPitch((font.pitchAndFamily & 0x03) == kFixedPitch);
    return out;
}

ZLogFont LogFontFromQFont(const QFont& font, const ZLogFont& base)
{
    ZLogFont out = base;
    // Cut to the limit that ParseFontSpec enforces, so the face can be stored and read back.
    const std::string face = font.family().left(kFontFaceMaxChars).toStdString();
    if (face != base.faceName) {
        // QFontInfo describes the font actually matched, whereas font.fixedPitch() would only
        // repeat what was asked for.
        const int pitch = QFontInfo(font).fixedPitch() ? kFixedPitch : kVariablePitch;
        out.pitchAndFamily = familyOf(font.styleHint()) | pitch;
    }
    out.faceName = face;
    // pixelSize() is -1 for a font set in points. Its height is then worked out: 12 points at 96
    // per inch give -16.
    if (font.pixelSize() > 0) {
        out.height = -font.pixelSize();
    } else {
        const int dpi = ScreenPixelsPerInch();
        out.height = -static_cast<int>(std::lround(font.pointSizeF() * (dpi > 0 ? dpi : 96) / 72.0));
    }
    out.weight = font.weight();
    out.italic = font.italic();
    out.underline = font.underline();
    out.strikeOut = font.strikeOut();
    return out;
}

int CreateFontFromSpec(const std::string& spec, QFont* font)
{
    ZLogFont logFont;
    // The parse comes first, so its error wins over a null font, and *font is written only on
    // success.
    if (const int result = ParseFontSpec(spec, &logFont, nullptr); result != kFontSpecOk)
        return result;
    if (!font)
        return kFontNotCreated;
    *font = QFontFromLogFont(logFont);
    return kFontSpecOk;
}

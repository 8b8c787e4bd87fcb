#pragma once
// The page fonts of a grid's print, asked for cell by cell: each screen font
// becomes its page font (twips, at one scale) once, with its metrics, and
// each text is measured once per font. A large grid holds few fonts and
// repeats most of its texts.
#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <array>
#include <optional>
#include <unordered_map>

// Numbers are most of a large grid's distinct texts. Where a font neither
// kerns nor joins any two of the characters numbers are written with, a
// number is exactly as wide as its characters' advances together, which is
// far cheaper to find than laying the number out.
class ZNumberAdvances {
public:
    explicit ZNumberAdvances(const QFontMetricsF& metrics);
    // Nothing when text holds another character or the font lays these out otherwise than their sum.
    std::optional<double> Width(const QString& text) const;

private:
    std::array<double, 128> m_advances{};  // -1 for a character that is not in numbers
    bool m_additive = false;
};

class ZPageFonts {
public:
    struct Entry {
        QFont font;
        QFontMetricsF metrics;
        double height;
    };
    explicit ZPageFonts(double scale = 1.0) : m_scale(scale) {}
    // The entry stays where it is while the cache lives.
    const Entry& Get(const QFont& font);
    // The advance of text in the page font of font.
    double TextWidth(const QFont& font, const QString& text);

private:
    struct Slot {
        Entry entry;
        std::unordered_map<QString, double> textWidths;
        std::optional<ZNumberAdvances> numbers;  // made when a text is first measured
    };
    Slot& slot(const QFont& font);

    double m_scale;
    std::unordered_map<QString, Slot> m_slots;
    QFont m_lastFont;
    Slot* m_last = nullptr;
};

#include "page_fonts.h"

#include "print_document.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {
constexpr std::string_view kNumberChars = "0123456789.,-+%";
}  // namespace

ZNumberAdvances::ZNumberAdvances(const QFontMetricsF& metrics)
{
    m_advances.fill(-1);
    const auto advance = [this](char c) { return m_advances[static_cast<unsigned char>(c)]; };
    for (const char c : kNumberChars)
        m_advances[static_cast<unsigned char>(c)] = metrics.horizontalAdvance(QString(QLatin1Char(c)));
    for (const char a : kNumberChars)
        for (const char b : kNumberChars)
            if (metrics.horizontalAdvance(QString(QLatin1Char(a)) + QLatin1Char(b)) != advance(a) + advance(b))
                return;
    m_additive = true;
}

std::optional<double> ZNumberAdvances::Width(const QString& text) const
{
    if (!m_additive)
        return std::nullopt;
    double sum = 0;
    for (const QChar c : text) {
        const double each = c.unicode() < m_advances.size() ? m_advances[c.unicode()] : -1;
        if (each < 0)
            return std::nullopt;
        sum += each;
    }
    return sum;
}

ZPageFonts::Slot& ZPageFonts::slot(const QFont& font)
{
    // Neighbouring cells mostly share a font: no key is made for them.
    if (m_last && font == m_lastFont)
        return *m_last;
    const QString key = font.key();
    auto found = m_slots.find(key);
    if (found == m_slots.end()) {
        QFont page = PageFont(font);
        page.setPixelSize(std::max(1, static_cast<int>(std::lround(page.pixelSize() * m_scale))));
        const QFontMetricsF metrics(page);
        found = m_slots.emplace(key, Slot{Entry{page, metrics, metrics.height()}, {}, std::nullopt}).first;
    }
    m_lastFont = font;
    m_last = &found->second;
    return *m_last;
}

const ZPageFonts::Entry& ZPageFonts::Get(const QFont& font)
{
    return slot(font).entry;
}

double ZPageFonts::TextWidth(const QFont& font, const QString& text)
{
    Slot& found = slot(font);
    if (!found.numbers)
        found.numbers.emplace(found.entry.metrics);
    if (const std::optional<double> number = found.numbers->Width(text))
        return *number;
    // Laying out a text is the dear part, and a column repeats its other texts (kinds, names).
    auto [width, added] = found.textWidths.try_emplace(text, 0.0);
    if (added)
        width->second = found.entry.metrics.horizontalAdvance(text);
    return width->second;
}

// Page fonts measure every text as laying it out in the page font would,
// numbers included, whichever font asked before.
#include "page_fonts.h"
#include "print_document.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

QFont Font(const char* family, int points, bool bold = false, bool italic = false)
{
    QFont font(QString::fromLatin1(family), points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

TEST(PageFonts, TextsAndNumbersMeasureAsTheirLayoutInEachPageFont)
{
    const QFont fonts[] = {Font("MS Sans Serif", 8), Font("Times New Roman", 11, true, true), Font("Courier New", 10),
                           Font("DejaVu Sans", 7, false, true)};
    const QString texts[] = {"20070213", "-1.234.567,89", "0.00%", "+12", "1,5", "Fonds 7", "Verkoop aandelen",
                             QString::fromUtf8("Ärmel 12"), "12 345", "AV1", ""};
    ZPageFonts cache;  // one cache for all fonts: no font may answer with another's widths
    for (int pass = 0; pass < 2; ++pass) {
        for (const QFont& font : fonts) {
            const QFontMetricsF exact(PageFont(font));
            for (const QString& text : texts)
                EXPECT_EQ(cache.TextWidth(font, text), exact.horizontalAdvance(text))
                    << font.toString().toStdString() << " \"" << text.toStdString() << "\" pass " << pass;
        }
    }
}

TEST(PageFonts, AScaledCacheGivesSmallerPageFontsThatStayPut)
{
    const QFont font = Font("DejaVu Sans", 10);
    ZPageFonts half(0.5);
    const ZPageFonts::Entry& entry = half.Get(font);
    EXPECT_EQ(entry.font.pixelSize(), std::lround(PageFont(font).pixelSize() * 0.5));
    for (int points = 6; points < 40; ++points)
        half.Get(Font("DejaVu Sans", points));
    EXPECT_EQ(&half.Get(font), &entry);
    EXPECT_DOUBLE_EQ(entry.height, QFontMetricsF(entry.font).height());
}

}  // namespace

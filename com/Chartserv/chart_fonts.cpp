#include "chart_fonts.h"

#include <QFontMetrics>
#include <QStringList>

namespace {

// A font specification is "face,points,weight,quality,pitch and family,italic";
// missing trailing fields keep their defaults, quality and pitch do not
// matter to a painter.
QFont fontFromSpec(const std::string& spec)
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(11);
    const QStringList fields = QString::fromStdString(spec).split(QLatin1Char(','));
    if (spec.empty())
        return font;
    if (!fields.value(0).isEmpty())
        font.setFamily(fields[0].left(31));
    if (const int points = fields.value(1).trimmed().toInt(); points > 0)
        font.setPointSize(points);
    if (const int weight = fields.value(2).trimmed().toInt(); weight >= 1 && weight <= 1000)
        font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(fields.value(5).trimmed().toInt() != 0);
    return font;
}

} // namespace

ZPaneFonts ZPaneFonts::FromSpec(const std::string& spec)
{
    ZPaneFonts fonts;
    fonts.label = fontFromSpec(spec);
    const QFontMetrics metrics(fonts.label);
    fonts.labelSize = {metrics.averageCharWidth(), metrics.height()};
    fonts.rotatedSize = fonts.labelSize;
    return fonts;
}

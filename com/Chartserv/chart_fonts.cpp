#include "chart_fonts.h"

#include "font_qt.h"

#include <QFontMetrics>

ZPaneFonts ZPaneFonts::FromSpec(const std::string& spec)
{
    ZPaneFonts fonts;
    // A specification that does not parse leaves the default font.
    if (CreateFontFromSpec(spec, &fonts.label) != 0)
        CreateFontFromSpec({}, &fonts.label);
    const QFontMetrics metrics(fonts.label);
    fonts.labelSize = {metrics.averageCharWidth(), metrics.height()};
    fonts.rotatedSize = fonts.labelSize;
    return fonts;
}

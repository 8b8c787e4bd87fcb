/*
 * Keeps one pane's data and value range in step and paints them. Additions go into data_ and
 * stretch the range of scale_; Refit then recomputes the mapping, which has to happen before Draw
 * can place the new data by it. Draw paints the axes first because they fill the tick lists that
 * the grid reads, then the data and, last, the mouse readout. Mouse positions arrive with y
 * downwards and are flipped before they reach scale_.
 */
#include "chart_pane.h"

#include "chart_colors.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr ZColor kGridColor = 0x646464;

} // namespace

// Members are built in declaration order, so fonts_ is ready when scale_ reads its character
// sizes.
ZChartPane::ZChartPane(const std::string& fontSpec, ZChartAxis::LabelSource labels)
    : fontSpec_(fontSpec),
      fonts_(ZPaneFonts::FromSpec(fontSpec)),
      xAxis_(0, labels),
      yAxis_(1, labels),
      scale_(fonts_.labelSize, fonts_.rotatedSize)
{
}

void ZChartPane::widen(double x, double y)
{
    scale_.Extend(x, y);
    refitPending_ = true;
}

void ZChartPane::AddPoint(const char* name, double x, double y, int paneIndex)
{
    data_.SeriesNamed(name ? name : "", paneIndex).Add(x, y);
    widen(x, y);
}

void ZChartPane::AddBasePoint(double x, double y)
{
    data_.baseLine().Add(x, y);
    widen(x, y);
}

void ZChartPane::AddBar(double x1, double y1, double x2, double y2, ZColor colour, int paneIndex)
{
    data_.AddBar({x1, y1, x2, y2, colour, paneIndex});
    // Both corners count towards the range, so a bar standing on 0 pulls the minimum down to 0,
    // and a logarithmic scale turns linear at the next Refit.
    widen(x1, y1);
    widen(x2, y2);
}

void ZChartPane::SetSeriesColor(const char* name, ZColor colour)
{
    if (ZChartSeries* series = data_.FindSeries(name ? name : ""))
        series->SetColor(colour);
}

void ZChartPane::Refit()
{
    // Two missing values leave the range alone but still make the scale recompute its mapping.
    scale_.Widen(ZChartScale::kNoValue, ZChartScale::kNoValue);
    scale_.SetZoom(1, 1, ZChartScale::kRangeMinimum, ZChartScale::kRangeMinimum);
    refitPending_ = false;
}

void ZChartPane::Clear()
{
    data_.Clear();
    scale_.Reset(fonts_.labelSize, fonts_.rotatedSize);
    refitPending_ = false;
}

void ZChartPane::SetFont(const std::string& spec)
{
    fontSpec_ = spec;
    fonts_ = ZPaneFonts::FromSpec(spec);
    scale_.Reset(fonts_.labelSize, fonts_.rotatedSize);
    // New margins must not hide the data: the range is built again from them.
    for (const ZPoint& p : data_.baseLine().points())
        scale_.Extend(p.x, p.y);
    for (const ZChartSeries& series : data_.series())
        for (const ZPoint& p : series.points())
            scale_.Extend(p.x, p.y);
    for (const ZChartBar& bar : data_.bars()) {
        scale_.Extend(bar.x1, bar.y1);
        scale_.Extend(bar.x2, bar.y2);
    }
    Refit();
}

void ZChartPane::Resize(int width, int height, double dpiX, double dpiY)
{
    width_ = width;
    height_ = height;
    // The scale wants hundredths of an inch: 400 pixels at 96 per inch are about 416.7.
    scale_.Resize(width, height, width * 100.0 / dpiX, height * 100.0 / dpiY);
}

QRect ZChartPane::ReadoutRect() const
{
    const int h = scale_.height();
    const int B = scale_.bottomMargin();
    return QRect(QPoint(-3, h - B), QPoint(2 * scale_.leftMargin() + 3, h));
}

bool ZChartPane::InPlotArea(QPoint pixel) const
{
    // Pixel y is flipped to count from the bottom: with height 300 and margin 31, y 269 is inside
    // and 270 is not.
    return pixel.x() >= scale_.leftMargin()
           && scale_.height() - pixel.y() >= scale_.bottomMargin();
}

ZValuePoint ZChartPane::ValueAt(QPoint pixel) const
{
    return scale_.ValueAtPixel(pixel.x(), scale_.height() - pixel.y());
}

std::string ZChartPane::PositionText(QPoint pixel) const
{
    const ZValuePoint v = ValueAt(pixel);
    return "(" + xAxis_.ShortLabel(v.x) + "," + yAxis_.ShortLabel(v.y) + ")";
}

void ZChartPane::Draw(QPainter& painter, std::optional<QPoint> mouse) const
{
    // The pane's own size: the scale may carry another pane's width.
    const int w = width_;
    const int h = height_;
    painter.fillRect(0, 0, w, h, toQColor(background_));
    // Without an x range there is nothing to map, so the background is the whole picture.
    if (scale_.isXRangeEmpty())
        return;
    const int L = scale_.leftMargin();
    const int B = scale_.bottomMargin();

    painter.save();
    painter.setClipRect(QRect(0, h - B - 4, w, B + 8));
    std::vector<double> barCentres;
    if (!data_.bars().empty())
        barCentres = data_.BarCentres(kMaxBarTicks);
    xAxis_.Paint(painter, scale_, fonts_, w, h, barCentres, xTicks_);

    painter.setClipRect(QRect(-3, 0, L + 6, h));
    yAxis_.Paint(painter, scale_, fonts_, w, h, {}, yTicks_);

    // Clipping to the plot keeps lines off the axis labels, and the grid goes first so that the
    // data lie over it.
    painter.setClipRect(QRect(L, 0, w - L, h - B));
    drawGrid(painter);
    data_.Draw(painter, scale_, h);

    if (mouse && options_.showMouse && InPlotArea(*mouse) && scale_.HasRange()) {
        // This clip replaces the plot's, since the readout sits in the margin corner.
        painter.setClipRect(ReadoutRect());
        drawReadout(painter, *mouse);
    }
    painter.restore();
}

void ZChartPane::drawGrid(QPainter& painter) const
{
    const int w = width_;
    const int h = height_;
    painter.setPen(QPen(toQColor(kGridColor), 1));
    if (options_.verticalGrid)
        for (double x : xTicks_)
            painter.drawLine(QPointF(x, h - scale_.bottomMargin()), QPointF(x, 0));
    if (options_.horizontalGrid)
        for (double y : yTicks_)
            painter.drawLine(QPointF(scale_.leftMargin(), y), QPointF(w, y));
    painter.setPen(Qt::black);
}

void ZChartPane::drawReadout(QPainter& painter, QPoint mouse) const
{
    const ZValuePoint v = ValueAt(mouse);
    const int h = scale_.height();
    const int B = scale_.bottomMargin();
    const QFontMetrics metrics(fonts_.label);
    painter.setFont(fonts_.label);
    painter.setPen(Qt::black);
    // On a patch of background, so the readout stays legible over the labels.
    auto drawBoxed = [&](int x, int top, const QString& text) {
        painter.fillRect(x, top, metrics.horizontalAdvance(text) + 2, metrics.height(),
                         toQColor(background_));
        painter.drawText(x + 1, top + metrics.ascent(), text);
    };
    // With height 300, margin 31 and a 13-pixel font, the y text starts at 271 and the x text at
    // 285, so the two lines do not overlap.
    drawBoxed(3 * fonts_.labelSize.width, h - B / 2,
              QString::fromStdString(xAxis_.ShortLabel(v.x)).trimmed());
    drawBoxed(1, h - B + 2, QString::fromStdString(yAxis_.ShortLabel(v.y)).trimmed());
}

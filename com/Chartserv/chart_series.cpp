/*
 * Holds the points and bars of a pane and paints them with a scale that turns values into pixels.
 * Points go into a base line or a series found by name, bars into a list sorted on insertion, so
 * drawing just walks the containers in stored order. Lines are thinned per pixel column before
 * they reach the painter. The scale counts y upwards and the painter downwards, hence the height -
 * y in the drawing code.
 */
#include "chart_series.h"

#include "chart_colors.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

// Appends the screen positions of the points, collapsing each run of
// consecutive points inside one pixel column to its first, lowest, highest
// and last point: the drawn line covers the same pixels, and a series of
// many thousand points costs about as much as the pane is wide.
void appendDecimated(QPolygonF& out, const std::vector<ZPoint>& points, const ZChartScale& scale,
                     int height)
{
    out.reserve(static_cast<qsizetype>(std::min<std::size_t>(points.size(), 8192)));
    std::size_t i = 0;
    while (i < points.size()) {
        // A run holds at least point i, so i always advances. Points that go back in x just start
        // a new run.
        const ZPixelPoint p = scale.ToPixel(points[i].x, points[i].y);
        const double column = std::floor(p.x);
        QPointF first(p.x, height - p.y), low = first, high = first, last = first;
        std::size_t lowAt = i, highAt = i;
        std::size_t j = i + 1;
        for (; j < points.size(); ++j) {
            const ZPixelPoint q = scale.ToPixel(points[j].x, points[j].y);
            if (std::floor(q.x) != column)
                break;
            last = QPointF(q.x, height - q.y);
            // Screen y grows downwards, so the lowest point has the largest y.
            if (last.y() > low.y()) {
                low = last;
                lowAt = j;
            }
            if (last.y() < high.y()) {
                high = last;
                highAt = j;
            }
        }
        out << first;
        if (j - i > 1) {
            // The extremes go out in the order they came, so the line runs as the data does:
            // screen y 5, 9, 1, 4 gives 5, 9, 1, 4, not a detour over 1 first.
            if (lowAt < highAt) {
                out << low << high;
            } else {
                out << high << low;
            }
            out << last;
        }
        i = j;
    }
}

} // namespace

void ZChartSeries::Draw(QPainter& painter, const ZChartScale& scale, int height) const
{
    if (points_.size() < 2)
        return;
    QPolygonF line;
    appendDecimated(line, points_, scale, height);
    painter.save();
    painter.setPen(QPen(toQColor(color_), 1));
    painter.drawPolyline(line);
    painter.restore();
}

void ZChartBar::Draw(QPainter& painter, const ZChartScale& scale, int height) const
{
    const ZPixelPoint a = scale.ToPixel(x1, y1);
    const ZPixelPoint b = scale.ToPixel(x2, y2);
    // The corners may come in either order. The aligned rectangle grows outwards to whole pixels,
    // so a bar from x 10.2 to 10.6 still fills column 10.
    const QRectF rect = QRectF(QPointF(a.x, height - a.y), QPointF(b.x, height - b.y)).normalized();
    painter.fillRect(rect.toAlignedRect(), toQColor(colour));
}

// Stops at the first name not less than the wanted one, which is either the match or the place to
// insert. The pane number counts just for a new series. List nodes stay put, so the reference
// survives later insertions.
ZChartSeries& ZChartData::SeriesNamed(const std::string& name, int pane)
{
    auto at = std::find_if(series_.begin(), series_.end(),
                           [&](const ZChartSeries& s) { return !(s.name() < name); });
    if (at != series_.end() && at->name() == name)
        return *at;
    return *series_.emplace(at, name, pane);
}

ZChartSeries* ZChartData::FindSeries(const std::string& name)
{
    auto at = std::find_if(series_.begin(), series_.end(),
                           [&](const ZChartSeries& s) { return s.name() == name; });
    return at == series_.end() ? nullptr : &*at;
}

void ZChartData::AddBar(const ZChartBar& bar)
{
    // Inserting before the first bar with an equal or larger x1 puts a later bar ahead of an equal
    // earlier one.
    auto at = std::find_if(bars_.begin(), bars_.end(),
                           [&](const ZChartBar& b) { return !b.IsLess(bar); });
    bars_.insert(at, bar);
}

void ZChartData::Clear()
{
    // The base line loses its points but keeps its colour; named series go with their colours.
    base_.Clear();
    series_.clear();
    bars_.clear();
}

bool ZChartData::HasData() const
{
    return !base_.empty()
           || std::any_of(series_.begin(), series_.end(),
                          [](const ZChartSeries& s) { return !s.empty(); });
}

std::vector<double> ZChartData::BarCentres(std::size_t limit) const
{
    std::vector<double> centres;
    for (const ZChartBar& bar : bars_) {
        if (centres.size() == limit)
            break;
        // Order follows x1, so centres can step back: bars 0 to 10 and 1 to 3 give 5, then 2.
        centres.push_back(bar.CenterX());
    }
    return centres;
}

void ZChartData::Draw(QPainter& painter, const ZChartScale& scale, int height) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    base_.Draw(painter, scale, height);
    for (const ZChartSeries& s : series_)
        s.Draw(painter, scale, height);
    // Bars come last and cover the lines, with smoothing off so their edges stay sharp.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const ZChartBar& bar : bars_)
        bar.Draw(painter, scale, height);
    painter.restore();
}

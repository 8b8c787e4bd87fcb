/*
 * Chooses tick values for one chart axis, words their labels and paints the axis into the margin
 * of a pane. Painting asks the scale for the visible value range, picks a round step for it, and
 * converts each tick back to a pixel. On the x axis, ticks may first be moved to a better day, or
 * be replaced by given bar centres. The pixel positions drawn are handed back to the caller, up to
 * a fixed number.
 */
#include "chart_axis.h"

#include "chart_colors.h"
#include "chart_fonts.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// A runaway range must not turn one paint into millions of ticks.
constexpr int kMaxTicks = 1000;
// Tolerance for comparing tick values built from repeated steps.
constexpr double kTickEpsilon = 1e-9;

// A label source can hide a label by returning a single space; an empty string asks for the plain
// number instead.
bool isShown(const std::string& label)
{
    return !label.empty() && label != " ";
}

// Writes a label centred under an x tick, unless it would run into the
// previous one; freeFrom is where the next label may start.
void drawLabelUnder(QPainter& painter, const QFontMetrics& metrics, int px, int axisY,
                    const QString& label, int& freeFrom)
{
    if (!isShown(label.toStdString()))
        return;
    // The label is centred on px: 40 pixels wide at px 100, it starts at 80, and the next may
    // start one average character after 120.
    const int width = metrics.horizontalAdvance(label);
    const int left = px - width / 2;
    if (left < freeFrom)
        return;
    painter.drawText(left, axisY + 4 + metrics.ascent(), label);
    freeFrom = left + width + metrics.averageCharWidth();
}

int integerTowardZero(double value)
{
    return truncateToInt(value);
}

} // namespace

// The format must take exactly one double. snprintf returns the length the full text needs, so a
// text that does not fit the buffer, such as 1e300 in "%5.0f" with 301 digits, is written a second
// time at its true size.
std::string formatNumber(const char* format, double value)
{
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    if (n < 0)
        return {};
    if (static_cast<std::size_t>(n) < sizeof buffer)
        return std::string(buffer, static_cast<std::size_t>(n));
    // One extra character makes room for the closing NUL, which the resize below drops again.
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, value);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

ZChartAxis::ZChartAxis(int axis, LabelSource labels) : axis_(axis), labels_(std::move(labels)) {}

std::string ZChartAxis::Label(double value) const
{
    std::string text = labels_ ? labels_(axis_, value) : std::string();
    return text.empty() ? formatNumber("%5.0f", value) : text;
}

std::string ZChartAxis::ShortLabel(double value) const
{
    std::string text = Label(value);
    for (char separator : {'.', ','}) {
        const auto at = text.find(separator);
        // Cuts after two characters behind the separator without rounding: "12.3456" becomes
        // "12.34".
        if (at != std::string::npos && text.size() > at + 3)
            text.resize(at + 3);
    }
    return text;
}

// Splits the range into about n parts and rounds the part to a handy step. For n = 4 over 0 to 100
// the part is 25, the step 20, the first tick 0 and the last 80.
ZTicks ZChartAxis::TickStep(int n, double lo, double hi) const
{
    n = std::max(n, 2);
    const double d = (hi - lo) / n;
    // Written as a negated test so that NaN is caught along with empty and reversed ranges.
    if (!(d > 0) || !std::isfinite(d))
        return {1, 1, 1};

    double step;
    if (date_) {
        step = d < 3      ? 1
               : d < 10   ? 7
               : d < 20   ? 14
               : d < 50   ? 30
               : d < 150  ? 91
               : d < 600  ? 365
               : d < 3000 ? 1826
                          : d;
    } else {
        const double exponent = std::log10(d);
        // The cast cuts toward zero, so a negative exponent needs one less: for d = 0.03 it is
        // about -1.5, k is -2, p is 0.01, r is 3 and the step 0.02.
        const int k = static_cast<int>(exponent) - (exponent < 0 ? 1 : 0);
        const double p = std::pow(10.0, k);
        const double r = d / p;
        step = r < 1.5 ? p : r < 4 ? 2 * p : 5 * p;
    }

    // Steps of 1 or more count from zero, so the ticks stay multiples of the step while the range
    // moves. Smaller steps count from a whole number near lo.
    const double start = step >= 1 ? 0.0 : integerTowardZero(lo);
    double first;
    // A lower bound of 0 or more may itself be a tick; a negative one may not, so lo = -20 with
    // step 20 starts at 0. The tolerance keeps rounding noise from shifting the result by a whole
    // step.
    if (lo >= 0)
        first = start + std::ceil((lo - start) / step - kTickEpsilon) * step;
    else  // the first grid value strictly above lo
        first = start + (std::floor((lo - start) / step + kTickEpsilon) + 1) * step;
    // The last tick stays below hi. When no tick fits, last lies before first and the paint loops
    // draw nothing.
    double last;
    if (first >= hi)
        last = first - step;
    else
        last = first + (std::ceil((hi - first) / step - kTickEpsilon) - 1) * step;
    return {step, first, last};
}

// Tries whole offsets around the tick and takes the earliest whose label ends as wanted, not the
// nearest. It relies on the label text alone, so the labels must end in the day for a match to
// mean anything.
double ZChartAxis::AlignDate(double tick, double step) const
{
    if (step <= 5 || Label(tick).size() <= 3)
        return tick;
    // Weekly ticks go to days ending in 1, longer ones to the first of a month.
    const bool weekly = step <= 10;
    const std::string ending = weekly ? "1" : "01";
    const int from = weekly ? -4 : -15;
    const int to = weekly ? 5 : 16;
    for (int offset = from; offset <= to; ++offset) {
        const std::string label = Label(tick + offset);
        if (label.size() >= ending.size()
            && label.compare(label.size() - ending.size(), ending.size(), ending) == 0)
            return tick + offset;
    }
    return tick;
}

// Unlike Label, the fallback number shows two decimals when the caller asks for a fraction.
std::string ZChartAxis::tickLabel(double value, bool fraction) const
{
    std::string text = labels_ ? labels_(axis_, value) : std::string();
    return text.empty() ? formatNumber(fraction ? "%5.2f" : "%5.0f", value) : text;
}

// Expects Paint to have set the font and the black pen, and puts that pen back after each label
// for the next tick line.
void ZChartAxis::paintBarTicks(QPainter& painter, const ZChartScale& scale,
                               const ZPaneFonts& fonts, int width, int height, double yLow,
                               const std::vector<double>& barCentres,
                               std::vector<double>& tickPositions) const
{
    const QFontMetrics metrics(fonts.label);
    const int axisY = height - scale.bottomMargin();
    int freeFrom = INT_MIN;
    for (double centre : barCentres) {
        const int px = truncateToInt(scale.ToPixel(centre, yLow).x);
        if (px < scale.leftMargin() || px > width)  // scrolled out of view
            continue;
        painter.drawLine(px, axisY - 1, px, axisY + 4);
        // Past the limit ticks are still drawn, just no longer recorded.
        if (tickPositions.size() < kMaxRecordedTicks)
            tickPositions.push_back(px);
        const QString label = QString::fromStdString(tickLabel(centre, centre < 1)).trimmed();
        painter.setPen(toQColor(text_));
        drawLabelUnder(painter, metrics, px, axisY, label, freeFrom);
        painter.setPen(QPen(Qt::black, 1));
    }
}

void ZChartAxis::Paint(QPainter& painter, const ZChartScale& scale, const ZPaneFonts& fonts,
                       int width, int height, const std::vector<double>& barCentres,
                       std::vector<double>& tickPositions) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(fonts.label);
    const QFontMetrics metrics(fonts.label);
    const int L = scale.leftMargin();
    const int B = scale.bottomMargin();
    const int axisY = height - B;
    // The scale counts y upwards from the bottom edge while the painter counts downwards, which is
    // why pixels are subtracted from the height further on.
    const ZValuePoint lo = scale.ValueAtPixel(L, B);
    const ZValuePoint hi = scale.ValueAtPixel(width, height);
    tickPositions.clear();

    const QPen axisPen(Qt::black, 1);
    const QColor textColor = toQColor(text_);
    // Takes the top of the text and adds the ascent, because drawText wants the baseline. It
    // leaves the axis pen set for the lines that follow.
    auto drawText = [&](int x, int top, const QString& text) {
        painter.setPen(textColor);
        painter.drawText(x, top + metrics.ascent(), text);
        painter.setPen(axisPen);
    };
    painter.setPen(axisPen);

    if (axis_ == 0 && !barCentres.empty()) {
        painter.drawLine(L, axisY, width, axisY);
        if (!title_.empty())
            drawText(truncateToInt(0.3 * width), height - B / 2, QString::fromStdString(title_));
        paintBarTicks(painter, scale, fonts, width, height, lo.y, barCentres, tickPositions);
        painter.restore();
        return;
    }

    // The fill goes first, since it would cover the title and labels if painted later.
    if (fill_ != kNoFill) {
        if (axis_ == 1)
            painter.fillRect(0, 0, std::max(0, L - 1), height, toQColor(fill_));
        else
            painter.fillRect(0, axisY + 2, width, B - 2, toQColor(fill_));
    }

    if (axis_ == 1) {
        painter.drawLine(L, axisY, L, 0);
        if (!title_.empty()) {
            // Turned a quarter, reading upwards, centred on the plot height.
            const QString title = QString::fromStdString(title_);
            painter.save();
            painter.setPen(textColor);
            // After the turn the text runs upwards from this point, so it starts half its length
            // below the middle: with axisY 200 and a title 60 long it runs from 130 up to 70.
            painter.translate(0, axisY / 2.0 + metrics.horizontalAdvance(title) / 2.0);
            painter.rotate(-90);
            painter.drawText(0, metrics.ascent(), title);
            painter.restore();
        }
        // One interval for each 50 units of scaled height, so 400 asks for 8; TickStep raises
        // anything below 2.
        const int intervals = truncateToInt((height - B) * scale.yFactor()) / 50;
        const ZTicks ticks = TickStep(intervals, lo.y, hi.y);
        for (int k = 0; k < kMaxTicks; ++k) {
            // Computed from k each time instead of summed up, so rounding errors do not pile up
            // along the axis.
            const double t = ticks.first + k * ticks.step;
            if (t > ticks.last + std::abs(ticks.step) * kTickEpsilon)
                break;
            // A logarithmic scale has no place for a tick at or below zero.
            const double pixel = scale.ToPixel(lo.x, t).y;
            if (!std::isfinite(pixel))
                continue;
            // Clamped before the conversion so that a far-off tick still fits an int.
            const int py = height - truncateToInt(std::clamp(pixel, -1e6, 1e6));
            painter.drawLine(L - 4, py, L + 1, py);
            if (tickPositions.size() < kMaxRecordedTicks)
                tickPositions.push_back(py);
            const QString label = QString::fromStdString(tickLabel(t, ticks.step < 1)).trimmed();
            if (!isShown(label.toStdString()))
                continue;
            // Right-aligned against the ticks, never over the title strip.
            const int x = std::max(fonts.rotatedSize.height, L - 6 - metrics.horizontalAdvance(label));
            drawText(x, py - metrics.height() / 2, label);
        }
        painter.restore();
        return;
    }

    painter.drawLine(L, axisY, width, axisY);
    if (!title_.empty())
        drawText(truncateToInt(0.3 * width), height - B / 2, QString::fromStdString(title_));
    const int intervals = truncateToInt((width - L) * scale.xFactor()) / 90;
    const ZTicks ticks = TickStep(intervals, lo.x, hi.x);
    // Lower than any finite tick, so the first one is never taken for a repeat.
    double previous = -HUGE_VAL;
    int freeFrom = INT_MIN;
    for (int k = 0; k < kMaxTicks; ++k) {
        const double t = ticks.first + k * ticks.step;
        if (t > ticks.last + std::abs(ticks.step) * kTickEpsilon)
            break;
        const double aligned = AlignDate(t, ticks.step);
        // Aligning can move a tick left of the visible range or put two on one day: with step 14,
        // dates 1 and 15 days after the first of a month both go back to that first.
        if (aligned < lo.x || aligned == previous)
            continue;
        previous = aligned;
        const int px = truncateToInt(scale.ToPixel(aligned, lo.y).x);
        painter.drawLine(px, axisY - 1, px, axisY + 4);
        if (tickPositions.size() < kMaxRecordedTicks)
            tickPositions.push_back(px);
        const QString label = QString::fromStdString(tickLabel(aligned, ticks.step < 1)).trimmed();
        painter.setPen(textColor);
        drawLabelUnder(painter, metrics, px, axisY, label, freeFrom);
        painter.setPen(axisPen);
    }
    painter.restore();
}

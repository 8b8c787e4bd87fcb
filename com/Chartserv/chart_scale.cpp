/*
 * Maps a pane's values to pixels and logical units and back, and limits its zoom and scrolling.
 * Extend collects the range; recomputeScales turns range, window size and margins into pixels per
 * value; zoom and origin are applied on top in ToPixel and undone in ValueAtPixel. After new data
 * the mapping must be recomputed through Widen or Resize, and SetZoom then puts the origin inside
 * the range. On a logarithmic axis y distances are natural logarithms, while the origin stays a
 * plain value.
 */
#include "chart_scale.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Scales below this are treated as "no mapping" (a pane without size or data).
constexpr double kTinyScale = 0.0001;
// Share of the plot area the data fill at zoom 1.
constexpr double kFill = 0.9;

} // namespace

int truncateToInt(double value)
{
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

ZChartScale::ZChartScale(ZCharSize labelFont, ZCharSize rotatedFont)
{
    Reset(labelFont, rotatedFont);
}

void ZChartScale::Reset(ZCharSize labelFont, ZCharSize rotatedFont)
{
    // With max below min the range counts as empty and the first value sets both ends. Window size
    // and the logarithmic choice are kept.
    xMax_ = yMax_ = -1e300;
    xMin_ = yMin_ = 1e300;
    xOrigin_ = xMin_;
    xZoom_ = yZoom_ = 1;
    leftMargin_ = rotatedFont.height + 5 * labelFont.width + 8;
    bottomMargin_ = 2 * labelFont.height + 5;
    recomputeScales();
}

void ZChartScale::Widen(double x, double y)
{
    Extend(x, y);
    recomputeScales();
}

void ZChartScale::Extend(double x, double y)
{
    if (x != kNoValue) {
        xMax_ = std::max(xMax_, x);
        xMin_ = std::min(xMin_, x);
    }
    if (y != kNoValue) {
        yMax_ = std::max(yMax_, y);
        yMin_ = std::min(yMin_, y);
    }
}

void ZChartScale::dropLogWhenRangeNotPositive()
{
    // A logarithm of 0 or below has no place on the axis: such data are
    // shown on a linear scale instead of turning every position into NaN.
    if (logarithmic_ && yMin_ <= 0)
        logarithmic_ = false;
}

void ZChartScale::recomputeScales()
{
    dropLogWhenRangeNotPositive();
    // Equal ends would divide by zero, so a single x or y value gives scales of 1 in both
    // directions. For a width of 400, margin 56 and x from 0 to 100 the scale is 344 * 0.9 / 100 =
    // 3.096 pixels per unit.
    if (xMin_ < xMax_ && yMin_ < yMax_) {
        xScale_ = (width_ - leftMargin_) * kFill / (xMax_ - xMin_);
        yScale_ = (height_ - bottomMargin_) * kFill / yDistance(yMin_, yMax_);
    } else {
        xScale_ = yScale_ = 1;
    }
}

void ZChartScale::Resize(int cx, int cy, double logicalWidth, double logicalHeight)
{
    width_ = cx;
    height_ = cy;
    if (cx != 0 && cy != 0) {
        xFactor_ = logicalWidth / cx;
        yFactor_ = logicalHeight / cy;
    } else {
        xFactor_ = yFactor_ = 1;
    }
    recomputeScales();
}

double ZChartScale::yDistance(double from, double to) const
{
    return logarithmic_ ? std::log(to) - std::log(from) : to - from;
}

double ZChartScale::xVisibleExtent() const
{
    return (width_ - leftMargin_) / (xScale_ * xZoom_);
}

double ZChartScale::yVisibleExtent() const
{
    return (height_ - bottomMargin_) / (yScale_ * yZoom_);
}

ZLogicalPoint ZChartScale::ToLogical(ZLogicalPoint pixels) const
{
    return {truncateToInt(pixels.x * xFactor_), truncateToInt(pixels.y * yFactor_)};
}

ZPixelPoint ZChartScale::ToPixel(double x, double y) const
{
    return {leftMargin_ + (x - xOrigin_) * xScale_ * xZoom_,
            bottomMargin_ + yDistance(yOrigin_, y) * yScale_ * yZoom_};
}

ZLogicalPoint ZChartScale::ToPoint(double x, double y) const
{
    const ZPixelPoint p = ToPixel(x, y);
    return {truncateToInt(p.x * xFactor_), truncateToInt(p.y * yFactor_)};
}

ZValuePoint ZChartScale::ToValue(int X, int Y) const
{
    return ValueAtPixel(X / xFactor_, Y / yFactor_);
}

ZValuePoint ZChartScale::ValueAtPixel(double px, double py) const
{
    // A window smaller than its margins can give a negative scale, caught here too; the origin is
    // returned rather than a meaningless quotient.
    if (xScale_ < kTinyScale || yScale_ < kTinyScale)
        return {xOrigin_, yOrigin_};
    const double x = (px - leftMargin_) / (xScale_ * xZoom_) + xOrigin_;
    const double d = (py - bottomMargin_) / (yScale_ * yZoom_);
    const double y = logarithmic_ ? std::exp(d + std::log(yOrigin_)) : yOrigin_ + d;
    return {x, y};
}

bool ZChartScale::HasRange() const
{
    return xScale_ != 0 || yScale_ != 0;
}

void ZChartScale::SetZoom(double xZoom, double yZoom, double xOrigin, double yOrigin)
{
    const double oldXZoom = xZoom_;
    const double oldYZoom = yZoom_;
    // Zero or less leaves the zoom unchanged, and anything up to 1.01 becomes 1, so the view never
    // shrinks below zoom 1.
    if (xZoom > 0)
        xZoom_ = xZoom <= 1.01 ? 1 : xZoom;
    if (yZoom > 0)
        yZoom_ = yZoom <= 1.01 ? 1 : yZoom;

    // Clamped by hand: on an empty range min lies above max.
    if (xOrigin == kRangeMinimum)
        xOrigin_ = xMin_;
    else if (xOrigin != kNoValue)
        xOrigin_ = std::min(std::max(xOrigin, xMin_), xMax_);
    if (yOrigin == kRangeMinimum)
        yOrigin_ = yMin_;
    else if (yOrigin != kNoValue)
        yOrigin_ = std::min(std::max(yOrigin, yMin_), yMax_);

    // Zooming out must not leave empty space right of or above the data.
    const ZLogicalPoint top = ToPoint(xMax_, yMax_);
    // For x from 0 to 100 at 3.096 pixels per unit, going from zoom 4 to 2 with origin 90 leaves
    // the maximum near pixel 118; the origin moves back to 100 - 55.6 = 44.4, which puts the
    // maximum at the right edge.
    if (top.x / xFactor_ < width_ && xZoom_ < oldXZoom) {
        xOrigin_ = xScale_ < kTinyScale ? xMin_ : std::max(xMin_, xMax_ - xVisibleExtent());
    }
    if (top.y / yFactor_ < height_ && yZoom_ < oldYZoom) {
        if (yScale_ < kTinyScale)
            yOrigin_ = yMin_;
        else if (logarithmic_)
            yOrigin_ = std::max(yMin_, std::exp(std::log(yMax_) - yVisibleExtent()));
        else
            yOrigin_ = std::max(yMin_, yMax_ - yVisibleExtent());
    }
}

void ZChartScale::ResetZoom()
{
    xZoom_ = yZoom_ = 1;
    xOrigin_ = xMin_;
    yOrigin_ = yMin_;
}

void ZChartScale::ZoomAt(int delta, int X, int Y)
{
    if (xScale_ < kTinyScale || yScale_ < kTinyScale)
        return;
    const ZValuePoint v = ToValue(X, Y);
    const double visibleTop = logarithmic_ ? yOrigin_ * std::exp(yVisibleExtent())
                                           : yOrigin_ + yVisibleExtent();
    if (v.x < xOrigin_ || v.x > xOrigin_ + xVisibleExtent() || v.y < yOrigin_ || v.y > visibleTop)
        return;
    // The sign of delta alone counts, not its size.
    const double f = delta > 0 ? 1.1 : 0.9;
    // The value under the mouse stays where it is.
    const double xOrigin = v.x - (X / xFactor_ - leftMargin_) / (xScale_ * xZoom_ * f);
    const double e = (Y / yFactor_ - bottomMargin_) / (yScale_ * yZoom_ * f);
    const double yOrigin = logarithmic_ ? std::exp(std::log(v.y) - e) : v.y - e;
    // SetZoom still applies its limits, so at the edge of the range the value under the mouse can
    // move.
    SetZoom(f * xZoom_, f * yZoom_, xOrigin, yOrigin);
}

void ZChartScale::Pan(double dx, double dy)
{
    if (xScale_ < kTinyScale || yScale_ < kTinyScale)
        return;
    xOrigin_ += dx;
    yOrigin_ += dy;
    // The upper limit leaves the maximum at 90 percent of the plot. At zoom 1 it comes out at
    // xMin_, so the full view cannot be panned; applying xMin_ last lets it win.
    xOrigin_ = std::max(std::min(xOrigin_, xMax_ - kFill * xVisibleExtent()), xMin_);
    const double yUpper = logarithmic_ ? std::exp(std::log(yMax_) - kFill * yVisibleExtent())
                                       : yMax_ - kFill * yVisibleExtent();
    yOrigin_ = std::max(std::min(yOrigin_, yUpper), yMin_);
}

ZScrollRange ZChartScale::ScrollRange() const
{
    return {truncateToInt((leftMargin_ + (xMax_ - xMin_) * xScale_ * xZoom_) * xFactor_),
            truncateToInt((bottomMargin_ + yDistance(yMin_, yMax_) * yScale_ * yZoom_) * yFactor_)};
}

// The horizontal position counts from xMin_, the vertical one down from the top of the data. Data
// filling 242.1 of 269 plot pixels give -26.9 pixels, so the vertical position is negative while
// they are shorter than the plot.
int ZChartScale::ScrollPos(int axis) const
{
    // Rounded, not truncated: a position set and read back must not creep,
    // or stepping by one line would never move.
    if (axis == 0)
        return truncateToInt(std::round((xOrigin_ - xMin_) * xFactor_ * xScale_ * xZoom_));
    // Position 0 of the vertical bar shows the top of the data.
    return truncateToInt(std::round(
        (yDistance(yOrigin_, yMax_) * yScale_ * yZoom_ - height_ + bottomMargin_) * yFactor_));
}

// Inverts ScrollPos, without holding the origin inside the range.
void ZChartScale::SetScrollPos(int axis, int position)
{
    if (axis == 1) {
        if (yScale_ < kTinyScale) {
            yOrigin_ = yMin_;
            return;
        }
        const double d = (position / yFactor_ + height_ - bottomMargin_) / (yScale_ * yZoom_);
        yOrigin_ = logarithmic_ ? std::exp(std::log(yMax_) - d) : yMax_ - d;
        return;
    }
    xOrigin_ = xScale_ < kTinyScale ? xMin_ : position / (xScale_ * xFactor_ * xZoom_) + xMin_;
}

void ZChartScale::TakeXRange(const ZChartScale& other)
{
    xMax_ = other.xMax_;
    xMin_ = other.xMin_;
    width_ = other.width_;
    // Copied, not recomputed, so panes with equal left margins put the same x on the same pixel.
    xScale_ = other.xScale_;
    xFactor_ = other.xFactor_;
    xZoom_ = other.xZoom_;
    xOrigin_ = other.xOrigin_;
}

void ZChartScale::ToggleLog()
{
    // Switching on needs a minimum above 1; switching off is not restricted.
    if (!logarithmic_ && yMin_ <= 1)
        return;
    logarithmic_ = !logarithmic_;
    yOrigin_ = yMin_;
    yZoom_ = 1;
    recomputeScales();
}

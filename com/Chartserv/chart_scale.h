#pragma once

// The value-to-window mapping of one chart pane: value range, zoom, scroll
// origin and the optional logarithmic y direction.
//
// Three units meet here: pixels (window sizes, margins), logical units
// (0.01 inch, y upwards, origin at the pane's bottom-left corner) and values
// (the caller's x and y).

struct ZCharSize {
    int width = 0;   // average character width, pixels
    int height = 0;  // character height, pixels
};

struct ZLogicalPoint {
    int x = 0;
    int y = 0;
};

struct ZValuePoint {
    double x = 0;
    double y = 0;
};

// A position in pixels from the plot's bottom-left corner, unrounded, for drawing.
struct ZPixelPoint {
    double x = 0;
    double y = 0;
};

struct ZScrollRange {
    int x = 0;
    int y = 0;
};

class ZChartScale {
public:
    // Passed to Widen: no value in that direction.
    static constexpr double kNoValue = 1e300;
    // Passed to SetZoom as an origin: the range minimum.
    static constexpr double kRangeMinimum = -1e300;

    ZChartScale(ZCharSize labelFont, ZCharSize rotatedFont);

    void Reset(ZCharSize labelFont, ZCharSize rotatedFont);
    void Widen(double x, double y);
    // Widens the range only; the next Widen or Resize recomputes the mapping.
    void Extend(double x, double y);
    void Resize(int cx, int cy, double logicalWidth, double logicalHeight);

    ZLogicalPoint ToLogical(ZLogicalPoint pixels) const;
    ZLogicalPoint ToPoint(double x, double y) const;
    ZPixelPoint ToPixel(double x, double y) const;
    ZValuePoint ToValue(int X, int Y) const;
    ZValuePoint ValueAtPixel(double px, double py) const;  // pixels from bottom-left
    bool HasRange() const;

    void SetZoom(double xZoom, double yZoom, double xOrigin, double yOrigin);
    void ResetZoom();
    void ZoomAt(int delta, int X, int Y);
    void Pan(double dx, double dy);

    ZScrollRange ScrollRange() const;
    int ScrollPos(int axis) const;
    void SetScrollPos(int axis, int position);

    void TakeXRange(const ZChartScale& other);
    void ToggleLog();

    double xMin() const { return xMin_; }
    double xMax() const { return xMax_; }
    double yMin() const { return yMin_; }
    double yMax() const { return yMax_; }
    double xZoom() const { return xZoom_; }
    double yZoom() const { return yZoom_; }
    double xOrigin() const { return xOrigin_; }
    double yOrigin() const { return yOrigin_; }
    double xScale() const { return xScale_; }
    double yScale() const { return yScale_; }
    double xFactor() const { return xFactor_; }
    double yFactor() const { return yFactor_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int leftMargin() const { return leftMargin_; }
    int bottomMargin() const { return bottomMargin_; }
    bool isLogarithmic() const { return logarithmic_; }
    bool isXRangeEmpty() const { return xMax_ < xMin_; }

private:
    void recomputeScales();
    double yDistance(double from, double to) const;  // in scale units: ln on a log scale
    double yVisibleExtent() const;                   // the plot height in scale units
    double xVisibleExtent() const;
    void dropLogWhenRangeNotPositive();

    double xMax_ = -1e300, xMin_ = 1e300, yMax_ = -1e300, yMin_ = 1e300;
    int width_ = 0, height_ = 0;
    double xScale_ = 1, yScale_ = 1;
    double xFactor_ = 1, yFactor_ = 1;
    double xZoom_ = 1, yZoom_ = 1;
    double xOrigin_ = 1e300, yOrigin_ = 0;
    int leftMargin_ = 0, bottomMargin_ = 0;
    bool logarithmic_ = false;
};

// double to int truncation that saturates instead of overflowing, for
// coordinates of far-off values.
int truncateToInt(double value);

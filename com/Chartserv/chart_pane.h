#pragma once

#include "chart_axis.h"
#include "chart_fonts.h"
#include "chart_scale.h"
#include "chart_series.h"

#include <QPoint>
#include <QRect>
#include <optional>
#include <string>
#include <vector>

class QPainter;

struct ZPaneOptions {
    bool horizontalGrid = false;
    bool verticalGrid = false;
    bool showMouse = false;
    bool showTooltip = false;
};

// Everything one chart pane holds and how it draws, without a window: the
// data, the scale, both axes, fonts, options and background. The pane
// window and the tests and benchmarks drive it alike.
class ZChartPane {
public:
    static constexpr ZColor kDefaultBackground = 0xC8C8C8;
    static constexpr std::size_t kMaxBarTicks = 100;

    ZChartPane(const std::string& fontSpec, ZChartAxis::LabelSource labels);

    // Data. The additions widen the range only; Refit (once per batch of
    // additions) recomputes the mapping and sets the zoom back to 1.
    void AddPoint(const char* name, double x, double y, int paneIndex);
    void AddBasePoint(double x, double y);
    void AddBar(double x1, double y1, double x2, double y2, ZColor colour, int paneIndex);
    void SetSeriesColor(const char* name, ZColor colour);
    void Clear();
    bool HasData() const { return data_.HasData(); }
    bool refitPending() const { return refitPending_; }
    void Refit();

    void SetFont(const std::string& spec);
    const std::string& fontSpec() const { return fontSpec_; }
    const ZPaneFonts& fonts() const { return fonts_; }

    void SetOptions(const ZPaneOptions& options) { options_ = options; }
    const ZPaneOptions& options() const { return options_; }
    void SetBackColor(ZColor colour) { background_ = colour; }
    ZColor backColor() const { return background_; }

    ZChartAxis& axis(int which) { return which == 0 ? xAxis_ : yAxis_; }
    const ZChartAxis& axis(int which) const { return which == 0 ? xAxis_ : yAxis_; }
    ZChartScale& scale() { return scale_; }
    const ZChartScale& scale() const { return scale_; }
    const ZChartData& data() const { return data_; }

    // The pane's client size in pixels and the screen's pixels per inch.
    void Resize(int width, int height, double dpiX, double dpiY);
    // Pixel rectangle (y downwards) of the mouse readout in the bottom-left corner.
    QRect ReadoutRect() const;
    // Whether a pixel position (y downwards) lies in the plot area.
    bool InPlotArea(QPoint pixel) const;
    // The value under a pixel position (y downwards).
    ZValuePoint ValueAt(QPoint pixel) const;
    // "(x,y)" in short labels, for the tooltip.
    std::string PositionText(QPoint pixel) const;

    // Draws the whole pane into a width x height area; mouse is the readout
    // position, when there is one.
    void Draw(QPainter& painter, std::optional<QPoint> mouse) const;

private:
    void widen(double x, double y);
    void drawGrid(QPainter& painter) const;
    void drawReadout(QPainter& painter, QPoint mouse) const;

    std::string fontSpec_;
    ZPaneFonts fonts_;
    ZChartAxis xAxis_;
    ZChartAxis yAxis_;
    ZChartScale scale_;
    ZChartData data_;
    ZPaneOptions options_;
    ZColor background_ = kDefaultBackground;
    bool refitPending_ = false;
    int width_ = 0;
    int height_ = 0;
    // Tick positions of the last paint, for the grid lines.
    mutable std::vector<double> xTicks_;
    mutable std::vector<double> yTicks_;
};

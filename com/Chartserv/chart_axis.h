#pragma once

#include "chart_scale.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QPainter;
struct ZPaneFonts;

using ZColor = std::uint32_t;  // 0x00BBGGRR, as the interfaces pass colours

// The tick positions of one axis run: first, first + step, ... up to last.
struct ZTicks {
    double step = 1;
    double first = 1;
    double last = 1;
};

// One axis of a pane (0 = x along the bottom margin, 1 = y along the left
// margin): tick rules, labels from the host, title, colours and drawing.
class ZChartAxis {
public:
    static constexpr ZColor kNoFill = 0x030201;
    static constexpr ZColor kDefaultText = 0x010101;
    // Ticks recorded for the grid lines.
    static constexpr std::size_t kMaxRecordedTicks = 100;

    using LabelSource = std::function<std::string(int axis, double value)>;

    ZChartAxis(int axis, LabelSource labels);

    int axis() const { return axis_; }
    bool isDate() const { return date_; }
    void SetDate(bool isDate) { date_ = isDate; }
    const std::string& title() const { return title_; }
    void SetTitle(const char* text) { title_ = text ? text : ""; }
    ZColor fillColor() const { return fill_; }
    ZColor textColor() const { return text_; }
    void SetColors(ZColor fill, ZColor text)
    {
        fill_ = fill;
        text_ = text;
    }

    std::string Label(double value) const;
    std::string ShortLabel(double value) const;
    ZTicks TickStep(int n, double lo, double hi) const;
    double AlignDate(double tick, double step) const;

    // Draws line, ticks, labels and title of this axis for the given pane
    // size (pixels) and records the ticks' pixel positions (x from the left
    // for the x axis, y from the top for the y axis). barCentres, when not
    // empty, replaces the x axis's own ticks.
    void Paint(QPainter& painter, const ZChartScale& scale, const ZPaneFonts& fonts, int width,
               int height, const std::vector<double>& barCentres,
               std::vector<double>& tickPositions) const;

private:
    void paintBarTicks(QPainter& painter, const ZChartScale& scale, const ZPaneFonts& fonts,
                       int width, int height, double yLow, const std::vector<double>& barCentres,
                       std::vector<double>& tickPositions) const;
    std::string tickLabel(double value, bool fraction) const;

    int axis_;
    LabelSource labels_;
    bool date_ = false;
    std::string title_;
    ZColor fill_ = kNoFill;
    ZColor text_ = kDefaultText;
};

// printf-style formatting of one double into a std::string.
std::string formatNumber(const char* format, double value);

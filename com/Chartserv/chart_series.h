#pragma once

#include "chart_axis.h"

#include <list>
#include <string>
#include <vector>

class QPainter;

struct ZPoint {
    double x = 0;
    double y = 0;
};
static_assert(sizeof(ZPoint) == 16);

// A line through points in the order added; the base line has no name.
class ZChartSeries {
public:
    ZChartSeries() = default;
    ZChartSeries(std::string name, int pane) : name_(std::move(name)), pane_(pane) {}

    const std::string& name() const { return name_; }
    int pane() const { return pane_; }
    ZColor color() const { return color_; }
    void SetColor(ZColor colour) { color_ = colour; }
    const std::vector<ZPoint>& points() const { return points_; }
    bool empty() const { return points_.empty(); }

    void Add(double x, double y) { points_.push_back({x, y}); }
    void Clear() { points_.clear(); }
    // Names compare byte by byte as unsigned characters.
    bool IsLess(const ZChartSeries& other) const { return name_ < other.name_; }

    // Draws the line (from two points on) in a 1-pixel pen of its colour;
    // runs of points within one pixel column collapse to their extremes.
    void Draw(QPainter& painter, const ZChartScale& scale, int height) const;

private:
    std::vector<ZPoint> points_;
    std::string name_;
    ZColor color_ = 0;  // black
    int pane_ = 0;
};

struct ZChartBar {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ZColor colour = 0;
    int pane = 0;

    double CenterX() const { return (x1 + x2) / 2; }
    bool IsLess(const ZChartBar& other) const { return x1 < other.x1; }
    void Draw(QPainter& painter, const ZChartScale& scale, int height) const;
};

// Everything one pane shows: the base line, the named series in ascending
// name order and the bars in ascending x1 order.
class ZChartData {
public:
    ZChartSeries& baseLine() { return base_; }
    const ZChartSeries& baseLine() const { return base_; }
    const std::list<ZChartSeries>& series() const { return series_; }
    const std::list<ZChartBar>& bars() const { return bars_; }

    // The series of that exact name, made (black, in name order) when new.
    ZChartSeries& SeriesNamed(const std::string& name, int pane);
    ZChartSeries* FindSeries(const std::string& name);
    void AddBar(const ZChartBar& bar);
    void Clear();
    bool HasData() const;
    // The centre x of the first bars in x order, for the x ticks.
    std::vector<double> BarCentres(std::size_t limit) const;

    void Draw(QPainter& painter, const ZChartScale& scale, int height) const;

private:
    ZChartSeries base_;
    std::list<ZChartSeries> series_;
    std::list<ZChartBar> bars_;
};

#pragma once

#include "chart_axis.h"

#include <QPointer>
#include <QWidget>
#include <deque>

class ZSpeedbarWnd;

// A strip of recent values, one vertical line per pixel column, the newest
// at the right edge, scaled to the largest value kept.
class ZSpeedbar {
public:
    static constexpr ZColor kDefaultBackground = 0xC8C8C8;
    static constexpr ZColor kLineColor = 0xFF0000;  // blue

    ZSpeedbar() = default;
    ~ZSpeedbar();
    ZSpeedbar(const ZSpeedbar&) = delete;
    ZSpeedbar& operator=(const ZSpeedbar&) = delete;

    QWidget* Create(QWidget* parent, unsigned id);
    // Takes effect at the next paint.
    void SetBackColor(ZColor colour) { background_ = colour; }
    void AddValue(int value);

    // Drops the values that no longer fit the width, then draws.
    void Paint(QPainter& painter, int width, int height);
    const std::deque<int>& values() const { return values_; }
    QWidget* window() const;

private:
    QPointer<ZSpeedbarWnd> window_;
    ZColor background_ = kDefaultBackground;
    std::deque<int> values_;
};

class ZSpeedbarWnd : public QWidget {
    Q_OBJECT
public:
    ZSpeedbarWnd(ZSpeedbar* owner, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ZSpeedbar* owner_;
};

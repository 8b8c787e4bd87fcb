#pragma once

#include <QPointer>
#include <QWidget>

class ZDraw;
class ZGraphChart;

// The chart's outer window: lays the panes out from top to bottom with a
// 1-pixel gap between them, and lets the user drag those gaps.
class ZGraphChartWnd : public QWidget {
    Q_OBJECT
public:
    // Both panes beside a dragged gap keep at least this height.
    static constexpr int kMinimumPaneHeight = 50;

    ZGraphChartWnd(ZGraphChart* owner, QWidget* parent);

    void LayoutPanes();
    // The index of the pane above the gap at y, or -1 when y is no gap with
    // a pane below it.
    int SplitterAt(int y) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    ZGraphChart* owner_;
    int dragged_ = 0;  // k: the gap between pane k-1 and pane k; 0 = none
    int upperTop_ = 0;
    int lowerBottom_ = 0;
};

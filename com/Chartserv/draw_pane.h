#pragma once

#include "chart_pane.h"
#include "scratch_canvas.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <optional>

class QRubberBand;
class ZGraphChart;

// Command ids of the chart's own context-menu entries.
constexpr int kCommandReset = 2125;
constexpr int kCommandLogarithmic = 2126;

// One pane window of a chart: draws its ZChartPane and is the user's side
// of it (rubber-band and wheel zoom, Shift-drag panning, scroll bars, keys,
// tooltip, mouse readout, context menu).
class ZDraw : public QAbstractScrollArea {
    Q_OBJECT
public:
    ZDraw(ZGraphChart* owner, const std::string& fontSpec, QWidget* parent);

    ZChartPane& pane() { return pane_; }
    const ZChartPane& pane() const { return pane_; }

    void SetFont(const std::string& spec);
    void CopyOptions(const ZDraw& other);
    // Takes another pane's x range (nothing for its own scale).
    void TakeXRange(const ZChartScale& source);
    void UpdateScrollBars();
    void Repaint();

    // The chosen context-menu command, after the host has seen it.
    void OnCommand(int id);
    void OnReset();
    void OnLogarithmic();

    // The whole pane window as drawn, scroll bars included.
    QImage Picture();
    // One-pane export: 0 written, 2 the file cannot be created.
    int SaveBitmap(const std::string& path, int* width, int* height);

    const std::string& lastTooltipText() const { return tooltip_; }
    int GetHeight() const { return height(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void onScrollValue(int axis, int value);
    void configureBar(int axis, bool shown, int range);
    void zoomToBand(QPoint from, QPoint to);
    void startPanning(QPoint at);
    void panTo(QPoint at);
    void updateTooltip(QPoint at, QPoint global);
    void takeFocusFromSiblings();
    void afterViewChange(bool shareX);

    ZGraphChart* owner_;
    ZChartPane pane_;
    ZScratchCanvas canvas_;
    bool panning_ = false;
    QPoint panPoint_;
    QPointer<QRubberBand> band_;
    QPoint bandOrigin_;
    std::optional<QPoint> mouse_;
    std::string tooltip_;
};

/*
 * Arranges the panes in a vertical stack and handles mouse input that lands on the window outside
 * them. A press picks the pair of panes around a gap and stores two fixed edges. Moves then resize
 * that pair between those edges until the release sets dragged_ back to 0. A resize of the window
 * shares the height out equally again, so dragged sizes last only until then.
 */
#include "graph_chart_wnd.h"

#include "draw_pane.h"
#include "graph_chart.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

// The gap search starts this many pixels ahead, so a press near a gap finds it.
constexpr int kGapSlack = 40;

} // namespace

ZGraphChartWnd::ZGraphChartWnd(ZGraphChart* owner, QWidget* parent)
    : QWidget(parent), owner_(owner)
{
    setWindowTitle(QStringLiteral("GraphChart"));
    // Only the gaps between panes show the outer window, so its cursor is
    // the splitter's.
    setCursor(Qt::SizeVerCursor);
    // Qt no longer erases the background, so paintEvent must fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ZGraphChartWnd::LayoutPanes()
{
    const int count = owner_->paneCount();
    if (count < 1)
        return;
    const int h = height() / count;
    for (int i = 0; i < count; ++i)
        if (ZDraw* pane = owner_->pane(i))
            pane->setGeometry(0, i * (h + 1), width(), h);
}

// Adds up pane heights from the top; the first sum to reach y decides. With two panes of height
// 200, y = 200 gives 0 (240 >= 200), while y = 300 reaches the last pane and gives -1.
int ZGraphChartWnd::SplitterAt(int y) const
{
    int total = kGapSlack;
    for (int i = 0; i < owner_->paneCount(); ++i) {
        ZDraw* pane = owner_->pane(i);
        total += pane ? pane->GetHeight() : 0;
        if (total >= y)
            return i + 1 < owner_->paneCount() && owner_->pane(i + 1) ? i : -1;
    }
    return -1;
}

void ZGraphChartWnd::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::white);
}

void ZGraphChartWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutPanes();
}

void ZGraphChartWnd::mousePressEvent(QMouseEvent* event)
{
    const int y = event->position().toPoint().y();
    const int upper = SplitterAt(y);
    if (upper < 0 || event->button() != Qt::LeftButton)
        return;
    dragged_ = upper + 1;
    // Taking y as the boundary fixes the outer edges: with heights of 200 and a press at 200 they
    // are 0 and 400. A move to 250 then makes the heights 250 and 150, their sum unchanged.
    upperTop_ = y - owner_->pane(upper)->GetHeight();
    lowerBottom_ = y + owner_->pane(upper + 1)->GetHeight();
}

void ZGraphChartWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (dragged_ == 0)
        return;
    const int y = event->position().toPoint().y();
    if (y - upperTop_ < kMinimumPaneHeight || lowerBottom_ - y < kMinimumPaneHeight)
        return;
    ZDraw* upper = owner_->pane(dragged_ - 1);
    ZDraw* lower = owner_->pane(dragged_);
    if (!upper || !lower)
        return;
    upper->setGeometry(0, upperTop_, width(), y - upperTop_);
    lower->setGeometry(0, y + 1, width(), lowerBottom_ - y);
}

void ZGraphChartWnd::mouseReleaseEvent(QMouseEvent*)
{
    dragged_ = 0;
}

void ZGraphChartWnd::wheelEvent(QWheelEvent* event)
{
    // A wheel over a gap goes to the pane just above it.
    const QPoint at = event->position().toPoint();
    // Searching from the bottom up, the first pane that starts at or above the pointer is the
    // nearest one.
    for (int i = owner_->paneCount() - 1; i >= 0; --i) {
        ZDraw* pane = owner_->pane(i);
        if (pane && pane->y() <= at.y()) {
            QWheelEvent forwarded(pane->viewport()->mapFrom(this, event->position()),
                                  event->globalPosition(), event->pixelDelta(),
                                  event->angleDelta(), event->buttons(), event->modifiers(),
                                  event->phase(), event->inverted());
            QCoreApplication::sendEvent(pane->viewport(), &forwarded);
            break;
        }
    }
    // Accepted even when no pane was found, so the wheel does not travel on to the parent widget.
    event->accept();
}

/*
 * Turns wheel movement into whole-row scrolling. The event filter collects deltas until they make
 * a notch, WheelTopRow computes the new top row, and the callbacks read and set it, so the same
 * filter serves any grid. InstallGridWheel supplies callbacks that work on an item view's scroll
 * bar.
 */
#include "grid_wheel.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {
constexpr int kNotch = 120;
constexpr int kRowsPerNotch = 3;
} // namespace

int WheelTopRow(int topRow, int wheelDelta, int fixedRows)
{
    // Only the top end is limited here; a row past the last one is left to the setter, as
    // QScrollBar does by clamping its value.
    return std::max(topRow - (wheelDelta / kNotch) * kRowsPerNotch, fixedRows);
}

GridWheelScroller::GridWheelScroller(QObject* parent, std::function<int()> topRow,
                                     std::function<void(int)> setTopRow, std::function<int()> fixedRows)
    : QObject(parent), m_topRow(std::move(topRow)), m_setTopRow(std::move(setTopRow)), m_fixedRows(std::move(fixedRows))
{
}

bool GridWheelScroller::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
    if ((delta > 0) != (m_pending > 0) && m_pending != 0)
        m_pending = 0; // a turn the other way starts afresh
    m_pending += delta;
    // A total of -250 scrolls two notches (-240) and keeps -10 for the next event.
    const int whole = (m_pending / kNotch) * kNotch;
    m_pending -= whole;
    if (whole != 0)
        m_setTopRow(WheelTopRow(m_topRow(), whole, m_fixedRows()));
    event->accept();
    // Returning true keeps the event from the watched widget, which would otherwise scroll by its
    // own rule as well.
    return true;
}

GridWheelScroller* InstallGridWheel(QAbstractItemView* view)
{
    // Per-item mode makes the bar's value count rows; in pixel mode a notch would move three
    // pixels.
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    QScrollBar* bar = view->verticalScrollBar();
    // The view owns the scroller as its parent, so the returned pointer must not be deleted
    // separately from it without need, and the captured bar must stay the view's bar.
    auto* scroller = new GridWheelScroller(
        view, [bar] { return bar->value(); }, [bar](int row) { bar->setValue(row); }, [] { return 0; });
    view->viewport()->installEventFilter(scroller);
    return scroller;
}

#pragma once
// Mouse-wheel scrolling of a grid: three rows per notch (a wheel delta of
// 120), and the fixed header rows never scroll away.
#include <QObject>

#include <functional>

class QAbstractItemView;

// The top row after a wheel turn of delta: topRow - (delta / 120, truncated)
// * 3, but at least fixedRows.
int WheelTopRow(int topRow, int wheelDelta, int fixedRows);

// An event filter that handles the wheel of the widget it is installed on
// through the grid's own top-row accessors. Deltas below a whole notch add up
// until they make one, so high-resolution wheels and touchpads scroll too; a
// single partial notch scrolls nothing. Every wheel event counts as handled.
class GridWheelScroller : public QObject {
    Q_OBJECT
public:
    GridWheelScroller(QObject* parent, std::function<int()> topRow, std::function<void(int)> setTopRow,
                      std::function<int()> fixedRows);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<int()> m_topRow;
    std::function<void(int)> m_setTopRow;
    std::function<int()> m_fixedRows;
    int m_pending = 0;
};

// Gives a plain item view the grid's wheel (its header rows are outside the
// scrolled area): row-wise vertical scrolling, the top row being the first row
// shown. Grids with fixed rows of their own use GridWheelScroller directly.
GridWheelScroller* InstallGridWheel(QAbstractItemView* view);

/*
 * Checks the wheel scrolling at three levels: the row arithmetic alone, the event filter on a
 * plain QObject with a variable as its top row, and a real table view with its scroll bar. The
 * last two send synthetic wheel events through turn, and their steps build on each other, since
 * both the top row and the collected delta carry over.
 */
#include "grid_wheel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTableWidget>
#include <QWheelEvent>

namespace {

bool turn(QObject* target, int delta)
{
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent delivers synchronously, so the scrolling is done when this returns.
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

} // namespace

TEST(GridWheel, TopRowArithmetic)
{
    EXPECT_EQ(WheelTopRow(10, -120, 1), 13) << "one notch down, three rows";
    EXPECT_EQ(WheelTopRow(10, 120, 1), 7);
    EXPECT_EQ(WheelTopRow(2, 120, 1), 1) << "never above the first scrollable row";
    EXPECT_EQ(WheelTopRow(1, 120, 1), 1);
    EXPECT_EQ(WheelTopRow(5, 60, 0), 5) << "a partial notch scrolls nothing";
    EXPECT_EQ(WheelTopRow(5, -119, 0), 5);
    EXPECT_EQ(WheelTopRow(5, -240, 0), 11);
    // -250 / 120 gives -2, so the row moves from 5 to 11; rounding down to -3 would give 14.
    EXPECT_EQ(WheelTopRow(5, -250, 0), 11) << "truncated towards zero";
    // Three notches up would reach row 1, which the two fixed rows raise to 2.
    EXPECT_EQ(WheelTopRow(10, 360, 2), 2);
}

TEST(GridWheel, ScrollerUsesTheGridsAccessors)
{
    QObject target;
    int top = 2;
    const int fixed = 2;
    auto* scroller = new GridWheelScroller(
        &target, [&] { return top; }, [&](int row) { top = row; }, [&] { return fixed; });
    target.installEventFilter(scroller);

    EXPECT_TRUE(turn(&target, -120));
    EXPECT_EQ(top, 5);
    turn(&target, 120);
    EXPECT_EQ(top, 2);
    turn(&target, 120);
    EXPECT_EQ(top, 2) << "a notch up at the top stays at the first scrollable row";

    turn(&target, -60);
    EXPECT_EQ(top, 2) << "half a notch scrolls nothing";
    turn(&target, -60);
    EXPECT_EQ(top, 5) << "two halves make a notch";
    turn(&target, -60);
    turn(&target, 60);
    EXPECT_EQ(top, 5);
    // The reversal dropped the pending -60, so 60 + 60 makes a notch. Had it been kept, the total
    // would be only 60 and the top row would stay at 5.
    turn(&target, 60);
    EXPECT_EQ(top, 2) << "a turn the other way forgets the half notch before it";
}

TEST(GridWheel, TableViewScrollsThreeRowsPerNotch)
{
    QTableWidget table(100, 3);
    table.resize(300, 200);
    InstallGridWheel(&table);
    // The table has to be shown and laid out before its scroll bar has a range; setValue would
    // otherwise be clamped.
    table.show();
    QApplication::processEvents();
    QScrollBar* bar = table.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 10);
    bar->setValue(4);

    EXPECT_TRUE(turn(table.viewport(), -120));
    EXPECT_EQ(bar->value(), 7);
    turn(table.viewport(), -240);
    EXPECT_EQ(bar->value(), 13);
    // Ten notches from row 13 would give -17, which is held at 0.
    turn(table.viewport(), 120 * 10);
    EXPECT_EQ(bar->value(), 0);
    turn(table.viewport(), 120);
    EXPECT_EQ(bar->value(), 0);
}

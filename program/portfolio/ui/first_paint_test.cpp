/*
 * Checks that work put off until a widget's first paint runs once from the event queue, and is
 * dropped when the widget is destroyed before it runs.
 */
#include "first_paint.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QWidget>

#include <memory>

namespace {

TEST(FirstPaint, TheCallRunsOnceAfterTheFirstPaintAndGoesWithItsWidget)
{
    int calls = 0;
    QWidget widget;
    widget.resize(40, 30);
    CallAfterFirstPaint(widget, [&calls] { ++calls; });
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(calls, 0) << "nothing before the widget paints";
    widget.show();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(calls, 1);
    widget.repaint();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(calls, 1) << "once";

    auto gone = std::make_unique<QWidget>();
    CallAfterFirstPaint(*gone, [&calls] { ++calls; });
    QPaintEvent paint(QRect(0, 0, 1, 1));
    // sendEvent delivers the paint at once, which only queues the call; the widget must go before
    // events are processed again.
    QCoreApplication::sendEvent(gone.get(), &paint);
    gone.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(calls, 1) << "a widget that went before the call takes it along";
}

}  // namespace

/*
 * Places a real window in two opposite corners and in the centre and compares its frame with the
 * screen size. Positions are checked from 0, so the tests count on a primary screen that starts at
 * (0, 0).
 */
#include "window_place.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
QSize screenSize()
{
    return QGuiApplication::primaryScreen()->geometry().size();
}
} // namespace

TEST(PlaceWindow, Corners)
{
    QWidget window;
    window.resize(200, 100);
    const QSize area = screenSize();

    ASSERT_TRUE(PlaceWindow(&window, 1, 1));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.size(), QSize(200, 100)) << "not resized";
    EXPECT_EQ(window.frameGeometry().top(), 1);
    // QRect::right() is the last column covered, left + width - 1. The screen's last column is
    // width - 1, so one free pixel means width - 2.
    EXPECT_EQ(window.frameGeometry().right(), area.width() - 2) << "one pixel free at the right";

    PlaceWindow(&window, -1, -1);
    EXPECT_EQ(window.frameGeometry().left(), 1);
    EXPECT_EQ(window.frameGeometry().bottom(), area.height() - 2);

    // The 7 shows that any value other than -1 and 1 centres the window.
    PlaceWindow(&window, 0, 7);
    const QSize frame = window.frameGeometry().size();
    EXPECT_EQ(window.frameGeometry().left(), (area.width() - frame.width()) / 2);
    EXPECT_EQ(window.frameGeometry().top(), (area.height() - frame.height()) / 2);
}

TEST(PlaceWindow, NullWindow)
{
    EXPECT_FALSE(PlaceWindow(nullptr, 0, 0));
}

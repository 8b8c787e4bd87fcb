/*
 * Shows a window, measures it with its frame and moves it to an edge or the centre of the primary
 * screen.
 */
#include "window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

bool PlaceWindow(QWidget* window, int horizontal, int vertical)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!window || !screen)
        return false;
    // Shown first, so that the size includes the frame that the window system adds.
    window->show();
    const QSize area = screen->geometry().size();
    const QSize size = window->frameGeometry().size();
    // On a screen 1920 wide, a frame of 200 goes to x = 1, 1719 or 860. At 1719 it covers columns
    // 1719 to 1918, which leaves column 1919 free.
    const int x = horizontal == -1 ? 1
                  : horizontal == 1 ? area.width() - size.width() - 1
                                    : (area.width() - size.width()) / 2;
    const int y = vertical == -1 ? area.height() - size.height() - 1
                  : vertical == 1 ? 1
                                  : (area.height() - size.height()) / 2;
    // The offsets count from the screen's own corner, which need not be (0, 0) with several
    // screens.
    const QPoint origin = screen->geometry().topLeft();
    window->move(origin.x() + x, origin.y() + y);
    window->raise();
    return true;
}

#pragma once
class QWidget;

// Shows window and moves it (without resizing it, its frame included) on the
// primary screen, to the top of the stack. horizontal -1 puts it 1 pixel from the left edge, 1 one pixel from the
// right edge, anything else centred; vertical -1 puts it 1 pixel from the
// bottom, 1 one pixel from the top, anything else centred. False for a null
// window or when there is no screen.
bool PlaceWindow(QWidget* window, int horizontal, int vertical);

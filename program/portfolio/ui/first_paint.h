#pragma once
// Defers work that a window's first frame does not need.
#include <functional>

class QWidget;

// Runs call once, from the event loop, after widget has painted for the
// first time, so that the window shows before the work is done. Nothing runs
// when the widget goes first.
void CallAfterFirstPaint(QWidget& widget, std::function<void()> call);

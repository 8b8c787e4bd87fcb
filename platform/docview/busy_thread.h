#pragma once
// Waiting work (a child process, a slow device) that must not freeze the
// windows: it runs on a thread of its own inside a BusyWork level, while the
// GUI thread goes on painting and handling events; the busy gate keeps the
// user's input away meanwhile.
#include <functional>

// Runs work to its end and returns then; an exception it throws comes back
// here. On a thread without the application's event loop it simply waits.
// The work must not touch windows or show messages.
void RunWhileBusy(const std::function<void()>& work);

#pragma once
// Command states (enabled, checked, text) are worked out when something they
// depend on changes, never by polling: a document changed, a command ran,
// the active window or the focus moved, long work began or ended. Whoever
// changes such a thing calls NotifyCommandStatesChanged(); the frames listen
// and refresh their menus and tool buttons once the events have settled.
#include <functional>

void NotifyCommandStatesChanged();

// Returns an id for RemoveCommandStatesListener.
int AddCommandStatesListener(std::function<void()> listener);
void RemoveCommandStatesListener(int id);

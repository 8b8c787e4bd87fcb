/*
 * Keeps listeners under running numbers and calls them in that order at each notification.
 */
#include "command_states.h"

#include <map>

namespace {

std::map<int, std::function<void()>>& listeners()
{
    static std::map<int, std::function<void()>> all;
    return all;
}

}  // namespace

void NotifyCommandStatesChanged()
{
    const auto snapshot = listeners();
    // Walks a copy because a listener may add or remove others; the lookup skips those removed
    // since.
    for (const auto& [id, listener] : snapshot) {
        if (listeners().contains(id))
            listener();
    }
}

int AddCommandStatesListener(std::function<void()> listener)
{
    static int nextId = 0;
    listeners().emplace(++nextId, std::move(listener));
    return nextId;
}

void RemoveCommandStatesListener(int id)
{
    listeners().erase(id);
}

/*
 * Counts nested levels of work and tells the listeners when the count leaves zero and when it
 * comes back to it.
 */
#include "busy_work.h"

#include <map>

namespace {

int g_levels = 0;

std::map<int, std::function<void(bool)>>& listeners()
{
    static std::map<int, std::function<void(bool)>> all;
    return all;
}

void tell(bool busy)
{
    // A listener may remove itself (a frame that goes); walk a copy.
    const auto snapshot = listeners();
    // The lookup by id skips a listener that an earlier one removed in this round; one added
    // meanwhile waits for the next.
    for (const auto& [id, listener] : snapshot) {
        if (listeners().contains(id))
            listener(busy);
    }
}

}  // namespace

BusyWork::BusyWork()
{
    // Counted before telling, so Active() is already true inside the listeners.
    if (g_levels++ == 0)
        tell(true);
}

BusyWork::~BusyWork()
{
    if (--g_levels == 0)
        tell(false);
}

bool BusyWork::Active()
{
    return g_levels > 0;
}

int BusyWork::AddListener(std::function<void(bool busy)> listener)
{
    static int nextId = 0;
    listeners().emplace(++nextId, std::move(listener));
    return nextId;
}

void BusyWork::RemoveListener(int id)
{
    listeners().erase(id);
}

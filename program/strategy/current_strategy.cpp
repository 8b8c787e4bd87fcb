#include "current_strategy.h"

namespace {
// A plain pointer rather than a static owner: deleting a strategy calls into
// its plug-in, which must not happen during static destruction, when the
// plug-in's own statics may be gone. The application deletes it before it ends.
ZStrategy* g_current = nullptr;
} // namespace

ZStrategy* CurrentStrategy()
{
    return g_current;
}

ZStrategy* ReplaceCurrentStrategy(std::unique_ptr<ZStrategy> strategy)
{
    DeleteCurrentStrategy();
    g_current = strategy.release();
    return g_current;
}

void DeleteCurrentStrategy()
{
    delete g_current;
    g_current = nullptr;
}

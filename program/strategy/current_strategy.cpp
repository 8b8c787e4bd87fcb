#include "current_strategy.h"

namespace {
// Plain pointers rather than static owners: deleting a strategy calls into
// its plug-in, which must not happen during static destruction, when the
// plug-in's own statics may be gone. The application deletes it before it ends.
ZStrategy* g_current = nullptr;
ZStrategyCompanion* g_companion = nullptr;
} // namespace

ZStrategy* CurrentStrategy()
{
    return g_current;
}

ZStrategy* ReplaceCurrentStrategy(std::unique_ptr<ZStrategy> strategy, std::unique_ptr<ZStrategyCompanion> companion)
{
    DeleteCurrentStrategy();
    g_current = strategy.release();
    g_companion = companion.release();
    return g_current;
}

void DeleteCurrentStrategy()
{
    // Taken out first: a companion that goes may ask for the current strategy.
    ZStrategyCompanion* companion = g_companion;
    ZStrategy* strategy = g_current;
    g_companion = nullptr;
    g_current = nullptr;
    delete companion;
    delete strategy;
}

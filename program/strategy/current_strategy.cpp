#include "current_strategy.h"

namespace {
std::unique_ptr<ZStrategy>& current()
{
    static std::unique_ptr<ZStrategy> strategy;
    return strategy;
}
} // namespace

ZStrategy* CurrentStrategy()
{
    return current().get();
}

ZStrategy* ReplaceCurrentStrategy(std::unique_ptr<ZStrategy> strategy)
{
    current().reset();
    current() = std::move(strategy);
    return current().get();
}

void DeleteCurrentStrategy()
{
    current().reset();
}

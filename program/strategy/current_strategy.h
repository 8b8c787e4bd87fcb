#pragma once
// The one strategy of the program that belongs to the strategy window.
#include "strategy.h"

#include <memory>

// What lives exactly as long as the current strategy and goes just before
// it: the strategy window, which works on it.
class ZStrategyCompanion {
public:
    virtual ~ZStrategyCompanion() = default;
};

ZStrategy* CurrentStrategy();
// Deletes the current strategy (its companion first) and keeps the new one,
// with its companion, in its place.
ZStrategy* ReplaceCurrentStrategy(std::unique_ptr<ZStrategy> strategy,
                                  std::unique_ptr<ZStrategyCompanion> companion = nullptr);
// Deletes the current strategy, if any: shortly after its window closed, and
// when the application ends.
void DeleteCurrentStrategy();

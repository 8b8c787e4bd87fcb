#pragma once
// The one strategy of the program that belongs to the strategy window.
#include "strategy.h"

#include <memory>

ZStrategy* CurrentStrategy();
// Deletes the current strategy and keeps the new one in its place.
ZStrategy* ReplaceCurrentStrategy(std::unique_ptr<ZStrategy> strategy);
// Deletes the current strategy, if any: shortly after its window closed, and
// when the application ends.
void DeleteCurrentStrategy();

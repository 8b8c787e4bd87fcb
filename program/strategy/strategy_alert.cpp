/*
 * Passes alert texts to the installed handler, or to standard error when there is none.
 */
#include "strategy_alert.h"

#include <iostream>
#include <utility>

namespace {
StrategyAlertHandler& handler()
{
    // Created on first use, so other static initialisers may already call it.
    static StrategyAlertHandler current;
    return current;
}
} // namespace

void StrategyAlert(const std::string& text)
{
    if (handler())
        handler()(text);
    else
        std::cerr << "Alert: " << text << '\n';
}

StrategyAlertHandler SetStrategyAlertHandler(StrategyAlertHandler next)
{
    return std::exchange(handler(), std::move(next));
}

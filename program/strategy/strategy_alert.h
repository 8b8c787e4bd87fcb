#pragma once
// The strategy code's one way to tell the user something: the program's
// "Alert" box. Tests and unattended runs replace the handler.
#include <functional>
#include <string>

using StrategyAlertHandler = std::function<void(const std::string& text)>;

void StrategyAlert(const std::string& text);
// Installs a handler and returns the previous one; an empty handler restores the default.
StrategyAlertHandler SetStrategyAlertHandler(StrategyAlertHandler handler);

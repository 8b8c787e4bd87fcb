#pragma once
// A message of the trading modules from the one text lookup, its %1..%9
// filled in; the built-in Dutch text stands in before a resource module is
// current (batch runs, tests).
#include "resource_module.h"
#include "strings_modules.h"

#include <initializer_list>
#include <string>
#include <string_view>

inline std::string ModuleText(unsigned id, std::initializer_list<std::string_view> args = {})
{
    std::string pattern = LoadResString(id);
    if (pattern.empty()) {
        for (const BilingualString& text : program_strings::kModuleStrings) {
            if (text.id == id) {
                pattern = text.dutch;
                break;
            }
        }
    }
    return FormatResourceMessage(pattern, args);
}

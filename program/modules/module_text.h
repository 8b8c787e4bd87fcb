#pragma once
// A message of the trading modules from the one text lookup, its %1..%9
// filled in; the built-in Dutch text stands in before a resource module is
// current (batch runs, tests).
#include "resource_module.h"
#include "strings_module_wizards.h"
#include "strings_modules.h"

#include <initializer_list>
#include <string>
#include <string_view>

inline std::string ModuleText(unsigned id, std::initializer_list<std::string_view> args = {})
{
    std::string pattern = LoadResString(id);
    if (pattern.empty()) {
        const auto find = [&](const auto& table) {
            for (const BilingualString& text : table)
                if (text.id == id)
                    pattern = text.dutch;
        };
        find(program_strings::kModuleStrings);
        find(program_strings::kModuleWizardStrings);
    }
    return FormatResourceMessage(pattern, args);
}

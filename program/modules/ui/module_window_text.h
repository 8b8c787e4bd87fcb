#pragma once
// A text of the module window from the one text lookup, its %1..%9 filled
// in; the built-in Dutch text stands in before a resource module is current.
#include "resource_module.h"
#include "strings_module_window.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

inline std::string ModuleWindowText(unsigned id, std::initializer_list<std::string_view> args = {})
{
    std::string pattern = LoadResString(id);
    if (pattern.empty()) {
        for (const BilingualString& text : program_strings::kModuleWindowStrings) {
            if (text.id == id) {
                pattern = text.dutch;
                break;
            }
        }
    }
    return FormatResourceMessage(pattern, args);
}

// The '|'-separated texts of a list text (column titles, words).
inline std::vector<std::string> ModuleWindowTexts(unsigned id)
{
    std::vector<std::string> parts;
    const std::string text = ModuleWindowText(id);
    std::size_t start = 0;
    for (std::size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        parts.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

#pragma once
// A text of the sector area from the one text lookup, its %1..%9 filled in;
// the built-in Dutch text stands in before a resource module is current.
#include "resource_module.h"
#include "strings_sector.h"

#include <initializer_list>
#include <string>
#include <string_view>

inline std::string SectorText(unsigned id, std::initializer_list<std::string_view> args = {})
{
    std::string pattern = LoadResString(id);
    if (pattern.empty())
        for (const BilingualString& text : program_strings::kSectorStrings)
            if (text.id == id) {
                pattern = text.dutch;
                break;
            }
    return FormatResourceMessage(pattern, args);
}

/*
 * Takes an empty pattern from the resource lookup as the sign to scan the built-in table; an id
 * found in neither is formatted from an empty pattern.
 */
#include "construction_text.h"

#include "resource_module.h"
#include "strings_construction.h"

std::string ConstructionText(unsigned id, std::initializer_list<std::string_view> args)
{
    std::string pattern = LoadResString(id);
    if (pattern.empty()) {
        for (const BilingualString& text : program_strings::kConstructionStrings) {
            if (text.id == id) {
                pattern = text.dutch;
                break;
            }
        }
    }
    return FormatResourceMessage(pattern, args);
}

#pragma once
// A text of the sector area from the one text lookup, its %1..%9 filled in;
// the built-in Dutch text stands in before a resource module is current.
#include "resource_module.h"
#include "strings_sector.h"
#include "strings_sector_window.h"
#include "strings_sector_system.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace sector_text_detail {

template <typename Table>
std::string Lookup(const Table& builtIn, unsigned id, std::initializer_list<std::string_view> args)
{
    std::string pattern = LoadResString(id);
    if (pattern.empty())
        for (const BilingualString& text : builtIn)
            if (text.id == id) {
                pattern = text.dutch;
                break;
            }
    return FormatResourceMessage(pattern, args);
}

}  // namespace sector_text_detail

inline std::string SectorText(unsigned id, std::initializer_list<std::string_view> args = {})
{
    return sector_text_detail::Lookup(program_strings::kSectorStrings, id, args);
}

// The texts of the sector window.
inline std::string SectorWindowText(unsigned id, std::initializer_list<std::string_view> args = {})
{
    return sector_text_detail::Lookup(program_strings::kSectorWindowStrings, id, args);
}

// The texts of the system dialog and the advice dialog's passes.
inline std::string SectorSystemText(unsigned id, std::initializer_list<std::string_view> args = {})
{
    return sector_text_detail::Lookup(program_strings::kSectorSystemStrings, id, args);
}

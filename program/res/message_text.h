#pragma once
// A user message from the one text lookup, its %1..%9 filled in. Core code
// also runs before the application makes a resource module current (batch
// runs, its own tests): the built-in Dutch text stands in then.
#include "resource_module.h"
#include "strings_engine_messages.h"
#include "strings_messages.h"

#include <initializer_list>
#include <string>
#include <string_view>

// The same with the built-in texts of another area's table.
template <typename Table>
std::string MessageTextFrom(const Table& builtIn, unsigned id, std::initializer_list<std::string_view> args = {})
{
    std::string pattern = LoadResString(id);
    if (pattern.empty()) {
        for (const BilingualString& text : builtIn) {
            if (text.id == id) {
                pattern = text.dutch;
                break;
            }
        }
    }
    return FormatResourceMessage(pattern, args);
}

inline constexpr auto kBuiltInMessages = joinStrings(program_strings::kMessageStrings,
                                                    program_strings::kEngineMessageStrings);

inline std::string MessageText(unsigned id, std::initializer_list<std::string_view> args = {})
{
    return MessageTextFrom(kBuiltInMessages, id, args);
}

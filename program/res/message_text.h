#pragma once
// A user message from the one text lookup, its %1..%9 filled in. Core code
// also runs before the application makes a resource module current (batch
// runs, its own tests): the built-in Dutch text stands in then.
#include "resource_module.h"
#include "strings_engine_messages.h"
#include "strings_messages.h"
#include "strings_stored_words.h"

#include <initializer_list>
#include <iterator>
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

// A transaction kind as the user reads it; empty for a code outside the kinds.
inline std::string ActionText(int code)
{
    if (code < 0 || code >= static_cast<int>(std::size(program_strings::kActionWords)))
        return {};
    return MessageTextFrom(program_strings::kStoredWordStrings, res_ids::IDS_ACTION_WORD_FIRST + unsigned(code));
}

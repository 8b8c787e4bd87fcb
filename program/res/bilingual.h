#pragma once
// The program's resources are written once with their Dutch and English
// texts side by side, so the built-in (Dutch) tables and the English module
// keep the same ids and the same menu shapes. Each side picks its language
// at compile time.
#include "resource_table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

enum class ResourceLanguage { Dutch, English };

struct BilingualMenuLine {
    unsigned char depth = 0;
    unsigned id = 0;
    const char* dutch = nullptr;
    const char* english = nullptr;
    unsigned englishId = 0;  // the English side's command when it differs (the language switch)
};

struct BilingualString {
    unsigned id;
    const char* dutch;
    const char* english;
};

struct BilingualLanguageText {
    const char* key;
    const char* dutch;
    const char* english;
};

template <std::size_t... N>
constexpr auto joinMenus(const std::array<BilingualMenuLine, N>&... parts)
{
    std::array<BilingualMenuLine, (N + ...)> all{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + static_cast<std::ptrdiff_t>(at)), at += N), ...);
    return all;
}

template <std::size_t... N>
constexpr auto joinStrings(const std::array<BilingualString, N>&... parts)
{
    std::array<BilingualString, (N + ...)> all{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + static_cast<std::ptrdiff_t>(at)), at += N), ...);
    return all;
}

template <std::size_t N>
constexpr std::array<MenuLine, N> menuIn(ResourceLanguage language, const std::array<BilingualMenuLine, N>& lines)
{
    std::array<MenuLine, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        const BilingualMenuLine& line = lines[i];
        const bool english = language == ResourceLanguage::English;
        out[i] = MenuLine{line.depth, english && line.englishId ? line.englishId : line.id,
                          english ? line.english : line.dutch};
    }
    return out;
}

template <std::size_t N>
constexpr std::array<StringResource, N> stringsIn(ResourceLanguage language, const std::array<BilingualString, N>& strings)
{
    std::array<StringResource, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = StringResource{strings[i].id, language == ResourceLanguage::English ? strings[i].english : strings[i].dutch};
    // In id order, so that a lookup is a binary search; an id given twice
    // would leave which text it means to the order, and stops the build.
    std::sort(out.begin(), out.end(), [](const StringResource& a, const StringResource& b) { return a.id < b.id; });
    if (std::adjacent_find(out.begin(), out.end(), [](const StringResource& a, const StringResource& b) {
            return a.id == b.id;
        }) != out.end())
        throw "a string id is given twice";
    return out;
}

// The language texts resource: "key=value" lines, each ended by CR LF.
template <std::size_t N>
std::string languageTextsIn(ResourceLanguage language, const std::array<BilingualLanguageText, N>& texts)
{
    std::string data;
    for (const BilingualLanguageText& text : texts) {
        data += text.key;
        data += '=';
        data += language == ResourceLanguage::English ? text.english : text.dutch;
        data += "\r\n";
    }
    return data;
}

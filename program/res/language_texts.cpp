/*
 * Turns the language resource into key and value pairs and answers lookups from them. LanguageText
 * keeps one parsed table for each resource's data address, so a change of module selects another
 * table and leaves the earlier ones in place. A single lock covers adding, loading and looking up.
 */
#include "language_texts.h"

#include "resource_ids.h"
#include "resource_module.h"

#include <map>
#include <mutex>

void LanguageTexts::Load(const ResourceModule* module)
{
    if (!module)
        module = GetResourceModule();
    const std::optional<std::string_view> data =
        module ? module->FindCustom(kLanguageTextsType, kLanguageTextsName) : std::nullopt;
    // An absent resource still stores an empty table, so Get won't try to load again.
    m_table = data ? Parse(*data) : Table();
}

std::string LanguageTexts::Get(std::string_view key)
{
    if (!m_table)
        Load();
    // Searched in resource order: of two equal keys the first wins.
    for (const auto& [k, value] : *m_table) {
        if (k == key)
            return value;
    }
    return "[" + std::string(key) + "]";
}

LanguageTexts::Table LanguageTexts::Parse(std::string_view data)
{
    Table table;
    std::size_t pos = 0;
    while (pos < data.size()) {
        const std::size_t end = data.find("\r\n", pos);
        if (end == std::string_view::npos)
            break;
        const std::string_view line = data.substr(pos, end - pos);
        // Only the first '=' divides the line: "a=b=c" gives key a with value b=c.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            break;
        table.emplace_back(line.substr(0, equals), line.substr(equals + 1));
        pos = end + 2;
    }
    return table;
}

std::string LanguageText(std::string_view key)
{
    // Keyed by the resource's bytes, which live as long as their module.
    static std::mutex guard;
    static std::map<const char*, LanguageTexts> parsed;
    const ResourceModule* module = GetResourceModule();
    const std::optional<std::string_view> data =
        module ? module->FindCustom(kLanguageTextsType, kLanguageTextsName) : std::nullopt;
    if (!data)
        return "[" + std::string(key) + "]";
    const std::lock_guard lock(guard);
    auto [at, added] = parsed.try_emplace(data->data());
    if (added)
        at->second.Load(module);
    return at->second.Get(key);
}

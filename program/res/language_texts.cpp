#include "language_texts.h"

#include "resource_ids.h"
#include "resource_module.h"

void LanguageTexts::Load(const ResourceModule* module)
{
    if (!module)
        module = GetResourceModule();
    const std::optional<std::string_view> data =
        module ? module->FindCustom(kLanguageTextsType, kLanguageTextsName) : std::nullopt;
    m_table = data ? Parse(*data) : Table();
}

std::string LanguageTexts::Get(std::string_view key)
{
    if (!m_table)
        Load();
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
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            break;
        table.emplace_back(line.substr(0, equals), line.substr(equals + 1));
        pos = end + 2;
    }
    return table;
}

std::string CurrentLanguageText(std::string_view key)
{
    LanguageTexts texts;
    return texts.Get(key);
}

#pragma once
// The language texts: the words that computed texts need, looked up by key
// in the current language. The table comes from the resource "LANGUAGETEXTS"
// of the current resource module.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ResourceModule;

class LanguageTexts {
public:
    using Table = std::vector<std::pair<std::string, std::string>>;

    // Rebuilds the table from module (null: the current module); an absent resource gives an empty table.
    void Load(const ResourceModule* module = nullptr);
    // The value of key (exact, case-sensitive), loading the table on first
    // use; "[key]" when the table has no such key.
    std::string Get(std::string_view key);

    // Reads "key=value" lines ended by CR LF. A last line without CR LF is
    // not read; a line without '=' ends the table.
    static Table Parse(std::string_view data);

private:
    std::optional<Table> m_table;
};

// The language text of key in the current module: the one key lookup of the
// program. Each module's table is parsed once, on its first use.
std::string LanguageText(std::string_view key);

#pragma once
// The resources of a module: the texts of its string table, menus and dialogs.
// The Dutch resources are built into the program and into every component
// library; the English ones come from a resource library beside it, loaded on
// demand when the language switches:
//
//   component  build/bin/lib<Name>.so  ->  build/bin/lib<Name>English.so
//
// A resource library is a shared library without code of its own that exports
// one C function, QuorinResources (the signature of QuorinResourcesFunction),
// returning its table of entries. The same table type holds the built-in ones.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <tuple>

enum QuorinResourceKind : std::uint32_t {
    RESOURCE_STRING = 1,   // id: the string number
    RESOURCE_MENU = 2,     // id: the menu number, item: the command number (0: the menu's own title)
    RESOURCE_DIALOG = 3,   // id: the dialog number, item: the control number (0: the caption)
    RESOURCE_TEXTTABLE = 4 // id 0: the LANGUAGETEXTS table, "key=value" lines
};

struct QuorinResourceEntry {
    std::uint32_t kind;
    std::uint32_t id;
    std::uint32_t item;
    const char* text; // UTF-8
};

using QuorinResourcesFunction = const QuorinResourceEntry* (*)(std::size_t* count);
inline constexpr const char* kQuorinResourcesSymbol = "QuorinResources";

class ResourceModule {
public:
    ResourceModule(std::filesystem::path path, std::span<const QuorinResourceEntry> entries);

    // The module's file.
    const std::filesystem::path& path() const { return m_path; }
    // The entry's text, or null when the module has none.
    const char* find(std::uint32_t kind, std::uint32_t id, std::uint32_t item = 0) const;
    const char* string(std::uint32_t id) const { return find(RESOURCE_STRING, id); }

    // Loads a resource library; null when it is missing or holds no table.
    // Loaded libraries stay for the rest of the process, so texts handed out
    // stay valid; loading the same path again gives the same module.
    static ResourceModule* Load(const std::filesystem::path& path);

    // The absolute path of the program or library whose code holds address.
    static std::filesystem::path PathOfAddress(const void* address);
    // The English resource library that goes with a module file: its path
    // without ".so" followed by "English.so" (lib<X>.so: lib<X>English.so).
    static std::filesystem::path EnglishLibraryFor(const std::filesystem::path& module);

private:
    std::filesystem::path m_path;
    std::map<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>, const char*> m_entries;
};

using HINSTANCE = ResourceModule*;

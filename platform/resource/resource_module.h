#pragma once
// A source of resources: the program's built-in table or a language module
// loaded from a shared library. One module is current at a time; every menu,
// string and language text is loaded from it.
#include "resource_table.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A menu resource as a tree.
struct MenuNode {
    unsigned id = 0;
    std::string text;          // empty for a separator
    std::vector<MenuNode> children;
    bool isPopup = false;

    bool isSeparator() const { return !isPopup && text.empty(); }
};

class ResourceModule {
public:
    ResourceModule(std::string name, const ResourceTable& table);
    ~ResourceModule();
    ResourceModule(const ResourceModule&) = delete;
    ResourceModule& operator=(const ResourceModule&) = delete;

    // Loads a language module. Only an absolute path is accepted, so the
    // module never comes from whatever folder happens to be current.
    // Returns null with a reason in error when it cannot be used.
    static std::unique_ptr<ResourceModule> Load(const std::filesystem::path& path, std::string& error);

    const std::string& Name() const { return m_name; }
    // Null when the module has no such string.
    const char* FindString(unsigned id) const;
    const MenuResource* FindMenu(unsigned id) const;
    std::optional<MenuNode> LoadMenu(unsigned id) const;
    std::optional<std::string_view> FindCustom(std::string_view type, std::string_view name) const;

private:
    ResourceModule(std::string name, const ResourceTable& table, void* library);

    std::string m_name;
    const ResourceTable& m_table;
    bool m_stringsInIdOrder = false;  // each id once, ascending: found by binary search
    void* m_library = nullptr;
};

// The current module; null until the application sets one.
ResourceModule* GetResourceModule();
void SetResourceModule(ResourceModule* module);

// The one text lookup of every deliverable: the text with that string id
// from the current module (the English one after a switch); when the current
// module lacks it, the document/view layer's own built-in text; else "".
std::string LoadResString(unsigned id);

// Replaces %1 .. %9 in pattern by the arguments.
std::string FormatResourceMessage(std::string_view pattern, std::initializer_list<std::string_view> args);

MenuNode BuildMenuTree(const MenuResource& menu);

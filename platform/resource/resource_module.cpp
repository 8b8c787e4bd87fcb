/*
 * Looks up strings, menus and named binary data in a ResourceTable that is either handed in by the
 * caller or obtained from a shared library opened at run time. Load opens the library, checks its
 * table and wraps both in a module, which keeps the library open while it lives. The finders
 * return pointers or views into the table, so for a loaded module they go stale when it is
 * destroyed, while LoadMenu and LoadResString hand out copies. One unowned pointer names the
 * module that LoadResString asks first.
 */
#include "resource_module.h"

#include "framework_strings.h"

#include <algorithm>
#include <span>

#include <dlfcn.h>

namespace {
ResourceModule* g_current = nullptr;
}

ResourceModule::ResourceModule(std::string name, const ResourceTable& table)
    : ResourceModule(std::move(name), table, nullptr)
{
}

ResourceModule::ResourceModule(std::string name, const ResourceTable& table, void* library)
    : m_name(std::move(name)), m_table(table), m_library(library)
{
    const std::span<const StringResource> strings(m_table.strings, m_table.stringCount);
    // A neighbouring pair such as 5, 5 or 7, 3 breaks the strict order and leaves FindString with
    // its linear scan; an empty or one-entry table counts as ordered.
    m_stringsInIdOrder = std::adjacent_find(strings.begin(), strings.end(), [](const auto& a, const auto& b) {
                             return a.id >= b.id;
                         }) == strings.end();
}

ResourceModule::~ResourceModule()
{
    // A module destroyed while current must not stay reachable through GetResourceModule.
    if (g_current == this)
        g_current = nullptr;
    // Null for a table the caller handed in. Unloading takes the table along, so nothing may read
    // m_table after this.
    if (m_library)
        dlclose(m_library);
}

std::unique_ptr<ResourceModule> ResourceModule::Load(const std::filesystem::path& path, std::string& error)
{
    if (!path.is_absolute()) {
        error = "not an absolute path: " + path.string();
        return nullptr;
    }
    // RTLD_NOW makes an unresolved symbol fail here instead of at a later call; RTLD_LOCAL keeps
    // the module's symbols out of the lookups of libraries loaded afterwards.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        error = why ? why : "cannot load " + path.string();
        return nullptr;
    }
    auto entry = reinterpret_cast<ResourceTableFunction>(dlsym(library, QUORIN_RESOURCE_TABLE_SYMBOL));
    const ResourceTable* table = entry ? entry() : nullptr;
    // The version is tested before any other field of the table is used.
    if (!table || table->version != kResourceTableVersion) {
        error = path.string() + " is not a resource module of this program";
        dlclose(library);
        return nullptr;
    }
    // make_unique cannot reach the private constructor. From here on the module owns the library
    // handle.
    return std::unique_ptr<ResourceModule>(new ResourceModule(path.filename().string(), *table, library));
}

const char* ResourceModule::FindString(unsigned id) const
{
    if (m_stringsInIdOrder) {
        const std::span<const StringResource> strings(m_table.strings, m_table.stringCount);
        const auto found = std::lower_bound(strings.begin(), strings.end(), id,
                                            [](const StringResource& string, unsigned wanted) { return string.id < wanted; });
        // The search stops at the first id not below the wanted one: with ids 3 and 7, asking for
        // 5 lands on 7, hence the equality test.
        return found != strings.end() && found->id == id ? found->text : nullptr;
    }
    for (std::size_t i = 0; i < m_table.stringCount; ++i) {
        if (m_table.strings[i].id == id)
            return m_table.strings[i].text;
    }
    return nullptr;
}

const MenuResource* ResourceModule::FindMenu(unsigned id) const
{
    for (std::size_t i = 0; i < m_table.menuCount; ++i) {
        if (m_table.menus[i].id == id)
            return &m_table.menus[i];
    }
    return nullptr;
}

std::optional<MenuNode> ResourceModule::LoadMenu(unsigned id) const
{
    const MenuResource* menu = FindMenu(id);
    if (!menu)
        return std::nullopt;
    return BuildMenuTree(*menu);
}

std::optional<std::string_view> ResourceModule::FindCustom(std::string_view type, std::string_view name) const
{
    for (std::size_t i = 0; i < m_table.customCount; ++i) {
        const CustomResource& custom = m_table.customs[i];
        if (type == custom.type && name == custom.name)
            return std::string_view(custom.data, custom.size);
    }
    return std::nullopt;
}

ResourceModule* GetResourceModule()
{
    return g_current;
}

void SetResourceModule(ResourceModule* module)
{
    g_current = module;
}

std::string LoadResString(unsigned id)
{
    const char* text = g_current ? g_current->FindString(id) : nullptr;
    // Only a missing id falls through to the built-in text; an empty text that the module defines
    // is kept.
    if (!text)
        text = framework_strings::BuiltInText(id);
    return text ? std::string(text) : std::string();
}

std::string FormatResourceMessage(std::string_view pattern, std::initializer_list<std::string_view> args)
{
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // One pass, one digit: "%10" is argument 1 followed by "0", and a %2 inside an argument is
        // not expanded. A number without an argument vanishes, while "%0" or a final "%" is copied
        // as it stands.
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < args.size())
                out += *(args.begin() + index);
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

MenuNode BuildMenuTree(const MenuResource& menu)
{
    MenuNode root;
    root.id = menu.id;
    root.isPopup = true;
    // The open pop-ups, from the bar down; a line attaches to the one at its depth.
    std::vector<MenuNode*> open{&root};
    for (std::size_t i = 0; i < menu.count; ++i) {
        const MenuLine& line = menu.lines[i];
        // A line deeper than the open pop-ups allow goes to the deepest one: depth 3 with only the
        // bar and one pop-up open becomes 1.
        const std::size_t depth = std::min<std::size_t>(line.depth, open.size() - 1);
        // This must precede the push_back below, which may move the parent's children and so
        // invalidate pointers to pop-ups among them; those are dropped here.
        open.resize(depth + 1);
        MenuNode node;
        node.id = line.id;
        node.text = line.text ? line.text : "";
        node.isPopup = line.id == 0 && !node.text.empty();
        MenuNode& parent = *open.back();
        parent.children.push_back(std::move(node));
        if (parent.children.back().isPopup)
            open.push_back(&parent.children.back());
    }
    return root;
}

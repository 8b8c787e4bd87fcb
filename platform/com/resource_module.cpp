/*
 * Loads libraries of text resources and looks up their texts by kind, id and item. Load keeps one
 * module per path in a process-wide map, and the constructor indexes the table that the library
 * exports. The index holds pointers to the texts rather than copies, so the library must stay
 * loaded as long as its module is used.
 */
#include "resource_module.h"

#include <dlfcn.h>

#include <memory>
#include <mutex>

ResourceModule::ResourceModule(std::filesystem::path path, std::span<const QuorinResourceEntry> entries)
    : m_path(std::move(path))
{
    for (const auto& entry : entries) {
        // Entries without a text are left out, and of two with the same key emplace keeps the
        // first.
        if (entry.text)
            m_entries.emplace(std::make_tuple(entry.kind, entry.id, entry.item), entry.text);
    }
}

const char* ResourceModule::find(std::uint32_t kind, std::uint32_t id, std::uint32_t item) const
{
    const auto it = m_entries.find(std::make_tuple(kind, id, item));
    return it == m_entries.end() ? nullptr : it->second;
}

ResourceModule* ResourceModule::Load(const std::filesystem::path& path)
{
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::unique_ptr<ResourceModule>> loaded;
    std::lock_guard lock(mutex);
    if (auto it = loaded.find(path); it != loaded.end())
        return it->second.get();
    if (!path.is_absolute())
        return nullptr;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    auto table = reinterpret_cast<QuorinResourcesFunction>(dlsym(handle, kQuorinResourcesSymbol));
    std::size_t count = 0;
    const QuorinResourceEntry* entries = table ? table(&count) : nullptr;
    if (!entries) {
        // No module refers to the library yet, so it can be closed; the next call for this path
        // tries again.
        dlclose(handle);
        return nullptr;
    }
    auto module = std::make_unique<ResourceModule>(path, std::span(entries, count));
    // The map owns the module through a unique_ptr, so the returned pointer stays valid as the map
    // grows.
    return loaded.emplace(path, std::move(module)).first->second.get();
}

std::filesystem::path ResourceModule::PathOfAddress(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) && info.dli_fname && info.dli_fname[0] == '/')
        return info.dli_fname;
    // The program itself may be known by the relative name it was started with.
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

std::filesystem::path ResourceModule::EnglishLibraryFor(const std::filesystem::path& module)
{
    std::string path = module.string();
    if (path.ends_with(".so"))
        path.resize(path.size() - 3);
    return path + "English.so";
}

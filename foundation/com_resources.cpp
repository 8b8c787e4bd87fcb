#include "com_resources.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace {

std::atomic<HINSTANCE> g_instance{nullptr};
std::atomic<HINSTANCE> g_resources{nullptr};

std::filesystem::path ownPath()
{
    static const int marker = 0;
    return ResourceModule::PathOfAddress(&marker);
}

} // namespace

HINSTANCE MakeOwnInstance(std::span<const QuorinResourceEntry> builtinResources)
{
    static std::mutex mutex;
    static std::vector<std::unique_ptr<ResourceModule>> made;
    std::lock_guard lock(mutex);
    made.push_back(std::make_unique<ResourceModule>(ownPath(), builtinResources));
    return made.back().get();
}

HINSTANCE GetInstanceHandle()
{
    HINSTANCE instance = g_instance.load();
    if (!instance) {
        HINSTANCE expected = nullptr;
        HINSTANCE fresh = MakeOwnInstance({});
        g_instance.compare_exchange_strong(expected, fresh);
        instance = g_instance.load();
    }
    return instance;
}

void SetInstanceHandle(HINSTANCE instance)
{
    g_instance = instance;
}

HINSTANCE GetResourceHandle()
{
    HINSTANCE resources = g_resources.load();
    return resources ? resources : GetInstanceHandle();
}

HINSTANCE SetResourceHandle(HINSTANCE handle)
{
    HINSTANCE previous = GetResourceHandle();
    g_resources = handle;
    return previous;
}

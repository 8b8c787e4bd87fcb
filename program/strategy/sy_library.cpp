#include "sy_library.h"

#include "message_text.h"
#include "sy_library_hold.h"

#include <dlfcn.h>

#include <algorithm>
#include <utility>

namespace {

template <typename Fn>
Fn lookUp(void* handle, const char* name)
{
    return reinterpret_cast<Fn>(dlsym(handle, name));
}

} // namespace

namespace {
thread_local SyLibraryHold* t_hold = nullptr;
} // namespace

SyLibraryHold::SyLibraryHold() : m_outer(t_hold)
{
    t_hold = this;
}

SyLibraryHold::~SyLibraryHold()
{
    t_hold = m_outer;
    for (auto it = m_handles.rbegin(); it != m_handles.rend(); ++it)
        dlclose(*it);
}

bool SyLibraryHold::Keep(void* handle)
{
    if (!t_hold)
        return false;
    std::vector<void*>& handles = t_hold->m_handles;
    // One reference per library is enough to keep it mapped.
    if (std::find(handles.begin(), handles.end(), handle) != handles.end())
        dlclose(handle);
    else
        handles.push_back(handle);
    return true;
}

SyLibrary::~SyLibrary()
{
    if (m_handle && !SyLibraryHold::Keep(m_handle))
        dlclose(m_handle);
}

std::string SyLibrary::Load(const std::string& path)
{
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return MessageText(res_ids::IDS_EN_PLUGIN_LOAD_FAILED, {path});

    SyFunctions f;
    f.init = lookUp<SyInitFn>(handle, SY_NAME_INIT);
    f.exit = lookUp<SyExitFn>(handle, SY_NAME_EXIT);
    f.signal = lookUp<SySignalFn>(handle, SY_NAME_SIGNAL);
    f.signals = lookUp<SySignalsFn>(handle, SY_NAME_SIGNALS);
    f.drawChart = lookUp<SyDrawChartFn>(handle, SY_NAME_DRAW_CHART);
    f.information = lookUp<SyInformationFn>(handle, SY_NAME_INFORMATION);
    f.prepare = lookUp<SyPrepareFn>(handle, SY_NAME_PREPARE);
    f.name = lookUp<SyNameFn>(handle, SY_NAME_NAME);
    f.reserved = lookUp<SyReservedFn>(handle, SY_NAME_RESERVED);

    struct Required {
        bool present;
        int ordinal;
        const char* name;
    };
    const Required required[] = {
        {f.init != nullptr, 1, SY_NAME_INIT},
        {f.exit != nullptr, 2, SY_NAME_EXIT},
        {f.signal != nullptr, 3, SY_NAME_SIGNAL},
        {f.signals != nullptr, 88, SY_NAME_SIGNALS},
        {f.drawChart != nullptr, 99, SY_NAME_DRAW_CHART},
        {f.information != nullptr, 5, SY_NAME_INFORMATION},
        {f.prepare != nullptr, 6, SY_NAME_PREPARE},
        {f.name != nullptr, 7, SY_NAME_NAME},
    };
    for (const Required& function : required) {
        if (!function.present) {
            dlclose(handle);
            return MessageText(res_ids::IDS_EN_PLUGIN_MISSES_FUNCTION,
                               {std::to_string(function.ordinal), path, function.name});
        }
    }
    m_handle = handle;
    m_functions = f;
    return {};
}

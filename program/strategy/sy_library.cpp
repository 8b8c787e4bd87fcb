#include "sy_library.h"

#include "message_text.h"
#include "sy_file_stamp.h"

#include <dlfcn.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace {

template <typename Fn>
Fn lookUp(void* handle, const char* name)
{
    return reinterpret_cast<Fn>(dlsym(handle, name));
}

} // namespace

struct SyLibrary::Mapped {
    Mapped(void* library, const SyFunctions& bound) : handle(library), functions(bound) {}
    ~Mapped() { dlclose(handle); }
    Mapped(const Mapped&) = delete;
    Mapped& operator=(const Mapped&) = delete;

    void* handle;
    SyFunctions functions;
};

namespace {

// The libraries loaded so far, by path and by handle; shared by every thread.
class LoadedLibraries {
public:
    // The library mapped from the file as it is now, or null. The library of
    // an earlier state of the file is let go, so that it unmaps when its
    // last binding ends and a later load maps the new file.
    std::shared_ptr<const SyLibrary::Mapped> Find(const std::string& path, const SyFileStamp& stamp)
    {
        return m_byPath.Find(path, stamp).value_or(nullptr);
    }
    // The library in use that a load returned the handle of, or null: the
    // loader hands out a library still mapped from an earlier state of its
    // file rather than map the file again.
    std::shared_ptr<const SyLibrary::Mapped> InUse(void* handle)
    {
        const std::lock_guard lock(m_handleMutex);
        const auto found = m_byHandle.find(handle);
        return found == m_byHandle.end() ? nullptr : found->second.lock();
    }
    // A library newly mapped from the file; kept by path when the file's state is known.
    void Add(const std::string& path, const std::optional<SyFileStamp>& stamp,
             const std::shared_ptr<const SyLibrary::Mapped>& mapped)
    {
        {
            const std::lock_guard lock(m_handleMutex);
            std::erase_if(m_byHandle, [](const auto& entry) { return entry.second.expired(); });
            m_byHandle[mapped->handle] = mapped;
        }
        if (stamp)
            m_byPath.Keep(path, *stamp, mapped);
    }

private:
    SyKeptByStamp<std::shared_ptr<const SyLibrary::Mapped>> m_byPath;
    std::mutex m_handleMutex;
    std::map<void*, std::weak_ptr<const SyLibrary::Mapped>> m_byHandle;
};

// Never destroyed: unmapping plug-ins while the process exits could run their
// code after what it uses has gone.
LoadedLibraries& loadedLibraries()
{
    static auto* libraries = new LoadedLibraries;
    return *libraries;
}

} // namespace

SyLibrary::~SyLibrary() = default;

const SyFunctions& SyLibrary::functions() const
{
    static const SyFunctions none;
    return m_mapped ? m_mapped->functions : none;
}

std::string SyLibrary::Load(const std::string& path)
{
    m_mapped.reset();
    const std::optional<SyFileStamp> stamp = SyFileStamp::Of(path);
    if (stamp)
        if (std::shared_ptr<const Mapped> kept = loadedLibraries().Find(path, *stamp)) {
            m_mapped = std::move(kept);
            return {};
        }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return MessageText(res_ids::IDS_EN_PLUGIN_LOAD_FAILED, {path});
    if (std::shared_ptr<const Mapped> inUse = loadedLibraries().InUse(handle)) {
        dlclose(handle);  // one reference per Mapped
        m_mapped = std::move(inUse);
        return {};
    }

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
    auto mapped = std::make_shared<const Mapped>(handle, f);
    loadedLibraries().Add(path, stamp, mapped);
    m_mapped = std::move(mapped);
    return {};
}

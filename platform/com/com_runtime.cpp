/*
 * Creates objects of component classes from shared libraries found through the registry. A request
 * goes from the class id to the registered path, then to a library of the same name beside the
 * running program if there is one, then through the process-wide library table to the class
 * factory that the library exports. Registration uses the same table but calls the library's own
 * entry points, which write the paths that later lookups read. Initialisation is only bookkeeping
 * per thread.
 */
#include "com_runtime.h"

#include "com_ptr.h"
#include "registry.h"
#include "registry_key.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

namespace {

// Libraries stay loaded for the rest of the process, as their objects and
// factories may be held anywhere.
class LibraryTable {
public:
    void* load(const std::string& path, std::string* error)
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_loaded.find(path); it != m_loaded.end())
            return it->second;
        // RTLD_NOW makes an unresolved symbol fail here rather than at a later call. RTLD_LOCAL
        // keeps the identically named exports of different servers apart. A failed load is not
        // remembered, so a later request tries again.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            if (error)
                *error = dlerror();
            return nullptr;
        }
        m_loaded.emplace(path, handle);
        return handle;
    }

private:
    std::mutex m_mutex;
    std::map<std::string, void*> m_loaded;
};

LibraryTable& libraries()
{
    static LibraryTable table;
    return table;
}

// The mode counts only while initCount is above zero; once the count is back at zero, either mode
// is accepted.
struct ThreadState {
    int initCount = 0;
    DWORD mode = 0;
};
thread_local ThreadState t_thread;
std::once_flag g_securityOnce;

// The library registered under the class key CLSID\<classKey>, or "" when none is.
std::string registeredLibrary(const std::string& classKey)
{
    const ZRegistryKey key = ZRegistryKey::Open(HKEY_CLASSES_ROOT, "CLSID\\" + classKey + "\\InprocServer32");
    return key.Text(nullptr).value_or(std::string());
}

std::string registeredLibrary(REFCLSID clsid)
{
    return registeredLibrary(GuidText(clsid));
}

// The library to load for a registered path: its namesake beside the running
// program when there is one. The registry is shared by every copy of the
// program (a build, a sanitizer build, an installed one): each loads its own
// components, whichever copy registered last.
std::string libraryBesideProgram(const std::string& registered)
{
    // With the program in /a/bin, a registered /b/libFoo.so becomes /a/bin/libFoo.so if that is a
    // regular file; otherwise, or when the program's own path cannot be read, the registered path
    // stands.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return registered;
    const std::filesystem::path beside = program.parent_path() / std::filesystem::path(registered).filename();
    return std::filesystem::is_regular_file(beside, error) ? beside.string() : registered;
}

template <typename Function>
Function entryPoint(void* library, const char* name)
{
    return reinterpret_cast<Function>(dlsym(library, name));
}

HRESULT callRegistrationEntry(const std::filesystem::path& library, const char* entry, std::string* error)
{
    auto fail = [error](HRESULT hr, const std::string& why) {
        if (error)
            *error = why;
        return hr;
    };
    // dlopen looks up a name without a slash in the system's library folders, and a relative path
    // depends on the current folder.
    if (!library.is_absolute())
        return fail(E_INVALIDARG, "the library must be named by its absolute path: " + library.string());
    std::string loadError;
    void* handle = libraries().load(library.string(), &loadError);
    if (!handle)
        return fail(CO_E_DLLNOTFOUND, loadError);
    auto function = entryPoint<DllRegisterServerFunction>(handle, entry);
    if (!function)
        return fail(CO_E_ERRORINDLL, library.string() + " has no entry point " + entry);
    const HRESULT hr = function();
    if (FAILED(hr)) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08x", static_cast<unsigned>(hr));
        return fail(hr, std::string(entry) + " failed with " + code);
    }
    return hr;
}

} // namespace

HRESULT CoInitializeEx(void*, DWORD mode)
{
    // A refused call leaves the count alone, so it must not be paired with CoUninitialize.
    if (t_thread.initCount > 0 && t_thread.mode != mode)
        return RPC_E_CHANGED_MODE;
    t_thread.mode = mode;
    return t_thread.initCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    if (t_thread.initCount > 0)
        --t_thread.initCount;
}

HRESULT CoInitializeSecurity(void*, LONG, LONG, LONG, LONG)
{
    HRESULT hr = RPC_E_TOO_LATE;
    // Only the first call in the process runs the lambda; later ones keep RPC_E_TOO_LATE.
    std::call_once(g_securityOnce, [&hr] { hr = S_OK; });
    return hr;
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // A bit test, so CLSCTX_SERVER (0x5) passes and CLSCTX_LOCAL_SERVER (0x4) alone does not.
    if (!(context & CLSCTX_INPROC_SERVER))
        return REGDB_E_CLASSNOTREG;
    const std::string path = registeredLibrary(clsid);
    if (path.empty())
        return REGDB_E_CLASSNOTREG;
    // A relative path would load whatever the current folder holds.
    if (path.front() != '/')
        return CO_E_DLLNOTFOUND;
    // The absolute-path check came first, so a relative registration is refused even when a
    // namesake lies beside the program.
    void* handle = libraries().load(libraryBesideProgram(path), nullptr);
    if (!handle)
        return CO_E_DLLNOTFOUND;
    auto getClassObject = entryPoint<DllGetClassObjectFunction>(handle, "DllGetClassObject");
    if (!getClassObject)
        return CO_E_ERRORINDLL;
    return getClassObject(clsid, iid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    ZComPtr<IClassFactory> factory;
    const HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, factory.putVoid());
    if (FAILED(hr))
        return hr;
    return factory->CreateInstance(outer, iid, object);
}

bool IsClassRegistered(REFCLSID clsid)
{
    return !registeredLibrary(clsid).empty();
}

HRESULT RegisterServerLibrary(const std::filesystem::path& library, std::string* error)
{
    return callRegistrationEntry(library, "DllRegisterServer", error);
}

HRESULT UnregisterServerLibrary(const std::filesystem::path& library, std::string* error)
{
    return callRegistrationEntry(library, "DllUnregisterServer", error);
}

namespace {

std::set<std::string> registeredLibraries()
{
    std::set<std::string> libraries;
    // One read of the hive for all the classes, not one per class.
    const RegistryBatch oneRead;
    const ZRegistryKey classes = ZRegistryKey::Open(HKEY_CLASSES_ROOT, "CLSID");
    if (!classes)
        return libraries;
    for (const std::string& name : classes.SubkeyNames()) {
        CLSID clsid;
        // The parse only filters out keys that are not class ids. A class without a library adds
        // "", which equals no absolute path.
        if (ParseGuidText(name, &clsid))
            libraries.insert(registeredLibrary(name));
    }
    return libraries;
}

} // namespace

int RegisterBundledServers(const std::filesystem::path& folder)
{
    const std::set<std::string> registered = registeredLibraries();
    std::error_code ec;
    int count = 0;
    // With ec, a missing folder gives an empty loop and a count of 0 instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string file = entry.path().filename().string();
        if (!file.starts_with("lib") || !file.ends_with("serv.so"))
            continue;
        // Servers register absolute paths, so the name is made absolute before the comparison. A
        // library that fails to register is not counted, and the loop goes on.
        const std::filesystem::path library = std::filesystem::absolute(entry.path());
        if (!registered.contains(library.string()) && SUCCEEDED(RegisterServerLibrary(library)))
            ++count;
    }
    return count;
}

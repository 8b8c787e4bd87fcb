/*
 * Serves a component library from its class table. A class request first makes sure the
 * application object exists, then finds the table entry and asks a new factory for the wanted
 * interface. Registration and its removal walk the same table, so both must agree on the keys they
 * build from each entry. The ZComServer methods are thin wrappers: where an exception could arise
 * they run the free functions inside a guard, so that none leaves the library.
 */
#include "com_server.h"

#include "boundary_guard.h"
#include "com_ptr.h"
#include "registry.h"
#include "registry_key.h"

#include <string>

int WriteClassesRootValue(const char* key, const char* subkey, const char* text, const char* valueName)
{
    if (!key)
        return 0;
    std::string path = key;
    if (subkey)
        path += std::string("\\") + subkey;
    // The limit applies to the joined path, separator included, and is checked before the registry
    // is touched.
    if (path.size() >= 1000)
        return 0;
    const ZRegistryKey opened = ZRegistryKey::Create(HKEY_CLASSES_ROOT, path);
    if (!opened)
        return 0;
    // Without text the key itself is the whole entry, as for NotInsertable.
    if (!text)
        return 1;
    // The size of a REG_SZ value includes the closing zero, so "Both" is stored as 5 bytes.
    return RegSetValueEx(opened.get(), valueName, REG_SZ, reinterpret_cast<const BYTE*>(text),
                         static_cast<DWORD>(std::char_traits<char>::length(text) + 1)) == ERROR_SUCCESS
               ? 1
               : 0;
}

HRESULT ZComGetClassObject(std::span<const ZComClassInfo> classes, ZComModule& module, REFCLSID clsid, REFIID iid,
                           void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // The first entry with a matching class id wins; an id not in the table leaves the caller's
    // pointer null.
    for (const auto& info : classes) {
        if (info.clsid != clsid)
            continue;
        auto* created = new (std::nothrow) ZClassFactory(nullptr, &module, info.create);
        if (!created)
            return E_OUTOFMEMORY;
        // Counted before a reference is taken, so that the factory's last release has a count to
        // take back.
        module.AddObject();
        // The reference held here deletes the factory when the query fails.
        const ZComPtr<ZClassFactory> factory(created);
        return factory->QueryInterface(iid, object);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ZComCanUnloadNow(const ZComModule& module)
{
    return module.CanUnload() ? S_OK : S_FALSE;
}

HRESULT ZComRegisterServer(std::span<const ZComClassInfo> classes, const ZComModule& module)
{
    const std::string path = module.LibraryPath().string();
    int written = 1;
    for (const auto& info : classes) {
        const std::string guid = GuidText(info.clsid);
        const std::string progId = info.progId;
        const std::string versioned = progId + ".1";
        const std::string classKey = "CLSID\\" + guid;
        // The flag is combined with &= so that one failure sticks while the remaining entries are
        // still written: 1 & 0 gives 0, and later successes keep it 0.
        written &= WriteClassesRootValue(versioned.c_str(), nullptr, info.description, nullptr);
        written &= WriteClassesRootValue(versioned.c_str(), "CLSID", guid.c_str(), nullptr);
        written &= WriteClassesRootValue(progId.c_str(), nullptr, info.description, nullptr);
        written &= WriteClassesRootValue(progId.c_str(), "CurVer", versioned.c_str(), nullptr);
        written &= WriteClassesRootValue(progId.c_str(), "CLSID", guid.c_str(), nullptr);
        written &= WriteClassesRootValue(classKey.c_str(), nullptr, info.description, nullptr);
        written &= WriteClassesRootValue(classKey.c_str(), "ProgID", versioned.c_str(), nullptr);
        written &= WriteClassesRootValue(classKey.c_str(), "VersionIndependentProgID", progId.c_str(), nullptr);
        written &= WriteClassesRootValue(classKey.c_str(), "NotInsertable", nullptr, nullptr);
        written &= WriteClassesRootValue(classKey.c_str(), "InprocServer32", path.c_str(), nullptr);
        // The key exists from the line above; this adds a named value to it beside the default
        // one.
        written &= WriteClassesRootValue(classKey.c_str(), "InprocServer32", "Both", "ThreadingModel");
    }
    return written ? S_OK : SELFREG_E_CLASS;
}

HRESULT ZComUnregisterServer(std::span<const ZComClassInfo> classes)
{
    for (const auto& info : classes) {
        const std::string progId = info.progId;
        const std::string versioned = progId + ".1";
        const std::string classKey = "CLSID\\" + GuidText(info.clsid);
        // Subkeys come before their parents because RegDeleteKey refuses a key that still has
        // subkeys. Results are ignored, so a class that was never registered, or only partly, does
        // not stop the rest.
        for (const std::string& key :
             {progId + "\\CurVer", progId + "\\CLSID", progId, versioned + "\\CLSID", versioned, classKey + "\\ProgID",
              classKey + "\\VersionIndependentProgID", classKey + "\\NotInsertable", classKey + "\\InprocServer32",
              classKey}) {
            RegDeleteKey(HKEY_CLASSES_ROOT, key.c_str());
        }
    }
    return S_OK;
}

ZComponentApp& ZComServer::App()
{
    // Concurrent first callers wait until one of them has finished. If making the application
    // object throws, the flag stays unset and the next call tries again.
    std::call_once(m_setUp, [this] {
        if (m_makeApp)
            m_app = m_makeApp(m_module);
        else
            m_app = std::make_unique<ZComponentApp>(m_module, m_resources ? m_resources()
                                                                          : ZComponentApp::kNoResources);
    });
    return *m_app;
}

HRESULT ZComServer::GetClassObject(REFCLSID clsid, REFIID iid, void** object) noexcept
{
    return GuardedCall("DllGetClassObject", [&] {
        App();
        return ZComGetClassObject(m_classes, m_module, clsid, iid, object);
    });
}

HRESULT ZComServer::CanUnloadNow() noexcept
{
    // Needs no guard, since it only compares two atomic counters.
    return ZComCanUnloadNow(m_module);
}

HRESULT ZComServer::RegisterServer() noexcept
{
    return GuardedCall("DllRegisterServer", [&] { return ZComRegisterServer(m_classes, m_module); });
}

HRESULT ZComServer::UnregisterServer() noexcept
{
    return GuardedCall("DllUnregisterServer", [&] { return ZComUnregisterServer(m_classes); });
}

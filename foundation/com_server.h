#pragma once
// The four entry points of a component server library, from one table of the
// classes it serves. A component library declares its class table and its
// server, then expands QUORIN_COMPONENT_SERVER:
//
//   constexpr ZComClassInfo kClasses[] = {
//       {CLSID_Zipserv, "Vendrel.Zipserv", "Zipserv Component - Zipserv", ZClassFactory::Create<CoZipserv>},
//   };
//   constinit ZComServer g_server(kClasses, &builtinResources);
//   QUORIN_COMPONENT_SERVER(g_server)
//
// The server is constant-initialised and sets the library up (its
// application object: resources, language, message boxes) on first use, so
// no static initialiser of the library runs before those it depends on.
// Every entry point is guarded: an exception becomes an error code.
//
// Registration writes, for each class with ProgID P, class text G and
// description D, under HKEY_CLASSES_ROOT: P.1 = D, P.1\CLSID = G, P = D,
// P\CurVer = P.1, P\CLSID = G, CLSID\G = D, CLSID\G\ProgID = P.1,
// CLSID\G\VersionIndependentProgID = P, CLSID\G\NotInsertable,
// CLSID\G\InprocServer32 = the library's absolute path, with ThreadingModel = Both.
#include "com_application.h"
#include "com_factory.h"
#include "com_runtime.h"

#include <memory>
#include <mutex>
#include <span>

struct ZComClassInfo {
    CLSID clsid;
    const char* progId;      // "Vendrel.Prefserv"
    const char* description; // "Prefserv Component - Prefserv"
    ZClassFactory::Creator create;
};

// Creates (or opens) HKEY_CLASSES_ROOT\key, followed by '\' and subkey when
// given, and sets the value valueName (null: the default value) to text as
// REG_SZ when text is given. 1 when done, else 0.
int WriteClassesRootValue(const char* key, const char* subkey, const char* text, const char* valueName);

HRESULT ZComGetClassObject(std::span<const ZComClassInfo> classes, ZComModule& module, REFCLSID clsid, REFIID iid,
                           void** object);
// S_OK only when no object is alive and no lock is held, else S_FALSE.
HRESULT ZComCanUnloadNow(const ZComModule& module);
// SELFREG_E_CLASS when any entry could not be written.
HRESULT ZComRegisterServer(std::span<const ZComClassInfo> classes, const ZComModule& module);
HRESULT ZComUnregisterServer(std::span<const ZComClassInfo> classes);

// The server of one component library.
class ZComServer {
public:
    using Resources = const ResourceTable& (*)();
    // The library's application object; made on first use.
    using AppMaker = std::unique_ptr<ZComponentApp> (*)(ZComModule& module);

    // resources: the library's built-in Dutch resources (null: none); an
    // application object of its own (makeApp) replaces the default one.
    constexpr ZComServer(std::span<const ZComClassInfo> classes, Resources resources = nullptr,
                         AppMaker makeApp = nullptr)
        : m_classes(classes), m_resources(resources), m_makeApp(makeApp)
    {
    }
    ZComServer(const ZComServer&) = delete;
    ZComServer& operator=(const ZComServer&) = delete;

    ZComModule& Module() { return m_module; }
    // Sets the library up once; every entry point calls it first.
    ZComponentApp& App();

    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object) noexcept;
    HRESULT CanUnloadNow() noexcept;
    HRESULT RegisterServer() noexcept;
    HRESULT UnregisterServer() noexcept;

private:
    std::span<const ZComClassInfo> m_classes;
    Resources m_resources;
    AppMaker m_makeApp;
    ZComModule m_module;
    std::once_flag m_setUp;
    std::unique_ptr<ZComponentApp> m_app;
};

#define QUORIN_COMPONENT_SERVER(server)                                                                     \
    QUORIN_COM_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)                  \
    {                                                                                                       \
        return server.GetClassObject(clsid, iid, object);                                                   \
    }                                                                                                       \
    QUORIN_COM_EXPORT HRESULT DllCanUnloadNow() { return server.CanUnloadNow(); }                           \
    QUORIN_COM_EXPORT HRESULT DllRegisterServer() { return server.RegisterServer(); }                       \
    QUORIN_COM_EXPORT HRESULT DllUnregisterServer() { return server.UnregisterServer(); }


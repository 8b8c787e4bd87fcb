#pragma once
// The four entry points of a component server library, from one table of the
// classes it serves. A component library declares its module record, its
// application object and its class table, then expands QUORIN_COM_SERVER:
//
//   ZComModule g_module;
//   ZComponentApp g_app(g_module, kBuiltinResources);
//   const ZComClassInfo kClasses[] = {
//       {CLSID_Zipserv, "Vendrel.Zipserv", "Zipserv Component - Zipserv", ZClassFactory::Create<CoZipserv>},
//   };
//   QUORIN_COM_SERVER(g_module, kClasses)
//
// Registration writes, for each class with ProgID P, class text G and
// description D, under HKEY_CLASSES_ROOT: P.1 = D, P.1\CLSID = G, P = D,
// P\CurVer = P.1, P\CLSID = G, CLSID\G = D, CLSID\G\ProgID = P.1,
// CLSID\G\VersionIndependentProgID = P, CLSID\G\NotInsertable,
// CLSID\G\InprocServer32 = the library's absolute path, with ThreadingModel = Both.
#include "com_factory.h"
#include "com_runtime.h"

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

#define QUORIN_COM_SERVER(module, classes)                                                                  \
    QUORIN_COM_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)                  \
    {                                                                                                       \
        return ZComGetClassObject(classes, module, clsid, iid, object);                                     \
    }                                                                                                       \
    QUORIN_COM_EXPORT HRESULT DllCanUnloadNow() { return ZComCanUnloadNow(module); }                        \
    QUORIN_COM_EXPORT HRESULT DllRegisterServer() { return ZComRegisterServer(classes, module); }           \
    QUORIN_COM_EXPORT HRESULT DllUnregisterServer() { return ZComUnregisterServer(classes); }

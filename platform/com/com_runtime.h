#pragma once
// The in-process component runtime. A component server is a shared library
// (lib<Name>.so) that exports the four entry points below with C linkage.
// Registration (regcomp, or RegisterServerLibrary) writes its classes under
// HKEY_CLASSES_ROOT\CLSID\{guid}\InprocServer32 with the library's absolute
// path; CoCreateInstance looks the class up there, loads the library once per
// process and asks its class factory for the object.
#include "com_interfaces.h"

#include <filesystem>
#include <string>

inline constexpr DWORD COINIT_MULTITHREADED = 0x0;
inline constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER;

inline constexpr LONG RPC_C_AUTHN_LEVEL_DEFAULT = 0;
inline constexpr LONG RPC_C_IMP_LEVEL_IMPERSONATE = 3;
inline constexpr LONG EOAC_NONE = 0;

// Per thread: S_OK the first time, S_FALSE when already initialised in the
// same mode, RPC_E_CHANGED_MODE in the other mode. Pair each success with
// CoUninitialize. Creating objects does not depend on it: every object of an
// in-process server runs on the thread that calls it.
HRESULT CoInitializeEx(void* reserved, DWORD mode);
void CoUninitialize();
// Process-wide, once: S_OK, then RPC_E_TOO_LATE. There is no remote caller
// to secure in-process; the call is kept for the start-up order.
HRESULT CoInitializeSecurity(void* descriptor, LONG authServices, LONG authnLevel, LONG impLevel,
                             LONG capabilities);

// REGDB_E_CLASSNOTREG when the class is not registered or only out of
// process is asked; CO_E_DLLNOTFOUND when the registered path is not
// absolute or does not load; CO_E_ERRORINDLL when it exports no class objects.
// A library of the registered file name beside the running program is
// loaded in place of the registered one.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* serverInfo, REFIID iid, void** object);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);
// Whether the registry names a library for the class; loads nothing.
bool IsClassRegistered(REFCLSID clsid);

// The entry points of a component server library.
using DllGetClassObjectFunction = HRESULT (*)(REFCLSID, REFIID, void**);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();
using DllUnregisterServerFunction = HRESULT (*)();

// Loads the library at an absolute path and calls its DllRegisterServer or
// DllUnregisterServer. On failure *error (when given) says why.
HRESULT RegisterServerLibrary(const std::filesystem::path& library, std::string* error = nullptr);
HRESULT UnregisterServerLibrary(const std::filesystem::path& library, std::string* error = nullptr);

// Registers each component library "lib*serv.so" in folder that no class in
// the registry names yet, as an installer would have left them; libraries that
// are registered already are not touched. Returns how many were registered.
int RegisterBundledServers(const std::filesystem::path& folder);

// Marks an entry point that a component library exports.
#define QUORIN_COM_EXPORT extern "C" __attribute__((visibility("default")))

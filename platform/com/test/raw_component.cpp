/*
 * Serves one small class with a fixed answer, written directly against the interfaces. A request
 * passes from the exported class lookup to a static factory, which creates a reference-counted
 * object that deletes itself at its last release. Registration stores the path this library was
 * loaded from, so a copied file registers itself and not the original.
 */
#include "raw_component.h"

#include "com_runtime.h"
#include "registry.h"
#include "module_path.h"

#include <atomic>
#include <string>

namespace {

// Counts living objects for DllCanUnloadNow; the static factory is not included.
std::atomic<int> g_alive{0};

class RawObject final : public IRawAnswer {
public:
    RawObject() { ++g_alive; }
    ~RawObject() { --g_alive; }
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        *object = iid == IID_IUnknown || iid == IID_IRawAnswer ? this : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        // The new count is kept in a local, as m_refs is gone after the delete.
        const ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }
    int Answer() override { return 42; }

private:
    // Starts at zero, so the creator must take the first reference.
    std::atomic<ULONG> m_refs{0};
};

class RawFactory final : public IClassFactory {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        *object = iid == IID_IUnknown || iid == IID_IClassFactory ? this : nullptr;
        // No AddRef is needed: the factory is static and its reference counts are fixed numbers.
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* raw = new RawObject;
        // This temporary reference brings the count to 1. If the interface is granted,
        // QueryInterface makes it 2 and Release leaves 1 for the caller; if it is refused, Release
        // brings it to 0 and the object is deleted.
        raw->AddRef();
        const HRESULT hr = raw->QueryInterface(iid, object);
        raw->Release();
        return hr;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};

RawFactory g_factory;

std::string classKey()
{
    return "CLSID\\" + GuidText(CLSID_RawObject);
}

} // namespace

QUORIN_COM_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    *object = nullptr;
    if (clsid != CLSID_RawObject)
        return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(iid, object);
}

QUORIN_COM_EXPORT HRESULT DllCanUnloadNow()
{
    return g_alive == 0 ? S_OK : S_FALSE;
}

QUORIN_COM_EXPORT HRESULT DllRegisterServer()
{
    const std::string path = LibraryPathOfAddress(&g_factory).string();
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CLASSES_ROOT, (classKey() + "\\InprocServer32").c_str(), 0, KEY_ALL_ACCESS, &key,
                                nullptr) != ERROR_SUCCESS)
        return SELFREG_E_CLASS;
    const LONG written = RegSetValueEx(key, nullptr, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                                       static_cast<DWORD>(path.size() + 1));
    RegCloseKey(key);
    return written == ERROR_SUCCESS ? S_OK : SELFREG_E_CLASS;
}

QUORIN_COM_EXPORT HRESULT DllUnregisterServer()
{
    RegDeleteTree(HKEY_CLASSES_ROOT, classKey().c_str());
    return S_OK;
}

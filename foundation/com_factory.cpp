#include "com_factory.h"

#include "boundary_guard.h"
#include "com_ptr.h"

ZClassFactory::ZClassFactory(IUnknown* outer, ZComModule* module, Creator create)
    : m_classFactory(this, outer ? outer : this), m_module(module), m_create(create)
{
}

HRESULT ZClassFactory::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown)
        *object = static_cast<IUnknown*>(this);
    else if (iid == IID_IClassFactory)
        *object = static_cast<IClassFactory*>(&m_classFactory);
    else
        return E_NOINTERFACE;
    static_cast<IUnknown*>(*object)->AddRef();
    return S_OK;
}

ULONG ZClassFactory::AddRef()
{
    return ++m_refs;
}

ULONG ZClassFactory::Release()
{
    const ULONG left = --m_refs;
    if (left == 0) {
        m_module->ReleaseObject();
        m_refs = 1;
        delete this;
    }
    return left;
}

HRESULT ZClassFactory::ZImpIClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // An aggregated object can hand its outer unknown nothing but its own IUnknown.
    if (outer && iid != IID_IUnknown)
        return CLASS_E_NOAGGREGATION;
    return GuardedCall("IClassFactory::CreateInstance", [&] {
        ZComObject* created = m_owner->m_create(outer, m_owner->m_module);
        if (!created)
            return E_OUTOFMEMORY;
        m_owner->m_module->AddObject();
        // The reference held here keeps the object through Init and the query;
        // letting it go deletes the object when neither succeeded, or threw.
        const ZComPtr<ZComObject> held(created);
        HRESULT hr = created->Init();
        if (SUCCEEDED(hr))
            hr = created->QueryInterface(iid, object);
        return hr;
    });
}

HRESULT ZClassFactory::ZImpIClassFactory::LockServer(BOOL lock)
{
    if (lock)
        m_owner->m_module->Lock();
    else
        m_owner->m_module->Unlock();
    return S_OK;
}

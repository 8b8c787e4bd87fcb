/*
 * Looks up interfaces in a fixed order and ends the object's life when its count reaches zero.
 */
#include "com_object.h"

HRESULT ZComObject::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // Answered before FindInterface, so a derived class cannot change the object's identity.
    if (iid == IID_IUnknown)
        return Answer(static_cast<IUnknown*>(this), object);
    if (IUnknown* found = FindInterface(iid))
        return Answer(found, object);
    if (iid == IID_ILanguage)
        return Answer(static_cast<ILanguage*>(&m_language), object);
    if (iid == IID_IHostMessages)
        return Answer(static_cast<IHostMessages*>(&m_hostMessages), object);
    return E_NOINTERFACE;
}

IUnknown* ZComObject::FindInterface(REFIID)
{
    return nullptr;
}

ULONG ZComObject::AddRef()
{
    return ++m_refs;
}

ULONG ZComObject::Release()
{
    const ULONG left = --m_refs;
    if (left == 0) {
        // The module is told before the deletion, while m_module can still be read.
        if (m_module)
            m_module->ReleaseObject();
        m_refs = 1;
        delete this;
    }
    return left;
}

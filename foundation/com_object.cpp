#include "com_object.h"

ULONG ZComObject::AddRef()
{
    return ++m_refs;
}

ULONG ZComObject::Release()
{
    const ULONG left = --m_refs;
    if (left == 0) {
        if (m_module)
            m_module->ReleaseObject();
        m_refs = 1;
        delete this;
    }
    return left;
}

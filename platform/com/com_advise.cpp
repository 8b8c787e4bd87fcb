/*
 * Finds a source's connection point and keeps the point together with the cookie its Advise
 * returned, since both are needed to disconnect. Moves hand over the pair and leave the other
 * object unconnected.
 */
#include "com_advise.h"

#include <utility>

ZComPtr<IConnectionPoint> FindConnectionPointOf(IUnknown* object, REFIID iid)
{
    ZComPtr<IConnectionPoint> point;
    if (!object)
        return point;
    ZComPtr<IConnectionPointContainer> container;
    if (SUCCEEDED(object->QueryInterface(IID_IConnectionPointContainer, container.putVoid())) && container)
        container->FindConnectionPoint(iid, point.put());
    return point;
}

ZAdvise::ZAdvise(ZAdvise&& other) noexcept
    : m_point(std::move(other.m_point)), m_cookie(std::exchange(other.m_cookie, 0))
{
}

ZAdvise& ZAdvise::operator=(ZAdvise&& other) noexcept
{
    // Without this test a self-move would undo its own connection.
    if (this != &other) {
        Unadvise();
        m_point = std::move(other.m_point);
        m_cookie = std::exchange(other.m_cookie, 0);
    }
    return *this;
}

HRESULT ZAdvise::Advise(IUnknown* source, REFIID iid, IUnknown* sink)
{
    Unadvise();
    ZComPtr<IConnectionPoint> point = FindConnectionPointOf(source, iid);
    if (!point)
        return CONNECT_E_NOCONNECTION;
    DWORD cookie = 0;
    const HRESULT hr = point->Advise(sink, &cookie);
    if (FAILED(hr))
        return hr;
    // Stored only after success; a failed Advise leaves the object unconnected, because the old
    // connection is already gone.
    m_point = std::move(point);
    m_cookie = cookie;
    return hr;
}

void ZAdvise::Unadvise() noexcept
{
    // Cookie 0 means not connected, so calling this again does nothing.
    if (m_point && m_cookie != 0)
        m_point->Unadvise(m_cookie);
    m_cookie = 0;
    m_point.reset();
}

/*
 * Passes component callbacks on to the host or, for texts, to a window's event queue. When
 * aggregated, identity and reference counting belong to the outer object; otherwise the sink
 * counts for itself and deletes itself at zero. Once the host is detached, its calls still return
 * S_OK but do nothing.
 */
#include "app_aux_sink.h"

#include "component_host.h"
#include "connection_aux_text.h"

ZImpIAuxSink::ZImpIAuxSink(ZComponentHost* host, IUnknown* outer) : m_host(host), m_outer(outer) {}

void ZImpIAuxSink::DetachHost()
{
    m_host = nullptr;
}

HRESULT ZImpIAuxSink::QueryInterface(REFIID iid, void** object)
{
    if (m_outer)
        return m_outer->QueryInterface(iid, object);
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IAuxSink)
        return E_NOINTERFACE;
    *object = static_cast<IAuxSink*>(this);
    AddRef();
    return S_OK;
}

ULONG ZImpIAuxSink::AddRef()
{
    if (m_outer)
        return m_outer->AddRef();
    return ++m_refs;
}

ULONG ZImpIAuxSink::Release()
{
    if (m_outer)
        return m_outer->Release();
    const ULONG left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

HRESULT ZImpIAuxSink::ShowHelp(int contextId)
{
    // Read once into a local, so the test and the call use the same pointer even if DetachHost
    // runs on another thread in between.
    if (ZComponentHost* host = m_host)
        host->ShowHelp(contextId);
    return S_OK;
}

HRESULT ZImpIAuxSink::GetInfo(int kind, int id, char* buffer, int size)
{
    if (ZComponentHost* host = m_host)
        host->GetInfo(kind, id, buffer, size);
    return S_OK;
}

HRESULT ZImpIAuxSink::PostStatus(HWND window, const char* text)
{
    PostAuxText(window, text);
    return S_OK;
}

HRESULT ZImpIAuxSink::PostProgress(HWND window, const char* text)
{
    PostAuxText(window, text);
    return S_OK;
}

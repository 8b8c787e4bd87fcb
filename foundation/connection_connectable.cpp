#include "connection_connectable.h"

#include "connection_point.h"

#include <algorithm>
#include <cstring>
#include <new>

ZConnectable::ZConnectable(IUnknown* outer, ZComModule* module) : ZComObject(outer, module), m_container(this) {}

ZConnectable::~ZConnectable()
{
    if (m_point) {
        m_point->DetachOwner();
        m_point->Release();
    }
}

HRESULT ZConnectable::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid != IID_IConnectionPointContainer)
        return E_NOINTERFACE;
    return Answer(static_cast<IConnectionPointContainer*>(&m_container), object);
}

HRESULT ZConnectable::AddConnectionPoint(REFIID iid)
{
    auto* point = new (std::nothrow) CoConnectionPoint(this);
    if (!point)
        return E_OUTOFMEMORY;
    point->Init(iid);
    point->AddRef();
    if (m_point) {
        m_point->DetachOwner();
        m_point->Release();
    }
    m_point = point;
    return S_OK;
}

template <typename Call>
HRESULT ZConnectable::ForEachAuxSink(Call call)
{
    if (!m_point)
        return E_FAIL;
    IEnumConnections* connections = nullptr;
    const HRESULT hr = m_point->EnumConnections(&connections);
    if (FAILED(hr))
        return hr;
    CONNECTDATA connection{};
    while (connections->Next(1, &connection, nullptr) == S_OK) {
        IAuxSink* sink = nullptr;
        if (SUCCEEDED(connection.pUnk->QueryInterface(IID_IAuxSink, reinterpret_cast<void**>(&sink)))) {
            call(sink);
            sink->Release();
        }
        connection.pUnk->Release();
    }
    connections->Release();
    return S_OK;
}

void ZConnectable::FireHelp(int mode, int contextId)
{
    if (mode == 0)
        ForEachAuxSink([contextId](IAuxSink* sink) { sink->ShowHelp(contextId); });
}

void ZConnectable::FireRequest(int mode, int id, int kind, char* buffer, int size)
{
    if (mode == 0)
        ForEachAuxSink([id](IAuxSink* sink) { sink->ShowHelp(id); });
    else if (mode == 1)
        ForEachAuxSink([=](IAuxSink* sink) { sink->GetInfo(kind, id, buffer, size); });
}

HRESULT ZConnectable::FireProgressText(int, HWND window, const char* text)
{
    return FireText(true, window, text);
}

HRESULT ZConnectable::FireStatusText(int, HWND window, const char* text)
{
    return FireText(false, window, text);
}

HRESULT ZConnectable::FireText(bool progress, HWND window, const char* text)
{
    if (!m_point)
        return E_FAIL;
    IEnumConnections* probe = nullptr;
    const HRESULT connected = m_point->EnumConnections(&probe);
    if (FAILED(connected))
        return connected;
    probe->Release();

    // Each firing claims its own buffer, so two threads firing at once do not share one.
    char* buffer = m_texts[m_nextText++ % kTextBuffers].data();
    std::size_t length = text ? std::strlen(text) : 0;
    if (length >= kTextBufferSize) {
        length = kTextBufferSize - 1;
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length; // do not cut a UTF-8 character in two
    }
    if (length)
        std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return ForEachAuxSink([=](IAuxSink* sink) {
        if (progress)
            sink->PostProgress(window, buffer);
        else
            sink->PostStatus(window, buffer);
    });
}

HRESULT ZConnectable::FindSink(REFIID iid, IUnknown** sink, void** iface)
{
    if (!sink || !iface)
        return E_POINTER;
    *sink = nullptr;
    *iface = nullptr;
    if (!m_point)
        return E_FAIL;
    IEnumConnections* connections = nullptr;
    HRESULT hr = m_point->EnumConnections(&connections);
    if (FAILED(hr))
        return hr;
    CONNECTDATA connection{};
    while (connections->Next(1, &connection, nullptr) == S_OK) {
        hr = connection.pUnk->QueryInterface(iid, iface);
        if (SUCCEEDED(hr)) {
            *sink = connection.pUnk;
            break;
        }
        connection.pUnk->Release();
    }
    connections->Release();
    return hr;
}

HRESULT ZConnectable::ZImpIConnectionPointContainer::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IConnectionPointContainer)
        return E_NOINTERFACE;
    *object = static_cast<IConnectionPointContainer*>(this);
    AddRef();
    return S_OK;
}

HRESULT ZConnectable::ZImpIConnectionPointContainer::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    if (!points)
        return E_POINTER;
    *points = nullptr;
    auto* enumerator = new (std::nothrow) CoEnumConnectionPoints(this, m_owner->m_point, 0);
    if (!enumerator)
        return E_OUTOFMEMORY;
    return enumerator->QueryInterface(IID_IEnumConnectionPoints, reinterpret_cast<void**>(points));
}

HRESULT ZConnectable::ZImpIConnectionPointContainer::FindConnectionPoint(REFIID, IConnectionPoint** point)
{
    if (!point)
        return E_NOINTERFACE;
    *point = nullptr;
    if (!m_owner->m_point)
        return CONNECT_E_NOCONNECTION;
    return m_owner->m_point->QueryInterface(IID_IConnectionPoint, reinterpret_cast<void**>(point));
}

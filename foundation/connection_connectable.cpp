/*
 * Lets a component object act as a container for a single connection point and fires IAuxSink
 * calls through it. A host finds the point through the nested container, whose references count on
 * the object itself, and advises a sink there. Each firing walks a snapshot of the connections, so
 * sinks may come and go meanwhile. AddConnectionPoint has to succeed first: without a point no
 * firing reaches a sink and FindSink returns E_FAIL.
 */
#include "connection_connectable.h"

#include "connection_point.h"

#include <algorithm>
#include <cstring>
#include <new>

ZConnectable::ZConnectable(IUnknown* outer, ZComModule* module) : ZComObject(outer, module), m_container(this) {}

ZConnectable::~ZConnectable()
{
    // Clients may hold the point longer than this object lives, so its back pointer must be
    // cleared here.
    if (m_point)
        m_point->DetachOwner();
}

IUnknown* ZConnectable::FindInterface(REFIID iid)
{
    return iid == IID_IConnectionPointContainer ? &m_container : nullptr;
}

HRESULT ZConnectable::AddConnectionPoint(REFIID iid)
{
    ZComPtr<CoConnectionPoint> point(new (std::nothrow) CoConnectionPoint(this));
    if (!point)
        return E_OUTOFMEMORY;
    point->Init(iid);
    // A point being replaced can still be held by clients; once detached it answers container
    // queries with E_UNEXPECTED.
    if (m_point)
        m_point->DetachOwner();
    m_point = std::move(point);
    return S_OK;
}

void ZConnectable::FireHelp(int mode, int contextId)
{
    if (mode == 0)
        ForEachSink<IAuxSink>(IID_IAuxSink, [contextId](IAuxSink* sink) {
            sink->ShowHelp(contextId);
            return false;
        });
}

void ZConnectable::FireRequest(int mode, int id, int kind, char* buffer, int size)
{
    if (mode == 0)
        ForEachSink<IAuxSink>(IID_IAuxSink, [id](IAuxSink* sink) {
            sink->ShowHelp(id);
            return false;
        });
    else if (mode == 1)
        ForEachSink<IAuxSink>(IID_IAuxSink, [=](IAuxSink* sink) {
            sink->GetInfo(kind, id, buffer, size);
            return false;
        });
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
    // The probe only asks whether a sink is connected, so a firing without listeners uses up no
    // buffer.
    ZComPtr<IEnumConnections> probe;
    const HRESULT connected = m_point->EnumConnections(probe.put());
    if (FAILED(connected))
        return connected;

    // Each firing claims its own buffer, so two threads firing at once do not share one.
    char* buffer = m_texts[m_nextText++ % kTextBuffers].data();
    std::size_t length = text ? std::strlen(text) : 0;
    // Longer text is cut to 999 bytes plus the NUL. The loop then steps back while the first
    // dropped byte is a UTF-8 continuation byte: with a two-byte character at offsets 998 and 999,
    // length goes from 999 to 998 and the whole character is left out.
    if (length >= kTextBufferSize) {
        length = kTextBufferSize - 1;
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length; // do not cut a UTF-8 character in two
    }
    if (length)
        std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return ForEachSink<IAuxSink>(IID_IAuxSink, [=](IAuxSink* sink) {
        if (progress)
            sink->PostProgress(window, buffer);
        else
            sink->PostStatus(window, buffer);
        return false;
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
    ZComPtr<IEnumConnections> connections;
    HRESULT hr = m_point->EnumConnections(connections.put());
    if (FAILED(hr))
        return hr;
    // When no sink answers iid, the caller gets the last sink's failure code and both outputs stay
    // null; a rejected sink's reference is dropped as held leaves scope.
    CONNECTDATA connection{};
    while (connections->Next(1, &connection, nullptr) == S_OK) {
        auto held = ZComPtr<IUnknown>::Adopt(connection.pUnk);
        hr = held->QueryInterface(iid, iface);
        if (SUCCEEDED(hr)) {
            *sink = held.detach();
            break;
        }
    }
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
    // Without a point the enumerator is still made, and it is simply empty. It starts at zero
    // references, and the QueryInterface below takes the caller's.
    auto* enumerator = new (std::nothrow) CoEnumConnectionPoints(this, m_owner->m_point.get(), 0);
    if (!enumerator)
        return E_OUTOFMEMORY;
    return enumerator->QueryInterface(IID_IEnumConnectionPoints, reinterpret_cast<void**>(points));
}

HRESULT ZConnectable::ZImpIConnectionPointContainer::FindConnectionPoint(REFIID iid, IConnectionPoint** point)
{
    if (!point)
        return E_NOINTERFACE;
    *point = nullptr;
    IID served{};
    // The null test must come first, since the later operands call through m_point.
    if (!m_owner->m_point || FAILED(m_owner->m_point->GetConnectionInterface(&served)) || served != iid)
        return CONNECT_E_NOCONNECTION;
    return m_owner->m_point->QueryInterface(IID_IConnectionPoint, reinterpret_cast<void**>(point));
}

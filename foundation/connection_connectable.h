#pragma once
// ZConnectable: the base of every component object that fires events. It
// makes the object a connection-point container with one connection point
// for one outgoing interface (IAuxSink for most components) and carries the
// functions that fire IAuxSink calls on every connected sink.
//
// How a host connects: a ZAdvise (com_advise.h) beside the object, which
// finds the point of the sink's interface, advises and unadvises when it goes.
#include "com_object.h"
#include "com_ptr.h"
#include "connection_point.h"
#include "interfaces/aux_sink.h"

#include <array>
#include <atomic>

class ZConnectable : public ZComObject {
public:
    static constexpr int kTextBuffers = 25;
    static constexpr int kTextBufferSize = 1000;

    ZConnectable(IUnknown* outer, ZComModule* module);

    // Makes the object's connection point for the outgoing interface; called
    // from the derived object's Init. FindConnectionPoint finds it for that
    // interface alone.
    HRESULT AddConnectionPoint(REFIID iid);

    // Mode 0: IAuxSink::ShowHelp on every sink; other modes do nothing.
    void FireHelp(int mode, int contextId);
    // Mode 0: ShowHelp(id); mode 1: GetInfo(kind, id, buffer, size), so the
    // last sink that writes the buffer wins; other modes do nothing.
    void FireRequest(int mode, int id, int kind, char* buffer, int size);
    // Copies text (at most 999 bytes) into the next of the 25 text buffers and
    // hands that buffer to IAuxSink::PostProgress (PostStatus) of every sink.
    // Hosts copy the text into the event they post, so it need not outlive
    // the call. Returns the enumeration's result; nothing is copied when no
    // sink is connected. Callable from worker threads.
    HRESULT FireProgressText(int mode, HWND window, const char* text);
    HRESULT FireStatusText(int mode, HWND window, const char* text);

    // The first connected sink that answers iid: *iface that interface and
    // *sink the connection's sink, one reference each for the caller.
    HRESULT FindSink(REFIID iid, IUnknown** sink, void** iface);

protected:
    ~ZConnectable() override;

    // IConnectionPointContainer gives the nested container.
    IUnknown* FindInterface(REFIID iid) override;

    // Calls call(sink) on every connected sink that answers Sink (iid) until
    // a call returns true; E_FAIL without a point, OLE_E_NOCONNECTION
    // without a sink.
    template <typename Sink, typename Call>
    HRESULT ForEachSink(REFIID iid, Call call);

private:
    class ZImpIConnectionPointContainer : public IConnectionPointContainer {
    public:
        explicit ZImpIConnectionPointContainer(ZConnectable* owner) : m_owner(owner) {}
        HRESULT QueryInterface(REFIID iid, void** object) override;
        ULONG AddRef() override { return m_owner->AddRef(); }
        ULONG Release() override { return m_owner->Release(); }
        HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override;
        HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

    private:
        ZConnectable* m_owner;
    };

    HRESULT FireText(bool progress, HWND window, const char* text);

    ZImpIConnectionPointContainer m_container;
    ZComPtr<CoConnectionPoint> m_point;
    std::array<std::array<char, kTextBufferSize>, kTextBuffers> m_texts{};
    std::atomic<unsigned> m_nextText{0};
};

template <typename Sink, typename Call>
HRESULT ZConnectable::ForEachSink(REFIID iid, Call call)
{
    if (!m_point)
        return E_FAIL;
    ZComPtr<IEnumConnections> connections;
    const HRESULT hr = m_point->EnumConnections(connections.put());
    if (FAILED(hr))
        return hr;
    CONNECTDATA connection{};
    bool done = false;
    while (!done && connections->Next(1, &connection, nullptr) == S_OK) {
        const auto held = ZComPtr<IUnknown>::Adopt(connection.pUnk);
        ZComPtr<Sink> sink;
        if (SUCCEEDED(held->QueryInterface(iid, sink.putVoid())))
            done = call(sink.get());
    }
    return S_OK;
}

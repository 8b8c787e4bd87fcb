#pragma once
// ZAdvise: one connection of a sink to a source's connection point, undone
// when the object goes. Advising again through the same object first undoes
// the connection it holds, so the sink hears each event once.
//
//   ZAdvise m_advise;                       // beside the source it watches
//   m_advise.Advise(source, IID_IAuxSink, sink);
#include "com_ptr.h"

class ZAdvise {
public:
    ZAdvise() = default;
    ~ZAdvise() { Unadvise(); }
    ZAdvise(ZAdvise&& other) noexcept;
    ZAdvise& operator=(ZAdvise&& other) noexcept;
    ZAdvise(const ZAdvise&) = delete;
    ZAdvise& operator=(const ZAdvise&) = delete;

    // Connects sink to the connection point of iid of source. The point's
    // answer; CONNECT_E_NOCONNECTION when source has no such point.
    HRESULT Advise(IUnknown* source, REFIID iid, IUnknown* sink);
    // Undoes the connection, if any.
    void Unadvise() noexcept;

    bool IsConnected() const { return m_cookie != 0; }
    DWORD Cookie() const { return m_cookie; }

private:
    // Held until Unadvise: the point outlives its object for as long as needed.
    ZComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
};

// The connection point of iid of object; empty when it has none.
ZComPtr<IConnectionPoint> FindConnectionPointOf(IUnknown* object, REFIID iid);

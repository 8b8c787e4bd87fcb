#pragma once
// The program's IAuxSink: the object that every component the program
// advises calls back into. Help and questions go to the host; status and
// progress texts become WM_AUXTEXT events, each carrying its own copy of the
// text, posted to the window the component names. Worker threads of the
// components call it too, so its reference count is atomic.
#include "interfaces/aux_sink.h"

#include <atomic>

class ZComponentHost;

class ZImpIAuxSink final : public IAuxSink {
public:
    // outer: the controlling unknown when the sink is aggregated (null in the program).
    ZImpIAuxSink(ZComponentHost* host, IUnknown* outer = nullptr);
    ZImpIAuxSink(const ZImpIAuxSink&) = delete;
    ZImpIAuxSink& operator=(const ZImpIAuxSink&) = delete;

    // The host is going: components that still hold the sink reach nothing.
    void DetachHost();

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT ShowHelp(int contextId) override;
    HRESULT GetInfo(int kind, int id, char* buffer, int size) override;
    HRESULT PostStatus(HWND window, const char* text) override;
    HRESULT PostProgress(HWND window, const char* text) override;

private:
    ~ZImpIAuxSink() = default;

    std::atomic<ULONG> m_refs{0};
    std::atomic<ZComponentHost*> m_host;
    IUnknown* m_outer;
};

#pragma once
// The progress object (coclass ComProgress): every reference taken on its
// IProgress opens one more level of the shared progress window, every
// release closes one; the last closes the window.
#include "connection_connectable.h"
#include "com_application.h"
#include "interfaces/auxserv.h"
#include "progress_levels.h"

class CoProgress final : public ZConnectable {
public:
    CoProgress(IUnknown* outer, ZComModule* module);

    HRESULT Init() override;

private:
    IUnknown* FindInterface(REFIID iid) override;

    class ZImpIProgress : public ZImpInterface<IProgress> {
    public:
        ZImpIProgress(CoProgress* owner, IUnknown* controlling) : ZImpInterface(controlling), m_owner(owner) {}
        ULONG AddRef() override;
        ULONG Release() override;
        HRESULT Step(int done, int total, int* stop) override;
        HRESULT SetText(const char* text) override;

    private:
        CoProgress* m_owner;
    };

    ZImpIProgress m_progress;
    auxserv::ZProgressLevels m_levels;
};

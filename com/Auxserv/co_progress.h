#pragma once
// The progress object (coclass ComProgress): each level its host opens has a
// pane in the shared progress window; closing the last level, or letting the
// object go, closes the window.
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
        HRESULT Step(int done, int total, int* stop) override;
        HRESULT SetText(const char* text) override;
        HRESULT OpenLevel() override;
        HRESULT CloseLevel() override;

    private:
        CoProgress* m_owner;
    };

    ZImpIProgress m_progress;
    auxserv::ZProgressLevels m_levels;
};

#pragma once
// The about object (coclass ComAbout): the modal about box for a host
// program, which asks the host for texts and help through its IAuxSink.
#include "com_application.h"
#include "connection_connectable.h"
#include "interfaces/auxserv.h"

class CoAbout final : public ZConnectable {
public:
    CoAbout(IUnknown* outer, ZComModule* module);

    HRESULT Init() override;

private:
    IUnknown* FindInterface(REFIID iid) override;

    class ZImpIAbout : public ZImpInterface<IAbout> {
    public:
        ZImpIAbout(CoAbout* owner, IUnknown* controlling) : ZImpInterface(controlling), m_owner(owner) {}
        HRESULT Show(const char* hostModulePath) override;

    private:
        CoAbout* m_owner;
    };

    ZImpIAbout m_about;
};

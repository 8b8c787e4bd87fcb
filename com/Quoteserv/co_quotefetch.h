#pragma once
// The quote download object (coclass Quoteserv): IQuotefetch shows the
// download dialog and keeps the output folder of its last fetch.
#include "com_object.h"
#include "iquotefetch.h"

#include <string>

class CoQuotefetch final : public ZComObject {
public:
    CoQuotefetch(IUnknown* outer, ZComModule* module);

    // Takes over "quotefetch.ini" once per user.
    HRESULT Init() override;

private:
    ~CoQuotefetch() override = default;

    IUnknown* FindInterface(REFIID iid) override;

    class ZImpIQuotefetch : public ZImpInterface<IQuotefetch> {
    public:
        ZImpIQuotefetch(CoQuotefetch* owner, IUnknown* controlling) : ZImpInterface(controlling), m_owner(owner) {}
        HRESULT Run(int autoStart) override;
        HRESULT GetResult(std::string* folder) override;

    private:
        CoQuotefetch* m_owner;
    };

    std::string m_result;
    ZImpIQuotefetch m_quotefetch;
};

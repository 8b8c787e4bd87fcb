// Stands in for the quote download component: Run records its argument in
// QUOTEFETCH_STAND_IN_RUNS (one digit per run) and GetResult hands back the
// folder named in QUOTEFETCH_STAND_IN_RESULT.
#include "com_object.h"
#include "com_server.h"
#include "iquotefetch.h"

#include <cstdlib>
#include <string>

namespace {

class CoQuotefetchStandIn final : public ZComObject {
public:
    CoQuotefetchStandIn(IUnknown* outer, ZComModule* module) : ZComObject(outer, module), m_fetch(this) {}

private:
    IUnknown* FindInterface(REFIID iid) override { return iid == IID_IQuotefetch ? &m_fetch : nullptr; }

    class ZImpIQuotefetch : public ZImpInterface<IQuotefetch> {
    public:
        using ZImpInterface::ZImpInterface;
        HRESULT Run(int autoStart) override
        {
            const char* runs = std::getenv("QUOTEFETCH_STAND_IN_RUNS");
            const std::string recorded = std::string(runs ? runs : "") + (autoStart ? "1" : "0");
            ::setenv("QUOTEFETCH_STAND_IN_RUNS", recorded.c_str(), 1);
            m_ran = true;
            return S_OK;
        }
        HRESULT GetResult(std::string* folder) override
        {
            const char* result = std::getenv("QUOTEFETCH_STAND_IN_RESULT");
            *folder = m_ran && result ? result : "";
            return S_OK;
        }

    private:
        bool m_ran = false;
    };

    ZImpIQuotefetch m_fetch;
};

constexpr ZComClassInfo kClasses[] = {
    {CLSID_Quoteserv, "Vendrel.Quoteserv", "Quoteserv stand-in", ZClassFactory::Create<CoQuotefetchStandIn>},
};
constinit ZComServer g_server(kClasses);

}  // namespace

QUORIN_COMPONENT_SERVER(g_server)

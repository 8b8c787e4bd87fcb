/*
 * Joins the COM object to the download dialog: Run shows a ZMain that reports its output folder
 * through a string pointer, and GetResult hands out the copy kept in m_result.
 */
#include "co_quotefetch.h"

#include "boundary_guard.h"
#include "main_dialog.h"
#include "quote_settings.h"

CoQuotefetch::CoQuotefetch(IUnknown* outer, ZComModule* module)
    : ZComObject(outer, module), m_quotefetch(this, ControllingUnknown())
{
}

HRESULT CoQuotefetch::Init()
{
    quoteserv::MigrateIniSettings(quoteserv::LegacyIniPath());
    return S_OK;
}

IUnknown* CoQuotefetch::FindInterface(REFIID iid)
{
    if (iid == IID_IQuotefetch)
        return &m_quotefetch;
    return ZComObject::FindInterface(iid);
}

HRESULT CoQuotefetch::ZImpIQuotefetch::Run(int autoStart)
{
    return GuardedCall("IQuotefetch::Run", [&]() -> HRESULT {
        std::string result;
        {
            quoteserv::ZMain dialog(autoStart, &result);
            dialog.Run();
        }
        // The copy is made after the dialog is destroyed; an exception before this point leaves
        // the previous result in place.
        m_owner->m_result = result;
        return S_OK;
    });
}

HRESULT CoQuotefetch::ZImpIQuotefetch::GetResult(std::string* folder)
{
    return GuardedCall("IQuotefetch::GetResult", [&]() -> HRESULT {
        if (!folder)
            return E_POINTER;
        *folder = m_owner->m_result;
        return S_OK;
    });
}

#include "co_progress.h"

#include "boundary_guard.h"

CoProgress::CoProgress(IUnknown* outer, ZComModule* module)
    : ZConnectable(outer, module), m_progress(this, ControllingUnknown())
{
}

HRESULT CoProgress::Init()
{
    // Nothing is fired on it; hosts find the same connection point on every
    // component object.
    return AddConnectionPoint(IID_IAuxSink);
}

IUnknown* CoProgress::FindInterface(REFIID iid)
{
    if (iid == IID_IProgress)
        return &m_progress;
    return ZConnectable::FindInterface(iid);
}

HRESULT CoProgress::ZImpIProgress::OpenLevel()
{
    return GuardedCall("IProgress::OpenLevel", [&]() -> HRESULT {
        m_owner->m_levels.enter();
        return S_OK;
    });
}

HRESULT CoProgress::ZImpIProgress::CloseLevel()
{
    return GuardedCall("IProgress::CloseLevel", [&]() -> HRESULT {
        if (m_owner->m_levels.level() == 0)
            return S_FALSE;
        m_owner->m_levels.leave();
        return S_OK;
    });
}

HRESULT CoProgress::ZImpIProgress::Step(int done, int total, int* stop)
{
    return GuardedCall("IProgress::Step", [&]() -> HRESULT {
        if (stop)
            *stop = 0;
        if (m_owner->m_levels.level() == 0)
            return E_UNEXPECTED;
        // The host may release this object from its own commands while the step
        // runs its events: the answer is kept in a local first.
        const bool stopRequested = m_owner->m_levels.step(done, total);
        if (stop)
            *stop = stopRequested ? 1 : 0;
        return S_OK;
    });
}

HRESULT CoProgress::ZImpIProgress::SetText(const char* text)
{
    return GuardedCall("IProgress::SetText", [&]() -> HRESULT {
        if (m_owner->m_levels.level() == 0)
            return E_UNEXPECTED;
        m_owner->m_levels.setText(QString::fromUtf8(text ? text : ""));
        return S_OK;
    });
}

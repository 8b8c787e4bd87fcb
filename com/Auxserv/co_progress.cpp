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

ULONG CoProgress::ZImpIProgress::AddRef()
{
    m_owner->m_levels.enter();
    return ZImpInterface::AddRef();
}

ULONG CoProgress::ZImpIProgress::Release()
{
    // The level closes before the object may go with this reference.
    m_owner->m_levels.leave();
    return ZImpInterface::Release();
}

HRESULT CoProgress::ZImpIProgress::Step(int done, int total, int* stop)
{
    return GuardedCall("IProgress::Step", [&]() -> HRESULT {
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
        m_owner->m_levels.setText(QString::fromUtf8(text ? text : ""));
        return S_OK;
    });
}

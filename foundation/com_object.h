#pragma once
// The shape every component object shares. A component object (Co<Name>)
// derives from ZComObject (or from ZConnectable when it fires events): it
// answers IUnknown itself, hands out one nested implementation object per
// interface it offers (ZImpI<Name>, built on ZImpInterface), counts itself in
// its library's ZComModule and deletes itself at its last Release.
#include "com_interfaces.h"
#include "com_module.h"

#include <atomic>

class ZComObject : public IUnknown {
public:
    ZComObject(IUnknown* outer, ZComModule* module) : m_outer(outer), m_module(module) {}
    ZComObject(const ZComObject&) = delete;
    ZComObject& operator=(const ZComObject&) = delete;

    // Called by the class factory right after construction.
    virtual HRESULT Init() { return S_OK; }

    ULONG AddRef() override;
    // At 0 takes the object out of its module's count and deletes it; the count
    // stands at 1 during the deletion so that releases made by the destructor
    // cannot delete it twice.
    ULONG Release() override;

    // The outer unknown when the object is aggregated, else the object.
    IUnknown* ControllingUnknown() { return m_outer ? m_outer : this; }
    ZComModule* Module() const { return m_module; }

protected:
    virtual ~ZComObject() = default;

    // Hands out an interface pointer with one reference taken through it.
    template <typename Interface>
    static HRESULT Answer(Interface* iface, void** object)
    {
        *object = iface;
        iface->AddRef();
        return S_OK;
    }

private:
    std::atomic<ULONG> m_refs{0};
    IUnknown* m_outer;
    ZComModule* m_module;
};

// Base of the nested interface objects: QueryInterface goes to the
// controlling unknown; AddRef and Release count the interface's own
// references and pass on to it.
template <typename Interface>
class ZImpInterface : public Interface {
public:
    explicit ZImpInterface(IUnknown* controlling) : m_controlling(controlling) {}
    ZImpInterface(const ZImpInterface&) = delete;
    ZImpInterface& operator=(const ZImpInterface&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) override { return m_controlling->QueryInterface(iid, object); }
    ULONG AddRef() override
    {
        ++m_refs;
        return m_controlling->AddRef();
    }
    ULONG Release() override
    {
        --m_refs;
        return m_controlling->Release();
    }

    // The references taken on this interface alone.
    ULONG InterfaceReferences() const { return m_refs; }

protected:
    ~ZImpInterface() = default;

private:
    std::atomic<ULONG> m_refs{0};
    IUnknown* m_controlling;
};

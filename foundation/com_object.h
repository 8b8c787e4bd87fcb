#pragma once
// The shape every component object shares. A component object (Co<Name>)
// derives from ZComObject (or from ZConnectable when it fires events): it
// answers IUnknown itself, hands out one nested implementation object per
// interface it offers (ZImpI<Name>, built on ZImpInterface), counts itself in
// its library's ZComModule and deletes itself at its last Release.
//
// A component object names its own interfaces in FindInterface and leaves
// QueryInterface to the base, which also answers the framework's ILanguage
// and IHostMessages for every object:
//
//   IUnknown* FindInterface(REFIID iid) override
//   {
//       if (iid == IID_IZipfile)
//           return &m_zipfile;
//       return ZConnectable::FindInterface(iid);
//   }
#include "com_interfaces.h"
#include "com_module.h"
#include "interfaces/host_messages.h"
#include "interfaces/language.h"

#include <atomic>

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

// The nested ILanguage of a component object: both methods act on the
// library's application object.
class ZImpILanguage : public ZImpInterface<ILanguage> {
public:
    using ZImpInterface<ILanguage>::ZImpInterface;
    HRESULT GetLanguage(int* language) override;
    HRESULT SetLanguage(int language) override;
};

// The nested IHostMessages: acts on the library's application object.
class ZImpIHostMessages : public ZImpInterface<IHostMessages> {
public:
    using ZImpInterface<IHostMessages>::ZImpInterface;
    HRESULT SetHostMessageBox(ZHostMessageBox function) override;
};

class ZComObject : public IUnknown {
public:
    ZComObject(IUnknown* outer, ZComModule* module)
        : m_outer(outer), m_module(module), m_language(ControllingUnknown()), m_hostMessages(ControllingUnknown())
    {
    }
    ZComObject(const ZComObject&) = delete;
    ZComObject& operator=(const ZComObject&) = delete;

    // Called by the class factory right after construction.
    virtual HRESULT Init() { return S_OK; }

    // IUnknown, then FindInterface, then ILanguage and IHostMessages.
    HRESULT QueryInterface(REFIID iid, void** object) override;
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

    // The object's nested interface object for iid (interfaces derive from
    // IUnknown alone, so it is the interface pointer itself); null when the
    // object does not offer iid.
    virtual IUnknown* FindInterface(REFIID iid);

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
    ZImpILanguage m_language;
    ZImpIHostMessages m_hostMessages;
};

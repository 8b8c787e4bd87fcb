#pragma once
// ZClassFactory: the class factory of one component class. Its own IUnknown
// face hands out the nested IClassFactory; it counts itself in the library's
// ZComModule while it lives, as every object does.
#include "com_object.h"

#include <new>

class ZClassFactory final : public IUnknown {
public:
    using Creator = ZComObject* (*)(IUnknown* outer, ZComModule* module);

    // The creator of a component class Object(IUnknown* outer, ZComModule* module).
    template <typename Object>
    static ZComObject* Create(IUnknown* outer, ZComModule* module)
    {
        return new (std::nothrow) Object(outer, module);
    }

    ZClassFactory(IUnknown* outer, ZComModule* module, Creator create);
    ZClassFactory(const ZClassFactory&) = delete;
    ZClassFactory& operator=(const ZClassFactory&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

private:
    class ZImpIClassFactory : public ZImpInterface<IClassFactory> {
    public:
        ZImpIClassFactory(ZClassFactory* owner, IUnknown* controlling)
            : ZImpInterface<IClassFactory>(controlling), m_owner(owner)
        {
        }
        HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
        HRESULT LockServer(BOOL lock) override;

    private:
        ZClassFactory* m_owner;
    };

    ~ZClassFactory() = default;

    ZImpIClassFactory m_classFactory;
    std::atomic<ULONG> m_refs{0};
    ZComModule* m_module;
    Creator m_create;
};

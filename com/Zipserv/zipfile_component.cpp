// The ZIP archive component server: one class, "Vendrel.Zipserv", whose
// objects offer IZipfile. The objects hold no archive state; every archive
// lives in the handle its caller keeps.
#include "boundary_guard.h"
#include "com_application.h"
#include "com_server.h"
#include "connection_connectable.h"
#include "izipfile.h"
#include "registry_helpers.h"
#include "zip_error.h"
#include "zipfile_calls.h"

namespace {

// What one archive may expand to: Zipserv\Settings\MaxExpandMB, or 4 GiB.
std::uint64_t ExpansionLimit()
{
    std::int32_t megabytes = 0;
    // Zero and negative settings count as unset and give the default. The cast to 64 bits comes
    // before the shift: 4 gives 4,194,304 bytes, and 4096 gives 4,294,967,296, which 32 bits could
    // not hold.
    if (RegReadInt("Zipserv", "Settings", "MaxExpandMB", &megabytes) == 0 && megabytes > 0)
        return static_cast<std::uint64_t>(megabytes) << 20;
    return kDefaultExpansionLimit;
}

// No member holds an archive, so a handle opened through one object can be used and closed through
// another.
class CoZipfile final : public ZConnectable {
public:
    // The base is constructed before m_zipfile, so ControllingUnknown() can already be called
    // here.
    CoZipfile(IUnknown* outer, ZComModule* module) : ZConnectable(outer, module), m_zipfile(ControllingUnknown()) {}

    // The component fires nothing, but offers the sink point every component has.
    HRESULT Init() override { return AddConnectionPoint(IID_IAuxSink); }

private:
    // Returns a pointer to a member, so the interface lives exactly as long as the object around
    // it.
    IUnknown* FindInterface(REFIID iid) override
    {
        if (iid == IID_IZipfile)
            return &m_zipfile;
        return ZConnectable::FindInterface(iid);
    }

    // Each method passes its arguments on to the zipfile function of the same name, inside
    // GuardedCall, so that an exception becomes E_OUTOFMEMORY or E_FAIL instead of reaching the
    // caller.
    class ZImpIZipfile : public ZImpInterface<IZipfile> {
    public:
        using ZImpInterface::ZImpInterface;
        HRESULT OpenArchive(const char* path, ZZipHandle** handle) override
        {
            return GuardedCall("IZipfile::OpenArchive", [&]() -> HRESULT {
                // The limit is read anew at each open, so a changed setting applies to the next
                // archive opened.
                return zipfile::OpenArchive(path, handle, ExpansionLimit());
            });
        }
        HRESULT CreateArchive(const char* path, ZZipHandle** handle) override
        {
            return GuardedCall("IZipfile::CreateArchive", [&]() -> HRESULT {
                return zipfile::CreateArchive(path, handle);
            });
        }
        HRESULT AddFile(ZZipHandle* handle, const char* path, int nameMode) override
        {
            return GuardedCall("IZipfile::AddFile", [&]() -> HRESULT {
                return zipfile::AddFile(handle, path, nameMode);
            });
        }
        HRESULT AddMemory(ZZipHandle* handle, const char* entryName, const char* data, int size) override
        {
            return GuardedCall("IZipfile::AddMemory", [&]() -> HRESULT {
                return zipfile::AddMemory(handle, entryName, data, size);
            });
        }
        HRESULT CloseArchive(ZZipHandle* handle) override
        {
            return GuardedCall("IZipfile::CloseArchive", [&]() -> HRESULT { return zipfile::CloseArchive(handle); });
        }
        HRESULT GetCount(ZZipHandle* handle, int* count) override
        {
            return GuardedCall("IZipfile::GetCount", [&]() -> HRESULT { return zipfile::GetCount(handle, count); });
        }
        HRESULT GetName(ZZipHandle* handle, int index, std::string* name) override
        {
            return GuardedCall("IZipfile::GetName", [&]() -> HRESULT {
                return zipfile::GetName(handle, index, name);
            });
        }
        HRESULT Extract(ZZipHandle* handle, int index, const char* path) override
        {
            return GuardedCall("IZipfile::Extract", [&]() -> HRESULT {
                return zipfile::Extract(handle, index, path);
            });
        }
        // The caller owns the buffer and frees it with delete[]; its length comes from GetSize.
        HRESULT ExtractToMemory(ZZipHandle* handle, int index, char** data) override
        {
            return GuardedCall("IZipfile::ExtractToMemory", [&]() -> HRESULT {
                return zipfile::ExtractToMemory(handle, index, data);
            });
        }
        HRESULT GetSize(ZZipHandle* handle, int index, int* size) override
        {
            return GuardedCall("IZipfile::GetSize", [&]() -> HRESULT {
                return zipfile::GetSize(handle, index, size);
            });
        }
    };

    ZImpIZipfile m_zipfile;
};

// A failed allocation in Create gives null, which the class factory turns into E_OUTOFMEMORY.
constexpr ZComClassInfo kClasses[] = {
    {CLSID_Zipserv, kZipservProgId, "Zipserv Component - Zipserv", ZClassFactory::Create<CoZipfile>},
};
// constinit makes the compiler reject initialisation at run time, so the server does not depend on
// the order in which static objects are constructed.
constinit ZComServer g_server(kClasses);

} // namespace

QUORIN_COMPONENT_SERVER(g_server)

/*
 * Supplies both ends of a component connection for tests. Factories from kTestClasses build either
 * a working object, which fires events at sinks and offers ITestThing, or one whose construction
 * fails. On the receiving end, RecordingSink stores what arrives in public lists that a test reads
 * directly, while MuteSink refuses the event interface. Both sinks are owned by the test and never
 * delete themselves.
 */
#pragma once
// Test doubles of the component framework's tests: a connectable coclass
// served from a class table inside the test, and a host sink that records
// what components fire at it.
#include "boundary_guard.h"
#include "com_application.h"
#include "com_server.h"
#include "connection_connectable.h"

#include <stdexcept>
#include <string>
#include <vector>

inline constexpr CLSID CLSID_TestThing = MakeGuid("c7a2e3f4-5d6b-4c83-ae9f-3a4b5c6d7e01");
// Has no entry in kTestClasses, so a request for it ends in CLASS_E_CLASSNOTAVAILABLE.
inline constexpr CLSID CLSID_Foreign = MakeGuid("c7a2e3f4-5d6b-4c83-ae9f-3a4b5c6d7e02");
inline constexpr IID IID_ITestThing = MakeGuid("c7a2e3f4-5d6b-4c83-ae9f-3a4b5c6d7e03");
inline constexpr CLSID CLSID_ThrowingThing = MakeGuid("c7a2e3f4-5d6b-4c83-ae9f-3a4b5c6d7e04");

struct ITestThing : IUnknown {
    virtual int Value() = 0;
    // Throws inside the method's guard.
    virtual HRESULT Fail() = 0;

protected:
    // Protected so that nobody can delete through the interface; lifetime goes through Release
    // alone.
    ~ITestThing() = default;
};

class CoTestThing final : public ZConnectable {
public:
    // The nested object gets the controlling unknown, so a reference taken on ITestThing keeps the
    // whole component alive.
    CoTestThing(IUnknown* outer, ZComModule* module) : ZConnectable(outer, module), m_thing(ControllingUnknown()) {}
    // Done here and not in the constructor so that a failure can be returned to the factory as a
    // code.
    HRESULT Init() override { return AddConnectionPoint(IID_IAuxSink); }

private:
    IUnknown* FindInterface(REFIID iid) override
    {
        if (iid == IID_ITestThing)
            return &m_thing;
        // Passing unknown ids on keeps the interfaces that the connectable base offers reachable.
        return ZConnectable::FindInterface(iid);
    }

    class ZImpITestThing : public ZImpInterface<ITestThing> {
    public:
        using ZImpInterface<ITestThing>::ZImpInterface;
        int Value() override { return 7; }
        HRESULT Fail() override
        {
            return GuardedCall("ITestThing::Fail", []() -> HRESULT { throw std::runtime_error("disk on fire"); });
        }
    };

    ZImpITestThing m_thing;
};

// Its construction throws.
class CoThrowingThing final : public ZComObject {
public:
    CoThrowingThing(IUnknown* outer, ZComModule* module) : ZComObject(outer, module)
    {
        // The base is already built at this point, so the language destroys it again before the
        // exception reaches the factory.
        throw std::runtime_error("cannot make it");
    }
};

inline constexpr ZComClassInfo kTestClasses[] = {
    {CLSID_TestThing, "Vendrel.TestThing", "TestThing Component - Test", ZClassFactory::Create<CoTestThing>},
    {CLSID_ThrowingThing, "Vendrel.ThrowingThing", "ThrowingThing Component - Test",
     ZClassFactory::Create<CoThrowingThing>},
};

// Records every IAuxSink call; answers GetInfo with its own tag.
class RecordingSink final : public IAuxSink {
public:
    explicit RecordingSink(std::string tag = "sink") : m_tag(std::move(tag)) {}

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        *object = iid == IID_IUnknown || iid == IID_IAuxSink ? this : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs; }
    // Reaching 0 deletes nothing, since the sink is a plain member or local of a test. The public
    // count lets the test see whether a connection still holds it.
    ULONG Release() override { return --refs; }

    HRESULT ShowHelp(int contextId) override
    {
        helps.push_back(contextId);
        return S_OK;
    }
    HRESULT GetInfo(int kind, int id, char* buffer, int size) override
    {
        // With the default tag, kind 2 and id 5 give "sink:2:5". A longer text is cut to fit size,
        // closing zero included.
        std::snprintf(buffer, static_cast<std::size_t>(size), "%s:%d:%d", m_tag.c_str(), kind, id);
        return S_OK;
    }
    HRESULT PostStatus(HWND, const char* text) override
    {
        statuses.emplace_back(text);
        // Keeps the bare address beside the copied text, for comparing addresses only: the text
        // behind it may be gone after the call.
        pointers.push_back(text);
        return S_OK;
    }
    HRESULT PostProgress(HWND, const char* text) override
    {
        progresses.emplace_back(text);
        pointers.push_back(text);
        return S_OK;
    }

    ULONG refs = 1; // the test's own
    std::vector<int> helps;
    std::vector<std::string> statuses;
    std::vector<std::string> progresses;
    std::vector<const char*> pointers;

private:
    std::string m_tag;
};

// A sink that offers nothing but IUnknown.
class MuteSink final : public IUnknown {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        *object = iid == IID_IUnknown ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    // A constant, because this sink keeps no count; for the same reason its QueryInterface takes
    // no reference.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
};

/*
 * Four small COM classes in one library play the components the host's tests talk to. CoTestcomp
 * and CoTestAbout have a connection point for IAuxSink and turn calls from the test into events to
 * the advised host, while CoTestProgress and CoTestAuxUi only answer calls. In each class
 * FindInterface hands out a nested member object that works on its owner or gives fixed answers.
 * The class table at the end ties each class to its CLSID, and the server object creates them from
 * it.
 */
#include "testcomp.h"

#include "com_application.h"
#include "com_server.h"
#include "connection_connectable.h"
#include "interfaces/auxserv.h"

#include <cstring>
#include <string>
#include <thread>

namespace {

const ResourceTable& dutch()
{
    // Static because the returned table is used after this function ends and itself points into
    // the string array.
    static const StringResource strings[] = {{kTestcompGreeting, "Hallo wereld"}};
    // The 1 is the number of entries in strings and has to grow with it; the other two pairs are
    // empty.
    static const ResourceTable table{kResourceTableVersion, strings, 1, nullptr, 0, nullptr, 0};
    return table;
}

class CoTestcomp final : public ZConnectable {
public:
    // The interface object gets the controlling unknown rather than this object, so that inside an
    // aggregate its references and queries go to the outer object.
    CoTestcomp(IUnknown* outer, ZComModule* module)
        : ZConnectable(outer, module), m_testcomp(this, ControllingUnknown())
    {
    }
    // Without this connection point a host's AdviseSink gets an empty connection and no fired
    // event reaches it.
    HRESULT Init() override { return AddConnectionPoint(IID_IAuxSink); }

private:
    IUnknown* FindInterface(REFIID iid) override
    {
        if (iid == IID_ITestcomp)
            return &m_testcomp;
        // The base class must still be asked, as it answers for the connection interfaces the host
        // needs to advise its sink.
        return ZConnectable::FindInterface(iid);
    }

    class ZImpITestcomp : public ZImpInterface<ITestcomp> {
    public:
        ZImpITestcomp(CoTestcomp* owner, IUnknown* controlling) : ZImpInterface(controlling), m_owner(owner) {}
        HRESULT GetText(int id, char* buffer, int size) override
        {
            // Looked up on each call rather than kept, so a language switch between two calls
            // changes the answer.
            std::string text = LoadResString(static_cast<unsigned>(id));
            if (text.empty())
                text = "?";
            std::snprintf(buffer, static_cast<std::size_t>(size), "%s", text.c_str());
            return S_OK;
        }
        HRESULT FireStatus(HWND window, const char* text) override { return m_owner->FireStatusText(0, window, text); }
        HRESULT FireProgress(HWND window, const char* text) override
        {
            return m_owner->FireProgressText(0, window, text);
        }
        HRESULT FireFromWorker(HWND window, int count) override
        {
            // The captured references stay valid because the thread is joined before returning.
            // Each "line N" string dies as soon as its call ends, so the text has to be copied
            // while firing.
            std::thread worker([this, window, count] {
                for (int i = 0; i < count; ++i)
                    m_owner->FireStatusText(0, window, ("line " + std::to_string(i)).c_str());
            });
            worker.join();
            return S_OK;
        }
        HRESULT AskHost(int kind, int id, char* buffer, int size) override
        {
            // The id goes before the kind here, the reverse of AskHost's own parameters; both are
            // int, so a swap would compile unnoticed.
            m_owner->FireRequest(1, id, kind, buffer, size);
            return S_OK;
        }
        HRESULT Help(int contextId) override
        {
            m_owner->FireHelp(0, contextId);
            return S_OK;
        }

    private:
        // A plain pointer without a reference: this object is a member of its owner, so it cannot
        // outlive it, and a counted reference would keep the owner alive forever.
        CoTestcomp* m_owner;
    };

    ZImpITestcomp m_testcomp;
};

// A step past its total presses Stop, which holds for every level until the
// last one closes.
class CoTestProgress final : public ZComObject {
public:
    CoTestProgress(IUnknown* outer, ZComModule* module) : ZComObject(outer, module), m_progress(this) {}

private:
    IUnknown* FindInterface(REFIID iid) override { return iid == IID_IProgress ? &m_progress : nullptr; }

    class ZImpIProgress : public ZImpInterface<IProgress> {
    public:
        explicit ZImpIProgress(CoTestProgress* owner) : ZImpInterface(owner), m_owner(owner) {}
        HRESULT OpenLevel() override
        {
            ++m_owner->m_levels;
            return S_OK;
        }
        HRESULT CloseLevel() override
        {
            // A close without an open level is refused, which keeps the count from going below
            // zero.
            if (m_owner->m_levels == 0)
                return S_FALSE;
            // With two levels open and Stop pressed, the first close leaves 1 and Stop stays set;
            // the second reaches 0 and clears it for the next work.
            if (--m_owner->m_levels == 0)
                m_owner->m_stopped = false;
            return S_OK;
        }
        HRESULT Step(int done, int total, int* stop) override
        {
            // Step(10, 10) does not stop, Step(11, 10) does. The flag stays set, so a later
            // Step(2, 10) on an outer level also reports Stop.
            if (done > total)
                m_owner->m_stopped = true;
            *stop = m_owner->m_stopped ? 1 : 0;
            return S_OK;
        }
        HRESULT SetText(const char* text) override
        {
            // A null text is stored as empty, since a std::string must not be assigned from a null
            // pointer.
            m_owner->m_lastText = text ? text : "";
            return S_OK;
        }

    private:
        CoTestProgress* m_owner;
    };

    ZImpIProgress m_progress;
    int m_levels = 0;
    bool m_stopped = false;
    std::string m_lastText;
};

// Stands in for the shared dialogs: it "chooses" the items that begin with a
// K, answers "always yes" to one question, and picks one fixed colour.
class CoTestAuxUi final : public ZComObject {
public:
    static constexpr COLORREF kPicked = 0x00ABCDEF;

    CoTestAuxUi(IUnknown* outer, ZComModule* module) : ZComObject(outer, module), m_ui(this) {}

private:
    IUnknown* FindInterface(REFIID iid) override { return iid == IID_IAuxUi ? &m_ui : nullptr; }

    class ZImpIAuxUi : public ZImpInterface<IAuxUi> {
    public:
        using ZImpInterface::ZImpInterface;
        HRESULT SelectStrings(const std::vector<std::string>* items, const std::string&, int, const std::string&, int,
                              int* selected) override
        {
            // Writes a 0 or 1 for every item, so the caller must supply at least items->size()
            // entries but need not clear them.
            for (std::size_t i = 0; i < items->size(); ++i)
                selected[i] = (*items)[i].starts_with("K") ? 1 : 0;
            return S_OK;
        }
        HRESULT PickColor(COLORREF* colour) override
        {
            *colour = kPicked;
            return S_OK;
        }
        HRESULT ShowMessages(const std::vector<std::string>*, const std::string&) override { return S_OK; }
        // Compares the finished text, with the argument already filled in; any other caption or
        // text gets ZAskNo.
        HRESULT Ask(const std::string& caption, const char* text, int* answer) override
        {
            *answer = caption == "Vraag" && std::string(text) == "Doorgaan met AEX?" ? ZAskAlwaysYes : ZAskNo;
            return S_OK;
        }
    };

    ZImpIAuxUi m_ui;
};

// Stands in for the about box: showing it presses its Help button, which
// must reach the host that advised its sink.
class CoTestAbout final : public ZConnectable {
public:
    CoTestAbout(IUnknown* outer, ZComModule* module) : ZConnectable(outer, module), m_about(this) {}
    HRESULT Init() override { return AddConnectionPoint(IID_IAuxSink); }

private:
    IUnknown* FindInterface(REFIID iid) override
    {
        if (iid == IID_IAbout)
            return &m_about;
        return ZConnectable::FindInterface(iid);
    }

    class ZImpIAbout : public ZImpInterface<IAbout> {
    public:
        explicit ZImpIAbout(CoTestAbout* owner) : ZImpInterface(owner), m_owner(owner) {}
        HRESULT Show(const char*) override
        {
            // Fires during Show itself, so the host must have advised its sink before calling it.
            m_owner->FireHelp(0, 720007);
            return S_OK;
        }

    private:
        CoTestAbout* m_owner;
    };

    ZImpIAbout m_about;
};

constexpr ZComClassInfo kClasses[] = {
    {CLSID_Testcomp, "Vendrel.Testcomp", "Testcomp Component - Testcomp", ZClassFactory::Create<CoTestcomp>},
    {CLSID_TestProgress, "Vendrel.TestProgress", "TestProgress Component - Testcomp",
     ZClassFactory::Create<CoTestProgress>},
    {CLSID_ComAbout, "Vendrel.TestAbout", "TestAbout Component - Testcomp", ZClassFactory::Create<CoTestAbout>},
    {CLSID_AuxservUi, "Vendrel.TestAuxUi", "TestAuxUi Component - Testcomp", ZClassFactory::Create<CoTestAuxUi>},
};
// Initialised at compile time, so the server is ready before any dynamic initialisation runs when
// the library is loaded.
constinit ZComServer g_server(kClasses, &dutch);

} // namespace

// Stands outside the unnamed namespace, because entry points such as DllCanUnloadNow are looked up
// by name and need external linkage.
QUORIN_COMPONENT_SERVER(g_server)

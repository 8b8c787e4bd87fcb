// Lifetimes and boundaries of components: the one smart pointer, the advise
// object, the library set up on first use, and exceptions turned into codes.
#include "com_advise.h"
#include "com_ptr.h"
#include "com_test_objects.h"
#include "log_file.h"
#include "message_box.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// A plain counted object that says when it goes.
class Counted final : public IUnknown {
public:
    // The flag belongs to the test, which can therefore still read it after the object has deleted
    // itself.
    explicit Counted(bool* gone) : m_gone(gone) {}
    HRESULT QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override
    {
        // The new count is kept in a local because refs is gone once the object deletes itself,
        // yet the result must still be returned.
        const ULONG left = --refs;
        if (left == 0) {
            *m_gone = true;
            delete this;
        }
        return left;
    }
    // Starts at 1 for the creator's reference, which Adopt takes over without adding one.
    ULONG refs = 1;

private:
    bool* m_gone;
};

// Follows one object's count through each way a reference is taken, moved or given up. The object
// deletes itself at zero, so the gone flag shows whether the references balance.
TEST(ZComPtr, EveryReferenceTakenIsGivenBack)
{
    bool gone = false;
    auto* counted = new Counted(&gone);
    {
        auto owner = ZComPtr<IUnknown>::Adopt(counted);
        EXPECT_EQ(counted->refs, 1u);
        // The copy and the pointer built from a raw address each add a reference, so the count
        // goes from 1 to 3.
        ZComPtr<IUnknown> copy = owner;
        ZComPtr<IUnknown> shared(counted);
        EXPECT_EQ(counted->refs, 3u);
        // Moving hands over copy's reference and leaves copy empty, so the count stays at 3.
        ZComPtr<IUnknown> moved = std::move(copy);
        EXPECT_FALSE(copy);
        EXPECT_EQ(counted->refs, 3u);
        shared = moved;
        EXPECT_EQ(counted->refs, 3u) << "assigning the same object keeps the count";
        IUnknown* out = nullptr;
        // CopyTo gives the caller a reference of its own, here the fourth, which the plain Release
        // below pays back.
        EXPECT_EQ(owner.CopyTo(&out), S_OK);
        EXPECT_EQ(counted->refs, 4u);
        out->Release();
        // After detach the smart pointer no longer releases, so the count stays at 3 until handed
        // is released by hand. That leaves owner and shared, a count of 2.
        IUnknown* handed = moved.detach();
        EXPECT_EQ(counted->refs, 3u - 0u);
        handed->Release();
        ZComPtr<IUnknown> other;
        EXPECT_EQ(owner.QueryInterface(IID_ITestThing, other), E_NOINTERFACE);
        EXPECT_FALSE(other);
        // The target loses its old reference even though the query fails. The count drops to 1,
        // and shared alone keeps the object alive until the scope ends.
        EXPECT_EQ(other.QueryInterface(IID_IUnknown, owner), E_POINTER);
        EXPECT_FALSE(owner) << "an empty source empties the target";
        EXPECT_FALSE(gone);
    }
    EXPECT_TRUE(gone);
}

// Gives each test a fresh module, a factory, one object made by it and a sink. The object is
// reached through the same class table and factory path that a client would use.
class AdviseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ZComGetClassObject(kTestClasses, m_module, CLSID_TestThing, IID_IClassFactory, m_factory.putVoid()),
                  S_OK);
        ASSERT_EQ(m_factory->CreateInstance(nullptr, IID_IUnknown, m_object.putVoid()), S_OK);
    }
    // The references must go before the count is checked, since the live factory and object are
    // both counted. A leaked reference in a test shows up here as a count above 0.
    void TearDown() override
    {
        m_object.reset();
        m_factory.reset();
        EXPECT_EQ(m_module.objectCount(), 0);
    }
    // The cast holds because a query for IUnknown answers with the component object itself and not
    // with one of its nested interface objects.
    CoTestThing* thing() { return static_cast<CoTestThing*>(m_object.get()); }

    // Declared before the pointers so that it outlives them: the last release of an object still
    // reaches into its module.
    ZComModule m_module;
    ZComPtr<IClassFactory> m_factory;
    ZComPtr<IUnknown> m_object;
    RecordingSink m_sink;
};

TEST_F(AdviseTest, AdvisingTwiceDeliversEachEventOnce)
{
    ZAdvise advise;
    ASSERT_EQ(advise.Advise(m_object.get(), IID_IAuxSink, &m_sink), S_OK);
    ASSERT_EQ(advise.Advise(m_object.get(), IID_IAuxSink, &m_sink), S_OK);
    EXPECT_EQ(advise.Cookie(), 1448u);
    thing()->FireHelp(0, 720005);
    EXPECT_EQ(m_sink.helps, std::vector<int>{720005});
    // The two references are the test's own and that of the single connection. A second connection
    // would make it 3 and deliver the event twice.
    EXPECT_EQ(m_sink.refs, 2u) << "one connection holds the sink";
}

TEST_F(AdviseTest, ADestroyedAdviseObjectUnadvises)
{
    {
        ZAdvise advise;
        ASSERT_EQ(advise.Advise(m_object.get(), IID_IAuxSink, &m_sink), S_OK);
        EXPECT_TRUE(advise.IsConnected());
        // The connection travels with the move, so the event with 1 still arrives. The scope's end
        // then destroys moved and disconnects, so the event with 2 finds no sink.
        ZAdvise moved = std::move(advise);
        EXPECT_FALSE(advise.IsConnected());
        thing()->FireHelp(0, 1);
    }
    thing()->FireHelp(0, 2);
    EXPECT_EQ(m_sink.helps, std::vector<int>{1});
    EXPECT_EQ(m_sink.refs, 1u) << "the sink was let go";

    // The advise object may outlive the source it watches.
    ZAdvise outliving;
    ASSERT_EQ(outliving.Advise(m_object.get(), IID_IAuxSink, &m_sink), S_OK);
    // This was the last reference to the source, so it is deleted while outliving still refers to
    // it. The count of 1 proves that an advise object does not keep its source alive.
    m_object.reset();
    EXPECT_EQ(m_module.objectCount(), 1) << "only the factory is left";
    outliving.Unadvise();
    EXPECT_EQ(m_sink.refs, 1u);
}

// The test object does answer ITestThing to a query, but its Init adds a connection point for
// IAuxSink alone. A null source gives the same error code as a missing point.
TEST_F(AdviseTest, APointOfAnotherInterfaceIsNotFound)
{
    ZAdvise advise;
    EXPECT_EQ(advise.Advise(m_object.get(), IID_ITestThing, &m_sink), CONNECT_E_NOCONNECTION);
    EXPECT_FALSE(advise.IsConnected());
    EXPECT_FALSE(FindConnectionPointOf(m_object.get(), IID_ITestThing));
    EXPECT_TRUE(FindConnectionPointOf(m_object.get(), IID_IAuxSink));
    EXPECT_EQ(advise.Advise(nullptr, IID_IAuxSink, &m_sink), CONNECT_E_NOCONNECTION);
}

// Reads the whole log afresh at each call. A log that cannot be opened yields an empty text, so a
// search for a line in it fails.
std::string logText()
{
    std::ifstream file(LogFilePath());
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class BoundaryTest : public ::testing::Test {
protected:
    // Removes the log so that a line written by an earlier test cannot satisfy a search. The
    // result is ignored because the file need not exist yet.
    void SetUp() override { std::remove(LogFilePath().c_str()); }
    ZComModule m_module;
};

TEST_F(BoundaryTest, AnExceptionInAComponentMethodBecomesAnErrorCodeAndALogLine)
{
    ZComPtr<IClassFactory> factory;
    ASSERT_EQ(ZComGetClassObject(kTestClasses, m_module, CLSID_TestThing, IID_IClassFactory, factory.putVoid()), S_OK);
    ZComPtr<ITestThing> thing;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_ITestThing, thing.putVoid()), S_OK);
    // The method throws a runtime_error within its guard, so the caller sees E_FAIL, and the log
    // joins the guard's label and the exception's text with a colon.
    EXPECT_EQ(thing->Fail(), E_FAIL);
    EXPECT_NE(logText().find("ITestThing::Fail: disk on fire"), std::string::npos) << logText();
}

TEST_F(BoundaryTest, AnObjectThatThrowsWhileMadeIsAFailedCreation)
{
    ZComPtr<IClassFactory> factory;
    ASSERT_EQ(ZComGetClassObject(kTestClasses, m_module, CLSID_ThrowingThing, IID_IClassFactory, factory.putVoid()),
              S_OK);
    // A non-null start value makes the later null check meaningful: CreateInstance must have
    // cleared it. The pointer is never dereferenced.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, &object), E_FAIL);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(m_module.objectCount(), 1) << "only the factory counts";
    EXPECT_NE(logText().find("IClassFactory::CreateInstance: cannot make it"), std::string::npos);

    // Running out of memory has a code of its own, apart from the general E_FAIL.
    EXPECT_EQ(GuardedCall("out of memory", []() -> HRESULT { throw std::bad_alloc(); }), E_OUTOFMEMORY);
    // For results that are not an HRESULT the caller names the fallback, here -1. The thrown int
    // has no message text, so the log says unknown exception.
    EXPECT_EQ(GuardedCallOr("plug-in", -1, []() -> int { throw 42; }), -1);
    EXPECT_NE(logText().find("plug-in: unknown exception"), std::string::npos);
}

TEST(ComServer, TheLibraryIsSetUpOnItsFirstUse)
{
    ZComServer server(kTestClasses);
    // Constructing the server only stores its table; the application object appears with the first
    // GetClassObject.
    EXPECT_EQ(ZComponentApp::Current(), nullptr) << "nothing runs before the first call";
    ZComPtr<IClassFactory> factory;
    ASSERT_EQ(server.GetClassObject(CLSID_TestThing, IID_IClassFactory, factory.putVoid()), S_OK);
    EXPECT_EQ(ZComponentApp::Current(), &server.App());
    // The live factory counts as an object, so unloading is refused until it is reset, even though
    // it has made nothing.
    EXPECT_EQ(server.CanUnloadNow(), S_FALSE);
    factory.reset();
    EXPECT_EQ(server.CanUnloadNow(), S_OK);
}

// These are globals because the host's message box is a plain function pointer and cannot carry
// state of its own.
int g_hostAnswer = 1;
std::vector<std::string> g_hostTexts;
int hostBox(int kind, const char* caption, const char* text)
{
    g_hostTexts.push_back(std::to_string(kind) + "|" + caption + "|" + text);
    return g_hostAnswer;
}

TEST(ComServer, MessagesGoToTheHostsFunctionOnceHandedOver)
{
    ZComServer server(kTestClasses);
    ZComPtr<IClassFactory> factory;
    ASSERT_EQ(server.GetClassObject(CLSID_TestThing, IID_IClassFactory, factory.putVoid()), S_OK);
    ZComPtr<IHostMessages> messages;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IHostMessages, messages.putVoid()), S_OK);
    EXPECT_EQ(messages->SetHostMessageBox(&hostBox), S_OK);
    // The 1 comes from g_hostAnswer by way of hostBox, so the answer as well as the text crosses
    // between host and component.
    EXPECT_EQ(AskYesNo("Doorgaan met %s?", "AEX"), 1);
    Alert("Klaar");
    EXPECT_EQ(g_hostTexts, (std::vector<std::string>{"1||Doorgaan met AEX?", "0|Quorin|Klaar"}));
    // Null withdraws the host's function. The next question reaches the capture, which answers 0,
    // and the host's list stays at two texts.
    EXPECT_EQ(messages->SetHostMessageBox(nullptr), S_OK);
    MessageCapture own(0);
    EXPECT_EQ(AskYesNo("Nog eens?"), 0);
    EXPECT_EQ(own.texts(), std::vector<std::string>{"Nog eens?"});
    EXPECT_EQ(g_hostTexts.size(), 2u);
}

} // namespace

// Creating components through the foundation's helper, and its messages.
#include "host_test_support.h"
#include "testcomp.h"

#include "create_component.h"
#include "message_box.h"

#include "com_runtime.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// Starts each test with an empty registry and collects message texts instead of showing them; a
// test that needs the component registers it itself.
class CreateComponentHostTest : public ::testing::Test {
protected:
    void SetUp() override { useFreshRegistry(); }
    MessageCapture m_messages;
};

TEST_F(CreateComponentHostTest, AnUnregisteredClassIsReportedOnce)
{
    // Non-null markers, never dereferenced: a failure that stored null in either output would go
    // unnoticed if they started as null.
    IUnknown* object = reinterpret_cast<IUnknown*>(1);
    void* iface = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateComponent(CLSID_Testcomp, IID_ITestcomp, &object, &iface), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, reinterpret_cast<IUnknown*>(1)); // neither is set on failure
    EXPECT_EQ(iface, reinterpret_cast<void*>(1));
    EXPECT_EQ(m_messages.texts(), std::vector<std::string>{"CoCreateInstance: Class is not registered"});

    m_messages.clear();
    const std::vector<std::string> items{"AEX", "KPN"};
    EXPECT_EQ(SelectStrings(&items, "Fondsen", 0, "", 0), nullptr);
    EXPECT_EQ(m_messages.texts(), std::vector<std::string>{"CoCreateInstance: Class is not registered"});
    m_messages.clear();
    // When the dialog cannot be created the answer is ZAskStop, not a yes or no. This call and the
    // next each report one message, hence the two expected below.
    EXPECT_EQ(AskYesNoAlways("Vraag", "Doorgaan met %s?", "AEX"), ZAskStop);
    ShowMessageList(&items, "Meldingen", TRUE);
    EXPECT_EQ(m_messages.texts().size(), 2u);
}

TEST_F(CreateComponentHostTest, AMissingInterfaceLeavesNoReference)
{
    ASSERT_EQ(runRegcomp(testcompLibrary().string()), 0);
    IUnknown* object = nullptr;
    void* iface = nullptr;
    // The class exists but does not offer IAuxUi, so the object is created first and must be let
    // go again when the query fails.
    EXPECT_EQ(CreateComponent(CLSID_Testcomp, IID_IAuxUi, &object, &iface), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(m_messages.texts(), std::vector<std::string>{"QueryInterface: No interface"});

    // A component without ILanguage is created without a language call.
    ASSERT_EQ(CreateComponent(CLSID_TestProgress, IID_IProgress, &object, &iface), S_OK);
    static_cast<IProgress*>(iface)->Release();
    object->Release();

    void* library = dlopen(testcompLibrary().c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    auto canUnloadNow = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(library, "DllCanUnloadNow"));
    // S_OK means no object is left over, neither from the failed creation nor from the released
    // progress object.
    EXPECT_EQ(canUnloadNow(), S_OK);
    dlclose(library);
    // Still only the message of the failed query: creating a component without ILanguage reports
    // nothing.
    EXPECT_EQ(m_messages.texts().size(), 1u);
}

TEST_F(CreateComponentHostTest, SharedDialogClientsHandBackTheAnswers)
{
    ASSERT_EQ(runRegcomp(testcompLibrary().string()), 0);
    const std::vector<std::string> items{"AEX", "KPN", "Philips", "KLM"};
    // The test dialog marks names beginning with K, giving the flags 0, 1, 0, 1 and so the second
    // and fourth item.
    const auto chosen = SelectStrings(&items, "Fondsen", 2, "", 0);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(*chosen, (std::vector<std::string>{"KPN", "KLM"})); // in the order of the items
    // The argument is put into the text before the component sees it: "Doorgaan met AEX?" is the
    // one question it answers with always yes, so KPN gets no.
    EXPECT_EQ(AskYesNoAlways("Vraag", "Doorgaan met %s?", "AEX"), ZAskAlwaysYes);
    EXPECT_EQ(AskYesNoAlways("Vraag", "Doorgaan met %s?", "KPN"), ZAskNo);
    ShowMessageList(&items, "Meldingen", FALSE);
    EXPECT_TRUE(m_messages.texts().empty());
}

} // namespace

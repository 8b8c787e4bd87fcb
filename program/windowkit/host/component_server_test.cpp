// A component library built on the framework, from registration through
// creation, language, events to its host and unregistration.
#include "host_test_support.h"
#include "testcomp.h"

#include "com_runtime.h"
#include "create_component.h"
#include "registry.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>

namespace {

// A caller whose application object hands its components English.
class EnglishCaller : public ZComApplication {
public:
    // The value handed to each component created while this object is the application; 3 selects
    // English, so the test component greets with "Hello world" instead of "Hallo wereld".
    int ComponentLanguage() const override { return 3; }
};

// Lists full paths relative to HKEY_CLASSES_ROOT, depth first, each key directly before its own
// subkeys. A key that cannot be opened yields an empty list, so absence shows up as a failed
// comparison rather than an error.
std::vector<std::string> classesRootKeys(const std::string& under = "")
{
    std::vector<std::string> keys;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, under.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return keys;
    char name[512];
    for (DWORD i = 0;; ++i) {
        // RegEnumKeyEx replaces the capacity with the length of the name it found, so the size
        // must be reset on every pass or a later, longer name would not fit.
        DWORD size = sizeof name;
        if (RegEnumKeyEx(key, i, name, &size) != ERROR_SUCCESS)
            break;
        // Only the top level goes without a prefix: "CLSID" is listed as it is, its children as
        // "CLSID\" plus their name.
        const std::string path = under.empty() ? name : under + "\\" + name;
        keys.push_back(path);
        for (auto& below : classesRootKeys(path))
            keys.push_back(below);
    }
    RegCloseKey(key);
    return keys;
}

class ComponentServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry must be redirected before regcomp runs, so that the registration lands in
        // this test's own directory.
        useFreshRegistry();
        ASSERT_EQ(runRegcomp(testcompLibrary().string()), 0);
    }

    // Hands out two references, the returned ITestcomp and *object; the test must release both or
    // the library never reports that it can unload.
    static ITestcomp* create(IUnknown** object)
    {
        ITestcomp* testcomp = nullptr;
        EXPECT_EQ(CreateComponent(CLSID_Testcomp, IID_ITestcomp, object, reinterpret_cast<void**>(&testcomp)), S_OK);
        return testcomp;
    }

    static std::string text(ITestcomp* testcomp)
    {
        char buffer[64] = {};
        testcomp->GetText(kTestcompGreeting, buffer, sizeof buffer);
        return buffer;
    }

    static HRESULT canUnloadNow()
    {
        // RTLD_NOLOAD yields a handle only when the library is already in the process, so asking
        // does not itself load it. The handle still counts as a reference, which the dlclose below
        // gives back.
        void* library = dlopen(testcompLibrary().c_str(), RTLD_NOW | RTLD_NOLOAD);
        auto function = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(library, "DllCanUnloadNow"));
        // E_FAIL differs from both S_OK and S_FALSE, so a function that was not found fails either
        // expectation.
        const HRESULT hr = function ? function() : E_FAIL;
        if (library)
            dlclose(library);
        return hr;
    }
};

TEST_F(ComponentServerTest, RegistrationLeavesElevenEntriesPerClassAndTakesThemAway)
{
    const std::string guid = GuidText(CLSID_Testcomp);
    const auto keys = classesRootKeys();
    for (const std::string& key :
         {std::string("Vendrel.Testcomp"), std::string("Vendrel.Testcomp\\CurVer"), std::string("Vendrel.Testcomp\\CLSID"),
          std::string("Vendrel.Testcomp.1"), std::string("Vendrel.Testcomp.1\\CLSID"), "CLSID\\" + guid,
          "CLSID\\" + guid + "\\ProgID", "CLSID\\" + guid + "\\VersionIndependentProgID",
          "CLSID\\" + guid + "\\NotInsertable", "CLSID\\" + guid + "\\InprocServer32"}) {
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    }
    HKEY server = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, ("CLSID\\" + guid + "\\InprocServer32").c_str(), 0, KEY_READ, &server),
              ERROR_SUCCESS);
    char path[1000] = {};
    DWORD size = sizeof path;
    // A null value name reads the key's default value, where an in-process server keeps the path
    // of its library.
    EXPECT_EQ(RegQueryValueEx(server, nullptr, nullptr, reinterpret_cast<BYTE*>(path), &size), ERROR_SUCCESS);
    EXPECT_EQ(std::filesystem::path(path), testcompLibrary());
    RegCloseKey(server);

    ASSERT_EQ(runRegcomp("/u " + testcompLibrary().string()), 0);
    // Comparing the whole list, not just this class's keys, also catches entries left by the
    // library's other classes.
    EXPECT_EQ(classesRootKeys(), std::vector<std::string>{"CLSID"}); // only the shared parent stays
}

TEST_F(ComponentServerTest, CreatedWithTheCallersLanguageAndSwitchedBack)
{
    IUnknown* object = nullptr;
    {
        // The application object has to exist before the component is created, because that is
        // when the language is handed over.
        EnglishCaller caller;
        ITestcomp* testcomp = create(&object);
        ASSERT_NE(testcomp, nullptr);
        EXPECT_EQ(text(testcomp), "Hello world");

        ILanguage* language = nullptr;
        ASSERT_EQ(object->QueryInterface(IID_ILanguage, reinterpret_cast<void**>(&language)), S_OK);
        EXPECT_EQ(language->SetLanguage(2), S_OK);
        EXPECT_EQ(text(testcomp), "Hallo wereld");
        EXPECT_EQ(language->SetLanguage(3), S_OK);
        EXPECT_EQ(text(testcomp), "Hello world");
        language->SetLanguage(2);
        language->Release();
        // Two references, testcomp and object, are still held here, so the library must refuse to
        // unload.
        EXPECT_EQ(canUnloadNow(), S_FALSE);
        testcomp->Release();
        object->Release();
    }
    EXPECT_EQ(canUnloadNow(), S_OK); // every reference balanced
}

TEST_F(ComponentServerTest, EventsReachTheHostSinkAndWindow)
{
    TestHost host; // the program's host hands its components language 0: Dutch
    IUnknown* object = nullptr;
    ITestcomp* testcomp = create(&object);
    ASSERT_NE(testcomp, nullptr);
    EXPECT_EQ(text(testcomp), "Hallo wereld");

    // The connection lasts as long as this object, so it is kept in a named variable; a discarded
    // result would disconnect before the first event is fired.
    const ZAdvise advise = host.AdviseSink(object);
    EXPECT_EQ(host.LastCookie(), 1447u);
    TextWindow window;
    testcomp->FireStatus(&window, "Koersen laden");
    testcomp->FireProgress(&window, "50%");
    testcomp->Help(720005);
    char buffer[64] = {};
    // The request travels through the sink to TestHost::GetInfoList, which writes straight into
    // this buffer before the call returns.
    testcomp->AskHost(ZInfoList, 706, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "AEX|KPN|Philips");
    EXPECT_EQ(window.delivered(), (std::vector<std::string>{"Koersen laden", "50%"}));
    EXPECT_EQ(host.helps, std::vector<int>{720005});

    // Texts fired from a worker thread arrive whole, though the component's
    // ring of 25 buffers wrapped before the window read the first of them.
    window.texts.clear();
    testcomp->FireFromWorker(&window, 40);
    const auto& texts = window.delivered();
    ASSERT_EQ(texts.size(), 40u);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(texts[static_cast<std::size_t>(i)], "line " + std::to_string(i));

    testcomp->Release();
    object->Release();
    // The advise object is still in scope, so S_OK here also requires that an open connection does
    // not keep the component alive.
    EXPECT_EQ(canUnloadNow(), S_OK);
}

TEST_F(ComponentServerTest, TextsPostedToAWindowOutliveTheComponent)
{
    TestHost host;
    TextWindow window;
    IUnknown* object = nullptr;
    ITestcomp* testcomp = create(&object);
    ASSERT_NE(testcomp, nullptr);
    const ZAdvise advise = host.AdviseSink(object);
    testcomp->FireStatus(&window, "laatste regel");
    // Both references go before the window reads its queue, so the posted event must carry its own
    // copy of the text.
    testcomp->Release();
    object->Release();
    EXPECT_EQ(window.delivered(), std::vector<std::string>{"laatste regel"});
}

} // namespace

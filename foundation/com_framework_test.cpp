/*
 * Drives the component framework directly, with a module object and a table of test classes in
 * place of a loaded library. The fixture gives every test a fresh module and its own configuration
 * directory, so object counts start at zero and registry writes stay apart. Objects come from
 * class factories, and both count while they live, so a test has to release its references before
 * it expects a count of zero.
 */
#include "com_resources.h"
#include "com_test_objects.h"
#include "registry.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ComFrameworkTest : public ::testing::Test {
protected:
    // Registration writes below XDG_CONFIG_HOME, so a temporary directory keeps the user's own
    // registry out of the tests.
    void SetUp() override { setenv("XDG_CONFIG_HOME", quorin::testing::makeTempDir("comfw").c_str(), 1); }

    HRESULT getFactory(REFCLSID clsid, REFIID iid, void** object)
    {
        return ZComGetClassObject(kTestClasses, m_module, clsid, iid, object);
    }

    // The caller owns the reference returned and must release it, or the module's object count
    // stays above zero.
    IClassFactory* factory()
    {
        IClassFactory* factory = nullptr;
        EXPECT_EQ(getFactory(CLSID_TestThing, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
        return factory;
    }

    ZComModule m_module;
};

TEST_F(ComFrameworkTest, ClassObjectsAreServedForTheLibrarysClassesOnly)
{
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(getFactory(CLSID_Foreign, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    // The class is known, but its factory answers just IUnknown and IClassFactory. The count of 0
    // below shows that the refused factory did not stay behind.
    EXPECT_EQ(getFactory(CLSID_TestThing, IID_ITestThing, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(m_module.objectCount(), 0);

    IClassFactory* classFactory = factory();
    EXPECT_EQ(m_module.objectCount(), 1); // a live factory counts as an object
    ITestThing* thing = nullptr;
    ASSERT_EQ(classFactory->CreateInstance(nullptr, IID_ITestThing, reinterpret_cast<void**>(&thing)), S_OK);
    EXPECT_EQ(thing->Value(), 7);
    EXPECT_EQ(m_module.objectCount(), 2);
    // A class identifier serves as an interface identifier that the object does not answer, so
    // creation succeeds and the final query fails.
    EXPECT_EQ(classFactory->CreateInstance(nullptr, CLSID_Foreign, &object), E_NOINTERFACE);
    EXPECT_EQ(m_module.objectCount(), 2); // the failed object was counted out and deleted
    EXPECT_EQ(ZComCanUnloadNow(m_module), S_FALSE);
    classFactory->Release();
    thing->Release();
    EXPECT_EQ(m_module.objectCount(), 0);
    EXPECT_EQ(ZComCanUnloadNow(m_module), S_OK);
}

TEST_F(ComFrameworkTest, LockServerKeepsTheLibraryLoaded)
{
    IClassFactory* classFactory = factory();
    // The lock is counted in the module, not in the factory, so it outlasts this factory and
    // another one can take it back below.
    classFactory->LockServer(TRUE);
    classFactory->Release();
    EXPECT_EQ(m_module.objectCount(), 0);
    EXPECT_EQ(ZComCanUnloadNow(m_module), S_FALSE);
    classFactory = factory();
    classFactory->LockServer(FALSE);
    classFactory->Release();
    EXPECT_EQ(ZComCanUnloadNow(m_module), S_OK);
}

// An outer object that counts what its aggregated inner object forwards to it.
class OuterUnknown final : public IUnknown {
public:
    HRESULT QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        ++queries;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    // Does not delete at zero, as the test keeps this object on its stack.
    ULONG Release() override { return --refs; }
    int queries = 0;
    ULONG refs = 1;
};

TEST_F(ComFrameworkTest, AggregationHandsOutOnlyTheInnerUnknown)
{
    IClassFactory* classFactory = factory();
    OuterUnknown outer;
    void* object = reinterpret_cast<void*>(1);
    // The refusal comes before anything is created, so the count below stays at 1, the factory
    // itself.
    EXPECT_EQ(classFactory->CreateInstance(&outer, IID_ITestThing, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(m_module.objectCount(), 1);

    IUnknown* inner = nullptr;
    ASSERT_EQ(classFactory->CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&inner)), S_OK);
    ITestThing* thing = nullptr;
    // inner is the object's own unknown and finds the nested interface itself, without asking
    // outer.
    ASSERT_EQ(inner->QueryInterface(IID_ITestThing, reinterpret_cast<void**>(&thing)), S_OK);
    EXPECT_EQ(outer.refs, 2u); // the nested interface's reference went to the outer unknown
    void* more = nullptr;
    // The test class does offer ILanguage, so E_NOINTERFACE shows that outer gave the answer.
    EXPECT_EQ(thing->QueryInterface(IID_ILanguage, &more), E_NOINTERFACE); // asked the outer unknown
    EXPECT_EQ(outer.queries, 1);
    thing->Release();
    EXPECT_EQ(outer.refs, 1u);
    inner->Release();
    classFactory->Release();
    EXPECT_EQ(m_module.objectCount(), 0);
}

std::string defaultValue(const std::string& keyName)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, keyName.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "<missing>";
    char data[1000] = {};
    DWORD size = sizeof data, type = 0;
    const LONG result = RegQueryValueEx(key, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? std::string(data) : "<no value>";
}

TEST_F(ComFrameworkTest, RegistrationWritesAndRemovesTheElevenEntries)
{
    const std::string guid = GuidText(CLSID_TestThing);
    const std::string library = m_module.LibraryPath().string();
    const std::string classKey = "CLSID\\" + guid;
    // These are ten default values; the eleventh entry is the ThreadingModel value checked after
    // the loop. NotInsertable is expected as a key without a value, which differs from a missing
    // key.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"Vendrel.TestThing.1", "TestThing Component - Test"},
        {"Vendrel.TestThing.1\\CLSID", guid},
        {"Vendrel.TestThing", "TestThing Component - Test"},
        {"Vendrel.TestThing\\CurVer", "Vendrel.TestThing.1"},
        {"Vendrel.TestThing\\CLSID", guid},
        {classKey, "TestThing Component - Test"},
        {classKey + "\\ProgID", "Vendrel.TestThing.1"},
        {classKey + "\\VersionIndependentProgID", "Vendrel.TestThing"},
        {classKey + "\\NotInsertable", "<no value>"},
        {classKey + "\\InprocServer32", library},
    };
    // The second round registers over existing entries, which must succeed and leave the same
    // values.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(ZComRegisterServer(kTestClasses, m_module), S_OK);
        for (const auto& [key, value] : entries)
            EXPECT_EQ(defaultValue(key), value) << key;
    }
    HKEY server = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, (classKey + "\\InprocServer32").c_str(), 0, KEY_READ, &server), ERROR_SUCCESS);
    char model[16] = {};
    DWORD size = sizeof model;
    EXPECT_EQ(RegQueryValueEx(server, "ThreadingModel", nullptr, reinterpret_cast<BYTE*>(model), &size), ERROR_SUCCESS);
    EXPECT_STREQ(model, "Both");
    RegCloseKey(server);

    EXPECT_EQ(ZComUnregisterServer(kTestClasses), S_OK);
    // The keys themselves must be gone, not just their values.
    for (const auto& [key, value] : entries)
        EXPECT_EQ(defaultValue(key), "<missing>") << key;
    EXPECT_EQ(ZComUnregisterServer(kTestClasses), S_OK); // nothing left to remove is no failure
}

TEST_F(ComFrameworkTest, AFailedRegistrationIsReported)
{
    // An ordinary file stands where the configuration directory should be, so nothing can be
    // created beneath it and registry writes fail.
    const auto blocker = quorin::testing::makeTempDir("blocked") / "file";
    std::fclose(std::fopen(blocker.c_str(), "w"));
    setenv("XDG_CONFIG_HOME", blocker.c_str(), 1);
    EXPECT_EQ(ZComRegisterServer(kTestClasses, m_module), SELFREG_E_CLASS);
    // This function reports failure as 0, unlike an HRESULT, where 0 is S_OK.
    EXPECT_EQ(WriteClassesRootValue("Key", nullptr, "text", nullptr), 0);
}

TEST_F(ComFrameworkTest, LanguageBelongsToTheLibrary)
{
    // The application has to exist first: without one, the language calls below would return
    // E_UNEXPECTED.
    ZComponentApp app(m_module);
    ASSERT_EQ(ZComponentApp::Current(), &app);
    HINSTANCE own = GetResourceHandle();
    EXPECT_EQ(own, m_module.instance);

    IClassFactory* classFactory = factory();
    ILanguage* first = nullptr;
    ILanguage* second = nullptr;
    // Two objects are needed to show that a language set through the first is read back through
    // the second.
    ASSERT_EQ(classFactory->CreateInstance(nullptr, IID_ILanguage, reinterpret_cast<void**>(&first)), S_OK);
    ASSERT_EQ(classFactory->CreateInstance(nullptr, IID_ILanguage, reinterpret_cast<void**>(&second)), S_OK);
    classFactory->Release();

    int language = 0;
    EXPECT_EQ(second->GetLanguage(&language), S_OK);
    EXPECT_EQ(language, kLanguageDutch);
    // No English library beside the test program: the own resources stay, the code is kept.
    EXPECT_EQ(first->SetLanguage(kLanguageEnglish), S_OK);
    EXPECT_EQ(second->GetLanguage(&language), S_OK);
    EXPECT_EQ(language, kLanguageEnglish);
    EXPECT_EQ(GetResourceHandle(), own);
    // 5 is not the English code, so it selects the library's own resources, yet it is stored as
    // given.
    EXPECT_EQ(first->SetLanguage(5), S_OK);
    EXPECT_EQ(second->GetLanguage(&language), S_OK);
    EXPECT_EQ(language, 5);
    EXPECT_EQ(GetResourceHandle(), own);
    EXPECT_EQ(second->GetLanguage(nullptr), E_POINTER);
    first->Release();
    second->Release();
    EXPECT_EQ(m_module.objectCount(), 0);
}

} // namespace

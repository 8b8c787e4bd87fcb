/*
 * Checks GUID text conversion, the initialisation calls and the way from registration to a created
 * object. Each creation test points XDG_CONFIG_HOME at a fresh temporary folder so that it begins
 * with no registered classes, then registers a sample library through the runtime, through the
 * regcomp program or by writing the registry value directly. Loaded libraries stay in the process
 * from one test to the next, so the tests rely on the state of the registry, not on what is
 * loaded.
 */
#include "com_runtime.h"
#include "module_path.h"
#include "registry.h"
#include "test/raw_component.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <thread>

namespace {

constexpr GUID kSample = MakeGuid("0123abcd-4567-89ef-0a1b-2c3d4e5f6789");

TEST(GuidTest, TextFormRoundTripsAndComparesByValue)
{
    EXPECT_EQ(GuidText(kSample), "{0123abcd-4567-89ef-0a1b-2c3d4e5f6789}");
    EXPECT_EQ(GuidText(GUID_NULL), "{00000000-0000-0000-0000-000000000000}");
    GUID parsed{};
    ASSERT_TRUE(ParseGuidText("{0123ABCD-4567-89EF-0A1B-2C3D4E5F6789}", &parsed));
    EXPECT_EQ(parsed, kSample);
    EXPECT_NE(parsed, GUID_NULL);
    EXPECT_LT(GUID_NULL, kSample);

    // In order: empty, no braces, one digit short, an underscore for a dash, the letter g among
    // the digits, and a character after the closing brace.
    for (const char* bad : {"", "0123abcd-4567-89ef-0a1b-2c3d4e5f6789", "{0123abcd-4567-89ef-0a1b-2c3d4e5f678}",
                            "{0123abcd_4567-89ef-0a1b-2c3d4e5f6789}", "{0123abcg-4567-89ef-0a1b-2c3d4e5f6789}",
                            "{0123abcd-4567-89ef-0a1b-2c3d4e5f6789}x"}) {
        EXPECT_FALSE(ParseGuidText(bad, &parsed)) << bad;
    }
}

TEST(ComInitTest, PerThreadCountsAndModes)
{
    // A new thread starts with a count of zero, whatever the test runner's own thread has done.
    std::thread([] {
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
        // Two calls undo the two successes; the refused call added nothing to the count.
        CoUninitialize();
        CoUninitialize();
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK); // a fresh start after the last uninit
        CoUninitialize();
    }).join();
    // This must be the first call in the process: an earlier CoInitializeSecurity anywhere in the
    // program would make it return RPC_E_TOO_LATE.
    EXPECT_EQ(CoInitializeSecurity(nullptr, -1, RPC_C_AUTHN_LEVEL_DEFAULT, RPC_C_IMP_LEVEL_IMPERSONATE, EOAC_NONE), S_OK);
    EXPECT_EQ(CoInitializeSecurity(nullptr, -1, RPC_C_AUTHN_LEVEL_DEFAULT, RPC_C_IMP_LEVEL_IMPERSONATE, EOAC_NONE),
              RPC_E_TOO_LATE);
}

class ComCreationTest : public ::testing::Test {
protected:
    // The variable is set in this process and inherited by the regcomp that run() starts, so both
    // work on the same registry.
    void SetUp() override { setenv("XDG_CONFIG_HOME", quorin::testing::makeTempDir("com").c_str(), 1); }

    static std::filesystem::path library() { return std::filesystem::path(QUORIN_TEST_BIN_DIR) / "libRawcomp.so"; }

    // Writes the registration by hand, so that a test can store paths which the library's own
    // entry point would not write. A failed ASSERT leaves only this helper, not the test that
    // called it.
    static void registerPath(const std::string& path)
    {
        HKEY key = nullptr;
        const std::string name = "CLSID\\" + GuidText(CLSID_RawObject) + "\\InprocServer32";
        ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, name.c_str(), 0, KEY_ALL_ACCESS, &key, nullptr), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueEx(key, nullptr, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                                static_cast<DWORD>(path.size() + 1)),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    static HRESULT create(void** object)
    {
        return CoCreateInstance(CLSID_RawObject, nullptr, CLSCTX_INPROC_SERVER, IID_IRawAnswer, object);
    }

    static int run(const std::string& arguments)
    {
        const std::string command = (std::filesystem::path(QUORIN_TEST_BIN_DIR) / "regcomp").string() + " " + arguments + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(ComCreationTest, RegisteredClassesAreCreatedFromTheirLibrary)
{
    // The non-null start value shows that the failing call itself clears the pointer.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(create(&object), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);

    std::string error;
    ASSERT_EQ(RegisterServerLibrary(library(), &error), S_OK) << error;
    ASSERT_EQ(create(&object), S_OK);
    auto* answer = static_cast<IRawAnswer*>(object);
    EXPECT_EQ(answer->Answer(), 42);
    answer->Release();

    IClassFactory* factory = nullptr;
    ASSERT_EQ(CoGetClassObject(CLSID_RawObject, CLSCTX_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<void**>(&factory)),
              S_OK);
    factory->Release();
    EXPECT_EQ(CoCreateInstance(CLSID_RawObject, nullptr, CLSCTX_LOCAL_SERVER, IID_IRawAnswer, &object),
              REGDB_E_CLASSNOTREG); // there are no out-of-process servers
    EXPECT_EQ(CoCreateInstance(CLSID_RawObject, nullptr, CLSCTX_INPROC_SERVER, kSample, &object), E_NOINTERFACE);

    ASSERT_EQ(UnregisterServerLibrary(library()), S_OK);
    // The library is still loaded, but creation looks in the registry first, so the class is gone.
    EXPECT_EQ(create(&object), REGDB_E_CLASSNOTREG);
}

TEST_F(ComCreationTest, OnlyAbsolutePathsOfRealServersAreLoaded)
{
    std::string error;
    EXPECT_EQ(RegisterServerLibrary("libRawcomp.so", &error), E_INVALIDARG);
    EXPECT_NE(error.find("absolute"), std::string::npos);
    EXPECT_EQ(RegisterServerLibrary("/nonexistent/libX.so"), CO_E_DLLNOTFOUND);

    void* object = nullptr;
    registerPath("libRawcomp.so"); // would load whatever the current folder holds
    EXPECT_EQ(create(&object), CO_E_DLLNOTFOUND);
    registerPath("/nonexistent/libRawmissing.so");
    EXPECT_EQ(create(&object), CO_E_DLLNOTFOUND);
    registerPath((std::filesystem::path(QUORIN_TEST_BIN_DIR) / "regcomp").string()); // loads, but serves no classes
    EXPECT_NE(create(&object), S_OK);
    EXPECT_EQ(object, nullptr);
}

TEST_F(ComCreationTest, RegcompRegistersAndUnregisters)
{
    const std::string path = library().string();
    EXPECT_EQ(run(path), 0);
    void* object = nullptr;
    ASSERT_EQ(create(&object), S_OK);
    static_cast<IUnknown*>(object)->Release();
    EXPECT_EQ(run("/u " + path), 0);
    EXPECT_EQ(create(&object), REGDB_E_CLASSNOTREG);

    // Exit code 1 is a failed registration, here because of the relative path; 2 is wrong usage,
    // where no library is named.
    EXPECT_EQ(run("libRawcomp.so"), 1);
    EXPECT_EQ(run(""), 2);
    EXPECT_EQ(run("/u"), 2);
}

} // namespace

TEST_F(ComCreationTest, TheLibraryBesideTheProgramIsPreferredToOneRegisteredElsewhere)
{
    // Another build of the program registered its own copy last.
    const auto otherBuild = quorin::testing::makeTempDir("otherbuild");
    std::filesystem::copy_file(library(), otherBuild / "libRawcomp.so");
    ASSERT_EQ(RegisterServerLibrary(otherBuild / "libRawcomp.so"), S_OK);
    registerPath("/nonexistent/libRawcomp.so"); // or the registry names a file that is gone
    // In the first round the registered file does not exist, in the second it is the other build's
    // real copy; both must give the library beside the test program.
    for (int round = 0; round < 2; ++round) {
        // The check below reads the object's first word, which points to its virtual table; that
        // table lies in the library that holds the class.
        IUnknown* object = nullptr;
        ASSERT_EQ(create(reinterpret_cast<void**>(&object)), S_OK);
        // The object's code lies in the library it came from.
        EXPECT_EQ(LibraryPathOfAddress(*reinterpret_cast<void**>(object)), library());
        object->Release();
        registerPath((otherBuild / "libRawcomp.so").string());
    }
}

TEST_F(ComCreationTest, BundledServersAreRegisteredOnceFromTheirFolder)
{
    const auto folder = quorin::testing::makeTempDir("bundle");
    // The same library under a name that ends in "serv.so". It registers the path of this copy,
    // since it asks where its own data was loaded from.
    std::filesystem::copy_file(library(), folder / "libRawserv.so");
    std::filesystem::copy_file(library(), folder / "libRawother.so");  // not a component server by name

    EXPECT_EQ(RegisterBundledServers(folder), 1);
    void* object = nullptr;
    ASSERT_EQ(create(&object), S_OK);
    static_cast<IUnknown*>(object)->Release();
    EXPECT_EQ(RegisterBundledServers(folder), 0) << "a registered library is left alone";
    EXPECT_EQ(RegisterBundledServers(folder / "missing"), 0);
}

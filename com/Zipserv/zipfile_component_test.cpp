// The component as its callers reach it: registered, created by class
// identifier through the runtime, and driven through IZipfile.
#include "com_runtime.h"
#include "izipfile.h"
#include "registry.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {
class ZipservComponent : public ::testing::Test {
protected:
    // Runs once before the first SetUp, because CoCreateInstance finds the library through what
    // registration wrote.
    static void SetUpTestSuite()
    {
        std::string error;
        ASSERT_EQ(RegisterServerLibrary(ZIPSERV_LIBRARY, &error), S_OK) << error;
    }

    void SetUp() override
    {
        ASSERT_EQ(CoCreateInstance(CLSID_Zipserv, nullptr, CLSCTX_INPROC_SERVER, IID_IZipfile,
                                   reinterpret_cast<void**>(&m_zip)),
                  S_OK);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when m_zip may still be null.
        if (m_zip)
            m_zip->Release();
    }

    // Reads a key's default value, selected by a null value name. The two marker texts keep an
    // absent key apart from an unreadable value in a failure message.
    static std::string classesRootDefault(const std::string& key)
    {
        HKEY handle = nullptr;
        if (RegOpenKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
            return "<missing>";
        char value[300] = {};
        DWORD size = sizeof value;
        const LONG rc = RegQueryValueEx(handle, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
        RegCloseKey(handle);
        return rc == ERROR_SUCCESS ? std::string(value) : "<no value>";
    }

    IZipfile* m_zip = nullptr;
};
} // namespace

TEST_F(ZipservComponent, RegisteredUnderBothProgIds)
{
    const std::string clsid = GuidText(CLSID_Zipserv);
    EXPECT_EQ(classesRootDefault("Vendrel.Zipserv\\CLSID"), clsid);
    EXPECT_EQ(classesRootDefault("Vendrel.Zipserv.1\\CLSID"), clsid);
    EXPECT_EQ(classesRootDefault("Vendrel.Zipserv\\CurVer"), "Vendrel.Zipserv.1");
    EXPECT_EQ(classesRootDefault("CLSID\\" + clsid), "Zipserv Component - Zipserv");
}

TEST_F(ZipservComponent, AnswersItsInterfacesOnly)
{
    IUnknown* unknown = nullptr;
    ASSERT_EQ(m_zip->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    IConnectionPointContainer* container = nullptr;
    ASSERT_EQ(m_zip->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
    // Starts non-null so that the check below proves QueryInterface clears the pointer when it
    // refuses.
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(m_zip->QueryInterface(IID_IClassFactory, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    container->Release();
    unknown->Release();

    IUnknown* aggregated = nullptr;
    // unknown still points to a live object, as m_zip keeps its reference. The factory refuses
    // because an outer object is given while the interface asked for is not IUnknown.
    EXPECT_EQ(CoCreateInstance(CLSID_Zipserv, unknown, CLSCTX_INPROC_SERVER, IID_IZipfile,
                               reinterpret_cast<void**>(&aggregated)),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(aggregated, nullptr);
}

TEST_F(ZipservComponent, WritesAndReadsArchivesThroughHandlesAnyObjectAccepts)
{
    const fs::path dir = quorin::testing::makeTempDir();
    const fs::path path = dir / "koersen.zip";
    ZZipHandle* writer = nullptr;
    ASSERT_EQ(m_zip->CreateArchive(path.c_str(), &writer), S_OK);
    const std::string prices = "20261217;AEX;912,35\n";
    ASSERT_EQ(m_zip->AddMemory(writer, "ko20261217.txt", prices.data(), static_cast<int>(prices.size())), S_OK);
    ASSERT_EQ(m_zip->CloseArchive(writer), S_OK);

    // A second object reads what the first wrote, and closes a handle the first opened.
    IZipfile* other = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_Zipserv, nullptr, CLSCTX_INPROC_SERVER, IID_IZipfile,
                               reinterpret_cast<void**>(&other)),
              S_OK);
    ZZipHandle* reader = nullptr;
    ASSERT_EQ(other->OpenArchive(path.c_str(), &reader), S_OK);
    int count = 0;
    ASSERT_EQ(m_zip->GetCount(reader, &count), S_OK);
    EXPECT_EQ(count, 1);
    std::string name;
    ASSERT_EQ(other->GetName(reader, 0, &name), S_OK);
    EXPECT_EQ(name, "ko20261217.txt");
    char* data = nullptr;
    int size = 0;
    ASSERT_EQ(other->ExtractToMemory(reader, 0, &data), S_OK);
    // The length comes from GetSize and not from a terminator, so the comparison covers exactly
    // the bytes of the entry.
    ASSERT_EQ(other->GetSize(reader, 0, &size), S_OK);
    EXPECT_EQ(std::string(data, static_cast<std::size_t>(size)), prices);
    delete[] data;
    ASSERT_EQ(other->Extract(reader, 0, (dir / "out.txt").c_str()), S_OK);
    // A handle from OpenArchive refuses new entries, and still has to be closed afterwards.
    EXPECT_EQ(m_zip->AddMemory(reader, "x", "x", 1), E_FAIL);
    EXPECT_EQ(m_zip->CloseArchive(reader), S_OK);
    other->Release();

    std::ifstream extracted(dir / "out.txt");
    std::string line;
    std::getline(extracted, line);
    // getline drops the line end, so it is put back before comparing with the 20 bytes written.
    EXPECT_EQ(line + "\n", prices);
    ZZipHandle* missing = nullptr;
    EXPECT_EQ(m_zip->OpenArchive((dir / "missing.zip").c_str(), &missing), E_FAIL);
    EXPECT_EQ(missing, nullptr);
}

TEST_F(ZipservComponent, ArchivesExpandNoFurtherThanTheSetting)
{
    const fs::path dir = quorin::testing::makeTempDir("limit");
    const std::string path = (dir / "big.zip").string();
    // Numbers compress as text does, far below the ratio a bomb needs.
    std::string data;
    // Stops at the first length of at least 3,145,728 bytes (3 MiB), which lies between the two
    // limits tried below. The multiplication and remainder scatter the numbers: 0, 7919, 15838 and
    // so on, falling back to 2944 at i = 13.
    for (unsigned i = 0; data.size() < (3u << 20); ++i)
        data += std::to_string(i * 7919u % 100003u) + ' ';
    ZZipHandle* writer = nullptr;
    ASSERT_EQ(m_zip->CreateArchive(path.c_str(), &writer), S_OK);
    ASSERT_EQ(m_zip->AddMemory(writer, "big.txt", data.data(), static_cast<int>(data.size())), S_OK);
    ASSERT_EQ(m_zip->CloseArchive(writer), S_OK);

    // Writes the setting before opening the archive, because the component reads it in OpenArchive
    // and not at extraction.
    const auto extractWithLimit = [&](DWORD megabytes) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Vendrel\\Zipserv\\Settings", 0, KEY_ALL_ACCESS, &key,
                                 nullptr),
                  ERROR_SUCCESS);
        RegSetValueEx(key, "MaxExpandMB", REG_DWORD, reinterpret_cast<const BYTE*>(&megabytes), sizeof megabytes);
        RegCloseKey(key);
        ZZipHandle* reader = nullptr;
        // Opening succeeds under both limits; the refusal comes from the extraction.
        EXPECT_EQ(m_zip->OpenArchive(path.c_str(), &reader), S_OK);
        char* extracted = nullptr;
        const HRESULT result = m_zip->ExtractToMemory(reader, 0, &extracted);
        // extracted starts as null and delete[] accepts null, so a refused extraction needs no
        // branch of its own.
        delete[] extracted;
        m_zip->CloseArchive(reader);
        return result;
    };
    // 2 MiB is 2,097,152 bytes, less than the entry needs; 4 MiB is 4,194,304 and leaves room.
    EXPECT_EQ(extractWithLimit(2), E_FAIL);
    EXPECT_EQ(extractWithLimit(4), S_OK);
}

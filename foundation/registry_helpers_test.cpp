/*
 * Checks the registry helpers' result codes and stored bytes, including values of types they did
 * not expect. The fixture points XDG_CONFIG_HOME at a new temporary folder before each test, so
 * every test starts without keys and the codes for a missing key can be seen first. writeRaw goes
 * past the helpers to store types and lengths that they would not write themselves. Within a test
 * the order of calls matters, since later checks build on keys made earlier.
 */
#include "registry_helpers.h"

#include "registry.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

class RegistryHelpersTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_CONFIG_HOME", quorin::testing::makeTempDir("helpers").c_str(), 1); }

    // Fails through ASSERT, which leaves only this function; the calling test goes on.
    static void writeRaw(const char* name, DWORD type, const void* data, DWORD size)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Vendrel\\App\\Sec", 0, KEY_ALL_ACCESS, &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueEx(key, name, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
        RegCloseKey(key);
    }
};

TEST_F(RegistryHelpersTest, IntsRoundTripAndForeignTypesGiveTheirCodes)
{
    std::int32_t value = 99;
    EXPECT_EQ(RegReadInt("App", "Sec", "n", &value), 1); // key missing
    // A missing key leaves the caller's value alone, so a default set beforehand survives.
    EXPECT_EQ(value, 99);
    EXPECT_EQ(RegWriteInt("App", "Sec\\Deeper", "n", -5), 0); // creates the key path
    EXPECT_EQ(RegReadInt("App", "Sec\\Deeper", "n", &value), 0);
    EXPECT_EQ(value, -5);
    EXPECT_EQ(RegReadInt("App", "Sec\\Deeper", "missing", &value), 3);

    // With its NUL "5" takes 2 bytes and fits into the integer, so only the type is wrong; "12345"
    // takes 6 and does not fit.
    writeRaw("five", REG_SZ, "5", 2);
    writeRaw("long", REG_SZ, "12345", 6);
    value = 0;
    EXPECT_EQ(RegReadInt("App", "Sec", "five", &value), 2);
    EXPECT_EQ(std::memcmp(&value, "5", 2), 0); // the text's bytes came through
    EXPECT_EQ(RegReadInt("App", "Sec", "long", &value), 3);
}

TEST_F(RegistryHelpersTest, StringsAndTheirCodes)
{
    std::string text = "old";
    EXPECT_EQ(RegReadString("App", "Sec", "s", &text), 1);
    EXPECT_EQ(RegWriteString("App", "Sec", "s", ""), 0);
    EXPECT_EQ(RegReadString("App", "Sec", "s", &text), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(RegWriteString("App", "Sec", "s", "Courier New,10"), 0);
    // Written as "s" and read as "S": value names ignore case.
    EXPECT_EQ(RegReadString("App", "Sec", "S", &text), 0);
    EXPECT_EQ(text, "Courier New,10");
    EXPECT_EQ(RegReadString("App", "Sec", "none", &text), 3);

    // Eight characters and the NUL make 9 bytes.
    writeRaw("exp", REG_EXPAND_SZ, "%TEMP%\\x", 9);
    EXPECT_EQ(RegReadString("App", "Sec", "exp", &text), 2);
    EXPECT_EQ(text, "%TEMP%\\x"); // unexpanded
    // Three bytes leave out the NUL, which the reader has to supply.
    writeRaw("unterminated", REG_SZ, "abc", 3);
    EXPECT_EQ(RegReadString("App", "Sec", "unterminated", &text), 0);
    EXPECT_EQ(text, "abc");
}

TEST_F(RegistryHelpersTest, BinaryBlocks)
{
    const BYTE block[6] = {1, 0, 2, 0, 3, 255};
    BYTE buffer[6] = {};
    EXPECT_EQ(RegReadBinary("App", "Sec", "b", buffer, sizeof buffer), 1);
    EXPECT_EQ(RegWriteBinary("App", "Sec", "b", block, sizeof block), 0);
    EXPECT_EQ(RegReadBinary("App", "Sec", "b", buffer, sizeof buffer), 0);
    EXPECT_EQ(std::memcmp(buffer, block, sizeof block), 0);
    EXPECT_EQ(RegReadBinary("App", "Sec", "b", buffer, 5), 3); // larger than the buffer
    EXPECT_EQ(RegReadBinary("App", "Sec", "b", buffer, 0), 2);
    EXPECT_EQ(RegReadBinary("App", "Sec", nullptr, buffer, 6), 2);
    EXPECT_EQ(RegWriteBinary("App", nullptr, "b", block, 6), 1);
    EXPECT_EQ(RegWriteBinary("App", "Sec", "b", block, 0), 1);

    RegWriteInt("App", "Sec", "i", 7);
    // The integer's 4 bytes fit into the 6-byte buffer, so the read succeeds and the type alone
    // gives 4.
    EXPECT_EQ(RegReadBinary("App", "Sec", "i", buffer, sizeof buffer), 4);

    EXPECT_EQ(RegWriteBinary("App", "Sec", "never", nullptr, 6), 0); // deleting a missing value changes nothing
    EXPECT_EQ(RegWriteBinary("App", "Sec", "b", nullptr, 6), 0);
    // The key outlives its value, hence 3 for a missing value and not 1 for a missing key.
    EXPECT_EQ(RegReadBinary("App", "Sec", "b", buffer, sizeof buffer), 3);
}

TEST_F(RegistryHelpersTest, Enumerations)
{
    EXPECT_EQ(RegEnumValueNames("App", "Sec"), nullptr);
    // Writing to the child creates Sec on the way, without values of its own.
    RegWriteInt("App", "Sec\\Child", "x", 1);
    EXPECT_EQ(RegEnumValueNames("App", "Sec"), nullptr); // existing but empty
    RegWriteInt("App", "Sec", "Beta", 1);
    RegWriteString("App", "Sec", "alpha", "a");
    const auto values = RegEnumValueNames("App", "Sec");
    ASSERT_NE(values, nullptr);
    // Names come sorted without regard to case, not in the order written; by bytes "Beta" would
    // come first.
    EXPECT_EQ(*values, (std::vector<std::string>{"alpha", "Beta"}));
    const auto subkeys = RegEnumSubkeys("App", "Sec");
    ASSERT_NE(subkeys, nullptr);
    EXPECT_EQ(*subkeys, std::vector<std::string>{"Child"});
    // Child holds a value but no subkeys, and the two listings are independent.
    EXPECT_EQ(RegEnumSubkeys("App", "Sec\\Child"), nullptr);
}

TEST_F(RegistryHelpersTest, AFailedWriteIsReported)
{
    const auto dir = quorin::testing::makeTempDir("blocked");
    const auto blocker = dir / "not-a-folder";
    // A plain file where the settings folder should be keeps any key from being created below it.
    std::fclose(std::fopen(blocker.c_str(), "w"));
    setenv("XDG_CONFIG_HOME", blocker.c_str(), 1);
    const BYTE block[2] = {1, 2};
    EXPECT_EQ(RegWriteInt("App", "Sec", "n", 1), 1);
    EXPECT_EQ(RegWriteString("App", "Sec", "s", "x"), 1);
    // The same failure to get the key is 2 here, while the integer and string writers report it as
    // 1.
    EXPECT_EQ(RegWriteBinary("App", "Sec", "b", block, 2), 2);
}

} // namespace

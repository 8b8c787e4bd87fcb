/*
 * Tests the profile functions against registry files on disk, with XDG_CONFIG_HOME pointing at a
 * test folder so that the user's own settings stay untouched. Some checks go through the registry
 * calls directly, because the profile's reads convert between types and would hide how a value is
 * stored.
 */
#include "profile.h"
#include "registry.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ProfileTest : public ::testing::Test {
protected:
    // The registry looks at this variable at every call, so the store moves even when an earlier
    // test in the same process has used another folder.
    void SetUp() override { setenv("XDG_CONFIG_HOME", quorin::testing::makeTempDir("profile").c_str(), 1); }
};

TEST_F(ProfileTest, ValuesLiveUnderTheProgramKey)
{
    EXPECT_EQ(ProfileKeyPath(), "Software\\Vendrel\\Quorin");
    EXPECT_EQ(GetProfileInt("General", "MruCount", 4), 4);
    EXPECT_EQ(GetProfileString("Data", "Directory", "c:"), "c:");

    EXPECT_TRUE(WriteProfileInt("General", "MruCount", -7));
    EXPECT_TRUE(WriteProfileString("Data", "Directory", "/home/me/data"));
    // Different case in section and entry must still find the values written above.
    EXPECT_EQ(GetProfileInt("general", "mrucount", 4), -7);
    EXPECT_EQ(GetProfileString("DATA", "directory"), "/home/me/data");
    // Longer than a first read takes.
    const std::string longText(1000, 'x');
    // With its NUL this is 1001 bytes, more than the 256 that ZRegistryKey::Value reads first, so
    // it takes the ERROR_MORE_DATA path.
    EXPECT_TRUE(WriteProfileString("Data", "Long", longText.c_str()));
    EXPECT_EQ(GetProfileString("Data", "Long"), longText);

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Vendrel\\Quorin\\General", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    EXPECT_EQ(RegQueryValueEx(key, "MruCount", &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(size, 4u);
    RegCloseKey(key);
}

TEST_F(ProfileTest, TypesCrossOverAndDeletion)
{
    WriteProfileString("Settings", "Count", "12 items");
    WriteProfileInt("Settings", "Number", 65);
    EXPECT_EQ(GetProfileInt("Settings", "Count", 0), 12); // the settings dialog may store numbers as text
    EXPECT_EQ(GetProfileString("Settings", "Number", ""), "65");

    EXPECT_TRUE(WriteProfileString("Settings", "Count", nullptr));
    EXPECT_EQ(GetProfileString("Settings", "Count", "gone"), "gone");
    EXPECT_TRUE(WriteProfileString("Settings", nullptr, nullptr));
    EXPECT_EQ(GetProfileInt("Settings", "Number", 1), 1);
    EXPECT_TRUE(WriteProfileString("Settings", nullptr, nullptr)); // deleting a missing section is no failure
}

TEST_F(ProfileTest, TheRegistryKeyIsSetAtStartUp)
{
    SetRegistryKey("Maker");
    SetProfileName("Program");
    WriteProfileInt("S", "V", 3);
    EXPECT_EQ(ProfileKeyPath(), "Software\\Maker\\Program");
    // The names are process-wide, so they are put back for the other tests, and for the next
    // check: the value must not show under the usual names.
    SetRegistryKey("Vendrel");
    SetProfileName("Quorin");
    EXPECT_EQ(GetProfileInt("S", "V", 0), 0);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Maker\\Program\\S", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

} // namespace

/*
 * Checks the recent-file list through its public interface: order and limits, a round trip through
 * a map standing in for the profile, size clamping, and the menu texts.
 */
#include "recent_file_list.h"

#include <gtest/gtest.h>

#include <map>

TEST(RecentFileList, KeepsCountAndOrderMostRecentFirst)
{
    CRecentFileList list(3);
    for (const char* path : {"/d/a.qrd", "/d/b.pfd", "/d/c.mdl", "/d/a.qrd", "/d/e.asr"})
        list.Add(path);
    // With room for three, the second a.qrd moves to the front, giving a, c, b; e.asr then pushes
    // b.pfd out.
    EXPECT_EQ(list.GetEntries(), (std::vector<std::string>{"/d/e.asr", "/d/a.qrd", "/d/c.mdl"}));

    std::map<std::string, std::string> profile;
    list.WriteList([&](const std::string& entry, const std::string& value) { profile[entry] = value; });
    CRecentFileList longer(4);
    longer.ReadList([&](const std::string& entry) { return profile[entry]; });
    // The fourth slot was never written, so the map yields an empty string, which ReadList skips.
    EXPECT_EQ(longer.GetEntries(), list.GetEntries());

    CRecentFileList shorter(2);
    shorter.ReadList([&](const std::string& entry) { return profile[entry]; });
    EXPECT_EQ(shorter.GetEntries(), (std::vector<std::string>{"/d/e.asr", "/d/a.qrd"}));

    list.Remove(0);
    list.WriteList([&](const std::string& entry, const std::string& value) { profile[entry] = value; });
    // Two entries remain after Remove, so the third slot is overwritten with an empty value.
    EXPECT_EQ(profile["File3"], "") << "a slot that fell empty is cleared";
}

TEST(RecentFileList, SizeIsClampedAndZeroKeepsNothing)
{
    EXPECT_EQ(CRecentFileList(40).GetSize(), 16);
    EXPECT_EQ(CRecentFileList(-3).GetSize(), 0);
    CRecentFileList none(0);
    none.Add("/d/a.qrd");
    EXPECT_TRUE(none.GetEntries().empty());
}

TEST(RecentFileList, MenuTexts)
{
    CRecentFileList list(4);
    list.Add("/home/an/very/long/folder/name/for/prices/AEX.qrd");
    list.Add("/data/R&D.pfd");
    EXPECT_EQ(list.GetMenuText(0, "/data"), "&1 R&&D.pfd");
    EXPECT_EQ(list.GetMenuText(0, "/elsewhere"), "&1 /data/R&&D.pfd");
    // This path has 49 characters, over the limit of 40, so only its root, last folder and file
    // name remain.
    EXPECT_EQ(list.GetMenuText(1, "/data"), "&2 /.../prices/AEX.qrd");
}

// The list file, the output folders and the page texts.
#include "output_folder.h"
#include "page_text.h"
#include "quote_settings.h"
#include "quoteserv_test_support.h"
#include "registry_helpers.h"
#include "safe_save.h"
#include "test_support.h"
#include "url_list.h"

#include <gtest/gtest.h>

using namespace quoteserv;
using namespace quoteserv_test;
using quorin::testing::makeTempDir;
namespace fs = std::filesystem;

namespace {

// Checks the parts that work without a window: the list file, folder and file names, page texts
// and stored settings. Each test gets a fresh m_dir, since gtest builds a new fixture object for
// every test.
class QuoteCore : public ::testing::Test {
protected:
    void SetUp() override { FixTimeZone(); }
    fs::path m_dir = makeTempDir("quote");
};

} // namespace

TEST_F(QuoteCore, EditorRoundTripNormalisesSectionsAndDropsTheRest)
{
    // The input mixes the cases a list written by hand can hold: section names in different case,
    // a comment, a foreign section, an empty URL, a missing HTML key and script numbers with gaps.
    const std::string path = WriteFile(m_dir / "quotefetch.txt",
                                       "; comment\n[url5]\nURL=http://h/a.htm\n\n[General]\nX=1\n"
                                       "[URL7]\nURL=\nHTML=No\n[Url9]\nURL=http://h/b.htm\nHTML=no\n"
                                       "[url3]\nURL=http://h/c\nHTML=No\nFileSaveAsName=c.htm\n"
                                       "[script7]\nsource=one.txt\n[SCRIPT2]\nsource=two.txt\n");
    ZUrlListFile list = ReadUrlList(path);
    ASSERT_EQ(list.urls.size(), 3u) << "a section without URL is left out";
    // Index 1 is [Url9], as [URL7] with its empty URL has dropped out. HTML=no without a
    // DownloadMethod also selects the browser method, while a page with neither key is written
    // back as Yes and method 1.
    EXPECT_EQ(list.urls[1].html, 0) << "HTML=no means no, whatever its case";
    EXPECT_EQ(list.urls[1].method, kMethodBrowser);
    ASSERT_TRUE(WriteUrlList(path, list));
    // Pages keep their numbers and their order in the file, 5, 9, 3, but scripts are numbered
    // afresh from 0, so script7 and SCRIPT2 become script0 and script1. The comment and [General]
    // are gone, which is why the old file is kept as a .backup.
    EXPECT_EQ(ReadFile(path), "[URL5]\nURL=http://h/a.htm\nHTML=Yes\nDownloadMethod=1\n\n"
                              "[URL9]\nURL=http://h/b.htm\nHTML=No\nDownloadMethod=2\n\n"
                              "[URL3]\nURL=http://h/c\nHTML=No\nFileSaveAsName=c.htm\nDownloadMethod=2\n\n"
                              "[script0]\nsource=one.txt\n\n[script1]\nsource=two.txt\n\n");
    EXPECT_TRUE(fs::exists(path + ".backup"));
}

TEST_F(QuoteCore, NumbersOfNewPagesFollowTheHighest)
{
    // The last field is the number. The highest is 4, so the next is 5; the gap at 3 is not
    // filled, and the order of the entries plays no part.
    std::vector<ZUrlDef> urls{{"a", "", 1, 1, 1}, {"b", "", 1, 1, 4}, {"c", "", 1, 1, 2}};
    EXPECT_EQ(NextNumber(urls), 5u);
    urls.push_back({"d", "", 1, 1, 5});
    EXPECT_EQ(NextNumber(urls), 6u);
    EXPECT_EQ(NextNumber({}), 1u);
    // Read as a signed number 0xFFFFFFF0 is -16, which would lose against a starting value of 0
    // and give 1 as the next number.
    EXPECT_EQ(NextNumber({{"x", "", 1, 1, 0xFFFFFFF0u}}), 0xFFFFFFF1u) << "compared unsigned";
}

TEST_F(QuoteCore, LongUrlsAreShortenedInTheMiddle)
{
    // 73 characters is the longest URL shown whole. A longer one keeps its first and last 35
    // around three dots, which is 35 + 3 + 35 = 73 again.
    const std::string url73(73, 'u');
    EXPECT_EQ(DisplayUrl(url73), url73);
    const std::string url100 = std::string(35, 'a') + std::string(30, 'm') + std::string(35, 'z');
    EXPECT_EQ(DisplayUrl(url100), std::string(35, 'a') + "..." + std::string(35, 'z'));
}

TEST_F(QuoteCore, FetchListIsInUrlOrderAndNamesItsBadSections)
{
    // Three good pages out of order, one section without a URL, one with an unknown method, and
    // two scripts.
    const std::string path = WriteFile(m_dir / "quotefetch.txt",
                                       "[URL1]\nURL=http://h/z.htm\n[URL2]\nURL=http://h/B.htm\nHTML=NO\n"
                                       "[URL3]\nURL=http://h/a.htm\nFileSaveAsName=own.htm\n"
                                       "[URL4]\nHTML=Yes\n[URL5]\nURL=http://h/m.htm\nDownloadMethod=7\n"
                                       "[script1]\nsource=s1.txt\n[script2]\nsource=s2.txt\n");
    const ZFetchList list = ReadFetchList(path, "/out/");
    ASSERT_EQ(list.pages.size(), 3u);
    // B is 0x42 and a is 0x61, so the order is B.htm, a.htm, z.htm, and the numbers of the
    // sections do not count. The target is the given folder plus FileSaveAsName or, without one,
    // the last part of the URL.
    EXPECT_EQ(list.pages[0].url, "http://h/B.htm") << "byte order: capitals first";
    EXPECT_EQ(list.pages[0].targetPath, "/out/B.htm");
    EXPECT_EQ(list.pages[0].method, kMethodBrowser);
    EXPECT_EQ(list.pages[1].targetPath, "/out/own.htm");
    EXPECT_EQ(list.pages[2].url, "http://h/z.htm");
    // Script names are taken relative to the folder of the list file, not the output folder.
    EXPECT_EQ(list.scripts, (std::vector<std::string>{(m_dir / "s1.txt").string(), (m_dir / "s2.txt").string()}));
    // A bad section costs only itself: it is reported and the other pages stay in the list. The
    // problems come in file order.
    ASSERT_EQ(list.problems.size(), 2u);
    EXPECT_NE(list.problems[0].find("[URL4]"), std::string::npos) << list.problems[0];
    EXPECT_NE(list.problems[1].find("7"), std::string::npos) << list.problems[1];
}

TEST_F(QuoteCore, DatedFoldersFollowTheTradingDay)
{
    // A folder is the year, then two digits each of year and month, then month and day: 7 April
    // 2010 gives 2010/1004/0407/. A day starts at six in the morning, and weekends count as the
    // Friday before.
    struct Case {
        std::time_t when;
        const char* folder;
    } cases[] = {
        {LocalTime(2007, 1, 2, 10), "2007/0701/0102/"},
        {LocalTime(2010, 4, 7, 10), "2010/1004/0407/"},  // a Wednesday
        {LocalTime(2010, 4, 12, 5, 59), "2010/1004/0409/"}, // Monday before six: the Friday
        {LocalTime(2010, 4, 12, 6), "2010/1004/0412/"},
        {LocalTime(2010, 4, 11, 12), "2010/1004/0409/"}, // Sunday
        {LocalTime(2010, 3, 29, 2), "2010/1003/0326/"},  // the night summer time starts
    };
    // The last case is a Monday at two, so it goes back to Friday the 26th across the weekend in
    // which the clocks move forward, when three days are 71 hours and not 72.
    for (const Case& c : cases)
        EXPECT_EQ(ArchiveDateFolder(c.when), c.folder) << std::ctime(&c.when);
    const std::string folder = BuildOutputFolder(m_dir.string(), true, LocalTime(2010, 4, 7, 10));
    EXPECT_EQ(folder, m_dir.string() + "/2010/1004/0407/");
    EXPECT_TRUE(fs::is_directory(folder));
    // Without dating the time is not used, and a slash that is already there is not doubled.
    EXPECT_EQ(BuildOutputFolder(m_dir.string() + "/", false, 0), m_dir.string() + "/");
}

TEST_F(QuoteCore, UniqueNamesOnlyForExistingFiles)
{
    const std::time_t at = LocalTime(2010, 4, 7, 17, 5);
    // The folder has a dot in its name on purpose, so that a search for the extension over the
    // whole path would be caught out by the file without one below.
    const std::string target = (m_dir / "v1.0" / "aex.htm").string();
    EXPECT_EQ(MakeUniqueName(target, "_%H%M", at), target);
    WriteFile(target, "x");
    // The pattern is filled in with the given time and put before the extension, so 17:05 turns
    // aex.htm into aex_1705.htm. An empty pattern leaves the name as it is even though the file
    // exists.
    EXPECT_EQ(MakeUniqueName(target, "_%H%M", at), (m_dir / "v1.0" / "aex_1705.htm").string());
    EXPECT_EQ(MakeUniqueName(target, "", at), target);
    const std::string bare = WriteFile(m_dir / "v1.0" / "noext", "x");
    EXPECT_EQ(MakeUniqueName(bare, "_%H", at), bare + "_17") << "the folder's dot is no extension";
}

TEST_F(QuoteCore, PageTextCleaning)
{
    // A run of line feeds becomes one CR LF. A line end at the start of the text stays and one at
    // the end is removed.
    EXPECT_EQ(CleanPageText("a\n\nb"), "a\r\nb");
    EXPECT_EQ(CleanPageText("\r\na\r\n"), "\r\na");
    EXPECT_EQ(CleanPageText("&nbsp;&nbsp;x"), "  x");
    EXPECT_EQ(CleanPageText("Pagina 101"), "Pagina: 101");
    // The title's text is kept and runs straight into the body, as there is no line end between
    // them. The br tag and the line feed after it give one line end together.
    EXPECT_EQ(PageText("<html><title>T</title><body><a href=\"x\">link</a> text<br>\n<b>bold</b></body></html>"),
              "Tlink text\nbold");
}

TEST_F(QuoteCore, IncompletePagesByTheirStarLines)
{
    // The cases show the limits: two star lines are too few, whatever follows. After three of
    // them, three blank lines in a row make the page incomplete, unless three filled lines come
    // first, and two blank lines are not enough.
    const std::string stars = " **********\n";
    const std::string blank = " " + std::string(16, ' ') + "\n";
    struct Case {
        std::string text;
        bool incomplete;
    } cases[] = {
        {stars + stars + "filled\nfilled\nfilled\n", true},
        {stars + stars + stars + blank + blank + blank, true},
        {stars + stars + stars + "a\nb\nc\n" + blank + blank + blank, false},
        {stars + stars + stars + blank + blank, false},
        {"x**********\r\n" + stars + stars + blank + "a\r\n" + blank + blank + blank, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPageIncomplete(WriteFile(m_dir / "p.txt", c.text)), c.incomplete) << c.text;
    // A file that cannot be found counts as incomplete, so a page without a text is not taken for
    // a good one.
    EXPECT_TRUE(IsPageIncomplete((m_dir / "absent.txt").string()));
}

TEST_F(QuoteCore, ConvertPageWritesTheTextBesideThePageThenRemovesIt)
{
    const std::string stars = "<p> **********</p>\n";
    // Three star lines and then three filled ones, which is what the check for completeness
    // accepts.
    const std::string page = "<html>" + stars + stars + stars + "<p>a</p>\n<p>b</p>\n<p>c</p>\n</html>";
    ZUrlEntry entry;
    entry.targetPath = WriteFile(m_dir / "v1.2" / "page.htm", page);
    std::string error;
    EXPECT_EQ(ConvertPage(entry, &error), ZConvertResult::Done);
    EXPECT_EQ(entry.textPath, (m_dir / "v1.2" / "page.txt").string()) << "the file name's own extension";
    EXPECT_FALSE(fs::exists(entry.targetPath));
    EXPECT_EQ(ReadFile(entry.textPath), " **********\r\n **********\r\n **********\r\na\r\nb\r\nc")
        << "one line end each";

    // The page went away with the first conversion. The text written then is still there, but it
    // does not count as the page.
    EXPECT_EQ(ConvertPage(entry, &error), ZConvertResult::PageMissing);

    entry.targetPath = WriteFile(m_dir / "short.htm", "<p>nothing</p>");
    EXPECT_EQ(ConvertPage(entry, &error), ZConvertResult::Incomplete);

    // A text that cannot be written leaves the page where it is.
    entry.targetPath = WriteFile(m_dir / "locked" / "page.htm", page);
    // A folder with the name of the text file makes the write fail for every user, where taking
    // away write permission would not stop root.
    fs::create_directory(m_dir / "locked" / "page.txt");
    EXPECT_EQ(ConvertPage(entry, &error), ZConvertResult::NotWritten);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::exists(entry.targetPath));
}

TEST_F(QuoteCore, NumbersStoredAsTextAreRead)
{
    RegWriteString(kSettingsApp, kSettingsSection, "Timeout", "45");
    EXPECT_EQ(ReadSettingInt("Timeout", 20), 45);
    // A text that is not wholly a number gives the caller's default, 20, and not the 4 it starts
    // with.
    RegWriteString(kSettingsApp, kSettingsSection, "Timeout", "4x5");
    EXPECT_EQ(ReadSettingInt("Timeout", 20), 20);
    RegWriteInt(kSettingsApp, kSettingsSection, "Timeout", 30);
    EXPECT_EQ(ReadSettingInt("Timeout", 20), 30);
    EXPECT_EQ(ReadSettingInt("Absent", 7), 7);
}

TEST_F(QuoteCore, IniSettingsAreTakenOverOnce)
{
    const std::string ini = WriteFile(m_dir / "quotefetch.ini", "[Settings]\nTimeout=45\n");
    // Puts the settings in the state before the takeover, whatever was stored earlier. Stop at 1
    // is there to be overwritten, since the file does not mention it.
    RegWriteInt(kSettingsApp, kSettingsSection, "FirstRun", 1);
    RegWriteInt(kSettingsApp, kSettingsSection, "Stop", 1);
    MigrateIniSettings(ini);
    EXPECT_EQ(ReadSettingInt("FirstRun", 1), 0);
    EXPECT_EQ(ReadSettingInt("Timeout", 0), 45);
    EXPECT_EQ(ReadSettingInt("Stop", 1), 0) << "the file's defaults replace what was stored";
    EXPECT_EQ(ReadSettingInt("DateArchive", 0), 1);
    EXPECT_EQ(ReadSettingInt("Verbose", 0), 1);
    EXPECT_EQ(ReadSettingString("Result", "?"), DefaultResultFolder());
    EXPECT_EQ(ReadSettingString("UniqueFile", "?"), "");

    WriteFile(ini, "[Settings]\nTimeout=99\n");
    MigrateIniSettings(ini);
    // FirstRun became 0 in the first call, so the second leaves the 99 in the file unread.
    EXPECT_EQ(ReadSettingInt("Timeout", 0), 45) << "once per user";
}

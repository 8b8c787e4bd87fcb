/*
 * Checks how import files are recognised, listed and preselected, and how a remembered path moves
 * to the working date. Tests that need files write them to a temporary folder through the fixture,
 * with an import.ini where types matter; the others work on values in memory. The expectations pin
 * down small differences, such as case, blanks and the order of types.
 */
#include "import_files.h"

#include "import_ini.h"
#include "import_test_support.h"

#include <sys/stat.h>
#include <utime.h>

using namespace import_testing;

namespace {

class ImportFiles : public ::testing::Test {
protected:
    void SetUp() override { pricedata_testing::InitTestCalendar(); }

    // ImportIni takes a path, not text, so the text goes through a real file. Every call uses the
    // same name, so a test can try several type lists in turn.
    ImportIni Ini(const std::string& text) { return ImportIni(folder.Write("import.ini", text)); }

    TempFolder folder;
};

const char* const kContentType = "[Beurs]\nRecognizeBy=Content\nContent=slotkoersen\nMethod=Spreadsheet\n";
const char* const kExtensionType = "[Csv]\nRecognizeBy=Extension\nExtension=csv\nMethod=Spreadsheet\n";

std::vector<std::string> Paths(const std::vector<FolderFile>& files)
{
    std::vector<std::string> paths;
    for (const FolderFile& file : files)
        paths.push_back(file.relativePath);
    return paths;
}

}  // namespace

TEST_F(ImportFiles, RecognitionFollowsTheOrderOfTheTypes)
{
    const std::string file = folder.Write("dag.CSV", "Slotkoersen van vandaag\n");
    // The rule is in lower case and the file has a capital S, so case does not count. A content
    // match ends the search, which is why Csv is missing although the extension fits too.
    EXPECT_EQ(RecognizeFile(Ini(std::string(kContentType) + kExtensionType), file), (std::vector<std::string>{"Beurs"}));
    // An extension match does not end the search: Csv is noted first and Beurs is still tried.
    EXPECT_EQ(RecognizeFile(Ini(std::string(kExtensionType) + kContentType), file),
              (std::vector<std::string>{"Csv", "Beurs"}));
    EXPECT_EQ(RecognizeFile(Ini("[Alles]\nRecognizeBy=Content\n[Csv]\nRecognizeBy=Extension\nExtension=csv\n"), file),
              (std::vector<std::string>{"Alles"}))
        << "an empty Content matches every file and ends the search";
    // The value of RecognizeBy is compared exactly: "extension" with a small e selects no rule, so
    // nothing matches.
    EXPECT_TRUE(RecognizeFile(Ini("[Csv]\nRecognizeBy=extension\nExtension=csv\n"), file).empty());

    const std::string noDot = folder.Write("csv", "x");
    EXPECT_TRUE(RecognizeFile(Ini(kExtensionType), noDot).empty());
    EXPECT_EQ(RecognizeFile(Ini("[Naam]\nRecognizeBy=Filename\nFilename=CSV\n"), noDot),
              (std::vector<std::string>{"Naam"}));

    bool readable = true;
    EXPECT_TRUE(RecognizeFile(Ini(kContentType), folder.Path("absent.csv"), &readable).empty());
    EXPECT_FALSE(readable);
}

TEST_F(ImportFiles, TitleRulesNeedAnHtmlPage)
{
    const std::string page = folder.Write("damrak.htm", "<html><title>Slotkoersen Damrak</title></html>");
    // Fout fails because its method is not HTML, Klein because a title is compared with regard to
    // case. Beide matches with DAMRAK against damrak.htm, so the file name part ignores case, and
    // a title match lets the search go on.
    const std::string types = "[Fout]\nRecognizeBy=Title\nTitle=Slotkoersen Damrak\nMethod=Spreadsheet\n"
                              "[Klein]\nRecognizeBy=Title\nTitle=slotkoersen damrak\nMethod=HTML\n"
                              "[Titel]\nRecognizeBy=Title\nTitle=Slotkoersen Damrak\nMethod=HTML\n"
                              "[Beide]\nRecognizeBy=FilenameTitle\nFilename=DAMRAK\nTitle=Slotkoersen Damrak\n"
                              "Method=HTML\n";
    EXPECT_EQ(RecognizeFile(Ini(types), page), (std::vector<std::string>{"Titel", "Beide"}));
}

TEST_F(ImportFiles, DatedFoldersAreListedOnceEach)
{
    folder.Write("koersen/2024/2406/0614/k20240614.txt", "a");
    folder.Write("koersen/2024/2406/0614/.verborgen", "a");
    folder.Write("koersen/backup/2024/oud.txt", "a");
    folder.Write("koersen/dag.txt", "a");
    // The first link points back to the folder being listed and would make a walk that follows it
    // endless; the second offers 2024 again as 2025 and would list its file twice.
    std::filesystem::create_directory_symlink(folder.Path("koersen"), folder.Path("koersen/2024/2406/0615"));
    std::filesystem::create_directory_symlink(folder.Path("koersen/2024"), folder.Path("koersen/2025"));

    // backup is not a dated folder, so the 2024 below it is not reached; the name with a leading
    // dot is left out.
    EXPECT_EQ(Paths(ListFolderFiles(folder.Path("koersen"), true)),
              (std::vector<std::string>{"2024/2406/0614/k20240614.txt", "dag.txt"}));
    EXPECT_EQ(Paths(ListFolderFiles(folder.Path("koersen"), false)), (std::vector<std::string>{"dag.txt"}));
    EXPECT_TRUE(ListFolderFiles(folder.Path("absent"), true).empty());
}

TEST_F(ImportFiles, Preselections)
{
    std::vector<FolderFile> files = {{"a.txt", "Teletekst"}, {"b.csv", "AB"}, {"c.csv", "ABX"},
                                     {"d20040305.csv", "AB"}, {"e.txt", kUnknownType}};
    auto selected = [&files] {
        std::string flags;
        for (const FolderFile& file : files)
            flags += file.selected ? '1' : '0';
        return flags;
    };
    SelectTeletext(files);
    EXPECT_EQ(selected(), "10000");
    // The list replaces the earlier selection: a.txt is no longer marked.
    SelectListed(files, "ABX,AB");
    EXPECT_EQ(selected(), "01110");
    SelectListed(files, "ABX, AB");
    EXPECT_EQ(selected(), "00100") << "blanks belong to the names";
    SelectAllKnown(files);
    EXPECT_EQ(selected(), "11110");
    InvertSelection(files);
    EXPECT_EQ(selected(), "00001");
    // Adds to the selection instead of replacing it: d20040305.csv joins e.txt, which the
    // inversion had marked.
    SelectWorkdate(files, MakeDate(2004, 3, 5));
    EXPECT_EQ(selected(), "00011");
}

TEST_F(ImportFiles, BatchRunsTakeFilesOfTheLastHour)
{
    // One moment serves for the file times and for the call, so a slow test cannot push the 59
    // minute file over the limit.
    const std::time_t now = std::time(nullptr);
    std::vector<FolderFile> files = {{"59.csv", "AB"}, {"61.csv", "AB"}, {"nu.txt", kUnknownType}};
    for (auto [name, minutes] : {std::pair{"59.csv", 59}, {"61.csv", 61}, {"nu.txt", 0}}) {
        const std::string path = folder.Write(name, "x");
        const utimbuf times{now - minutes * 60, now - minutes * 60};
        ASSERT_EQ(utime(path.c_str(), &times), 0);
    }
    SelectRecent(files, folder.Path(), now);
    EXPECT_TRUE(files[0].selected);
    EXPECT_FALSE(files[1].selected);
    EXPECT_FALSE(files[2].selected);
}

TEST_F(ImportFiles, RememberedPathMovesToTheWorkingDate)
{
    const ZDate working = MakeDate(2024, 6, 14);
    EXPECT_EQ(MoveToWorkingDate("/koersen/2024/2406/0613/k20240613.txt", working),
              "/koersen/2024/2406/0614/k20240614.txt");
    EXPECT_EQ(MoveToWorkingDate("/koersen/2024/2406/0613/k240613.txt", working), "/koersen/2024/2406/0614/k240614.txt");
    // A path that ends in the dated folder, without a file name, stays as it is.
    EXPECT_EQ(MoveToWorkingDate("/koersen/2024/2406/0613", working), "/koersen/2024/2406/0613");
    EXPECT_EQ(MoveToWorkingDate("/koersen/2024/2406/0614/k20240614.txt", working),
              "/koersen/2024/2406/0614/k20240614.txt");
    // Monday: Friday's file moves on, a file of ten days before does not.
    EXPECT_EQ(MoveToWorkingDate("/k/2024/2406/0614/k20240614.txt", MakeDate(2024, 6, 17)),
              "/k/2024/2406/0617/k20240617.txt");
    EXPECT_EQ(MoveToWorkingDate("/k/2024/2406/0604/k20240604.txt", MakeDate(2024, 6, 17)),
              "/k/2024/2406/0604/k20240604.txt");
}

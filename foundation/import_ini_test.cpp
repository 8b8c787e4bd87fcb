/*
 * Checks ImportIni against real files in temporary folders, mostly by comparing exact bytes. A
 * test writes raw text, opens it, looks up or changes keys and then reads the file back without
 * going through the class. That way line ends, blank lines and encoding are tested along with the
 * values.
 */
#include "import_ini.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// A folder of its own for each test, removed with the test binary's home.
class TempFolder {
public:
    std::string Path(const std::string& name = {}) const
    {
        // An empty name gives the folder itself.
        return name.empty() ? m_dir.string() : (m_dir / name).string();
    }
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = Path(name);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned. Binary mode keeps the line ends and bytes as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

private:
    std::filesystem::path m_dir = quorin::testing::makeTempDir("ini");
};

std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened reads as empty text.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(ImportIni, BasicFileHoldsTeletextOnly)
{
    TempFolder folder;
    ImportIni ini(folder.Path("import.ini"));
    EXPECT_FALSE(ini.Exists());
    EXPECT_TRUE(ini.SectionNames().empty());
    ASSERT_TRUE(ini.CreateBasicFile());
    // The text is spelled out instead of taken from kBasicFile, so that a change to the constant
    // fails here.
    EXPECT_EQ(ReadFile(ini.Path()), "[Teletekst]\nRecognizeBy=Content\nContent=NOS Teletekst\nMethod=Teletekst\n");
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"Teletekst"}));
}

TEST(ImportIni, NamesKeepSpellingAndFindWithoutCase)
{
    TempFolder folder;
    const std::string longValue(500, 'x');
    // Holds a key with blanks around its '=', a second key of the same name, and a section that
    // returns in other case.
    const std::string path = folder.Write("import.ini", "[teletekst]\r\nmethod = Teletekst \r\nMethod=second\r\n\r\n"
                                                        "[Beurs]\r\nFormat=" + longValue + "\r\n[TELETEKST]\r\nExtra=1\r\n");
    ImportIni ini(path);
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"teletekst", "Beurs", "TELETEKST"}));
    EXPECT_EQ(ini.ReadKey("Teletekst", "METHOD"), "Teletekst") << "the first key of a name counts";
    EXPECT_EQ(ini.ReadKey("Teletekst", "Extra"), "") << "the first section of a name counts";
    EXPECT_EQ(ini.ReadKey("Beurs", "Format"), longValue) << "no length limit";
    EXPECT_EQ(ini.ReadKey("Beurs", "Absent"), "");
    EXPECT_EQ(ini.ReadKey("Absent", "Format"), "");
    EXPECT_EQ(ini.KeyNames("beurs"), (std::vector<std::string>{"Format"}));
}

TEST(ImportIni, WritesInPlaceAtSectionEndOrFileEnd)
{
    TempFolder folder;
    const std::string path = folder.Write("import.ini", "[A]\r\nMethod=HTML\r\n\r\n[B]\r\nMethod=Teletekst\r\n");
    ImportIni ini(path);
    // The lower-case names find "[A]" and "Method", and the key line takes over the spelling
    // "method".
    ASSERT_TRUE(ini.WriteKey("a", "method", "Spreadsheet"));
    ASSERT_TRUE(ini.WriteKey("A", "Format", "#Wizard#0x3B1L2N#dd-mm-jjjj#5N"));
    // The first round adds the section at the end of the file; the later rounds find it and append
    // below its last key.
    for (const char* key : {"RecognizeBy", "Extension", "Method", "History", "Format", "OrderDependent"})
        ASSERT_TRUE(ini.WriteKey("Nieuw", key, "1"));
    // Format stands before the blank line that parts the sections, and the new section follows
    // without a blank line of its own.
    EXPECT_EQ(ReadFile(path), "[A]\r\nmethod=Spreadsheet\r\nFormat=#Wizard#0x3B1L2N#dd-mm-jjjj#5N\r\n\r\n"
                              "[B]\r\nMethod=Teletekst\r\n"
                              "[Nieuw]\r\nRecognizeBy=1\r\nExtension=1\r\nMethod=1\r\nHistory=1\r\nFormat=1\r\n"
                              "OrderDependent=1\r\n");
    // A second object shows that the order comes from the file and not from the first object's
    // memory.
    ImportIni again(path);
    EXPECT_EQ(again.KeyNames("Nieuw"),
              (std::vector<std::string>{"RecognizeBy", "Extension", "Method", "History", "Format", "OrderDependent"}));
}

TEST(ImportIni, KeepsTheEncodingItHad)
{
    TempFolder folder;
    // The single bytes E9 and 80 are not valid UTF-8 here, so the file is read as Windows-1252,
    // where they are é and the euro sign.
    const std::string path = folder.Write("import.ini", "[Beurs\xE9]\nContent=Koers \x80\n");
    ImportIni ini(path);
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"Beurs\xC3\xA9"}));
    EXPECT_EQ(ini.ReadKey("Beurs\xC3\xA9", "Content"), "Koers \xE2\x82\xAC");
    ASSERT_TRUE(ini.WriteKey("Beurs\xC3\xA9", "Method", "Spreadsheet"));
    // The untouched lines must return to their single bytes, although they were held as UTF-8 in
    // between.
    EXPECT_EQ(ReadFile(path), "[Beurs\xE9]\nContent=Koers \x80\nMethod=Spreadsheet\n");

    const std::string utf8 = folder.Write("utf8.ini", "\xEF\xBB\xBF[Beurs\xC3\xA9]\nContent=x\n");
    ImportIni modern(utf8);
    // The header is recognised in spite of the byte order mark before it, and the mark is not part
    // of the name.
    EXPECT_EQ(modern.SectionNames(), (std::vector<std::string>{"Beurs\xC3\xA9"}));
}

TEST(ImportIni, ManySectionsAreAllListed)
{
    TempFolder folder;
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "[Een lange naam van een importtype " + std::to_string(i) + "]\nMethod=HTML\n";
    ImportIni ini(folder.Write("import.ini", text));
    ASSERT_EQ(ini.SectionNames().size(), 2000u);
    // The numbers start at 0, so the last of the 2000 sections is 1999.
    EXPECT_EQ(ini.SectionNames().back(), "Een lange naam van een importtype 1999");
}

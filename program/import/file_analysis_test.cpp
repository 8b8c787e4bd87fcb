/*
 * Writes small sample files into a temporary folder and checks what binary test, separator search,
 * page test, column count and date guess make of them. Most tests run a table of cases through one
 * loop, where the case name is traced so that a failure tells which sample broke. The samples sit
 * close to the limits of the rules, so a changed threshold shows up here first.
 */
#include "file_analysis.h"

#include "import_test_support.h"

using namespace import_testing;

namespace {

// Ends each line with a line feed, the last one too, so joined samples can be extended with Repeat
// without two lines running together.
std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Makes many equal lines, for the rules that depend on how many lines of a file agree.
std::string Repeat(const std::string& line, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += line + "\n";
    return text;
}

}  // namespace

TEST(FileAnalysis, BinaryFiles)
{
    TempFolder folder;
    struct Case {
        const char* name;
        std::string bytes;
        // The flag follows the rule with the high bit ignored: \xA0 counts as a space and passes,
        // while \x81 counts as the control character 1 and makes the file binary.
        bool binary;
    } cases[] = {
        {"text", "Polderbank;12,50\r\n\tDijkwerk\x7f\n", false},
        {"nbsp", "Caf\xE9\xA0Noir 4,75\n", false},
        {"formfeed", "pagina 1\fpagina 2\n", true},
        {"nul", std::string("abc\0def", 7), true},
        {"high control", "abc\x81" "def", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsBinaryFile(folder.Write(c.name, c.bytes)), c.binary);
    }
    // A missing file is reported as binary, so only the flag tells it from a file that really
    // holds control characters.
    bool unreadable = false;
    EXPECT_TRUE(IsBinaryFile(folder.Path("ontbreekt"), &unreadable));
    EXPECT_TRUE(unreadable);
}

TEST(FileAnalysis, Separators)
{
    TempFolder folder;
    struct Case {
        const char* name;
        std::string text;
        // The expected character, or 0 for none. In the case of equal counts each data line holds
        // two semicolons and two commas, and the semicolon must win. The two comma cases share the
        // same four opening lines: 90 lines with commas are enough there, 80 are not.
        char separator;
    } cases[] = {
        {"semicolons", Lines({"Fonds Slot", "Polderbank;12,50;100", "Dijkwerk;3,05;200", "Molenaar;4,00;300"}), ';'},
        {"a date's dashes are no separator",
         Lines({"kop", "Polderbank;05-03-2004;12.50", "Dijkwerk;05-03-2004;3.05", "Molenaar;05-03-2004;4.00"}), ';'},
        {"nor an ISO date's", Lines({"Datum;Slot", "2024-03-01;12,40", "2024-03-04;12,55", "2024-03-05;12,65"}), ';'},
        {"dash between words", Lines({"kop", "a-b-c", "d-e-f", "g-h-i"}), '-'},
        {"a decimal comma gives way on equal counts",
         Lines({"Datum;Open;Slot", "01-03-2024;12,30;12,40", "04-03-2024;12,45;12,55", "05-03-2024;12,50;12,65"}), ';'},
        {"quoted separators are the field's own",
         Lines({"kop", "\"Polderbank\";12,50", "\"Tulpen; Bollen\";3,05", "\"Dijkwerk\";4,00"}), ';'},
        {"tab beats semicolon", Lines({"kop", "a\tb;c", "d\te;f", "g\th;i"}), '\t'},
        {"leading tab drops the tab", Lines({"kop", "a b\tc", "\tdef", "g h\ti"}), 0},
        {"short lines use their turn", Lines({"kop", "ab", "a;b", "c;d"}), ';'},
        {"comma test", Lines({"kop", "a b", "a b c", "a"}) + Repeat("Polderbank 12,50 12,40", 90), ','},
        {"too few comma lines", Lines({"kop", "a b", "a b c", "a"}) + Repeat("Polderbank 12,50 12,40", 80), 0},
        {"words", Lines({"kop", "Polderbank 12.50", "Dijkwerk 3.05", "Molenaar 4.00"}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DetectSeparator(folder.Write("f.txt", c.text)), c.separator);
    }
    // A missing file gives the same 0 as a file without a separator.
    EXPECT_EQ(DetectSeparator(folder.Path("ontbreekt")), 0);
}

TEST(FileAnalysis, HtmlPagesAndColumns)
{
    TempFolder folder;
    const std::string page = "<!DOCTYPE html>\n<HTML><body><table></table></body></html>\n";
    EXPECT_TRUE(IsHtmlFile(folder.Write("p.txt", page)));
    EXPECT_TRUE(IsHtmlFile(folder.Write("p.HTM", page)));
    EXPECT_FALSE(IsHtmlFile(folder.Write("p.dat", page)));
    // The 10000 spaces push the tag past the 9999 bytes that are searched, although name and
    // content would fit.
    EXPECT_FALSE(IsHtmlFile(folder.Write("late.htm", std::string(10000, ' ') + page)));
    EXPECT_FALSE(IsHtmlFile(folder.Path("ontbreekt.htm")));

    struct Case {
        const char* name;
        std::string text;
        // Nine of ten equal lines settle the count, eight do not. Runs of spaces at the ends count
        // as well: " a b " has three runs and so four columns.
        int columns;
    } cases[] = {
        {"9 of 10", Repeat("Polderbank 12,50 100", 9) + "Polderbank  12,50 100 x\n", 3},
        {"8 of 10", Repeat("Polderbank 12,50 100", 8) + Repeat("a b c d", 2), 0},
        {"leading and trailing runs", Repeat(" a b ", 10), 4},
        {"no spaces", Repeat("abc", 9) + "a b\n", 1},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CountColumns(folder.Write("c.txt", c.text)), c.columns);
    }
}

TEST(FileAnalysis, DatePatterns)
{
    // An ambiguous 05-03 is read as month first; only a number above 12, as in 15-03, forces the
    // day there. A part of one digit gives one letter, and dots do not split a date.
    const std::pair<const char*, const char*> cases[] = {
        {"05-03-2004", "mm-dd-jjjj"}, {"15-03-2004", "dd-mm-jjjj"}, {"5/3/04", "m/d/jj"},     {"2004-03-05", "jjjj-mm-dd"},
        {"2004-13-05", "jjjj-dd-mm"}, {"13/5/2004", "dd/m/jjjj"}, {"03-2004-05", "mm-jjjj-dd"},
        {"5.3.2004", "jjjjmmdd"},     {"040305", "jjmmdd"},     {"5/3", ""},
        {"1-2-3-4", ""},
    };
    for (const auto& [sample, pattern] : cases)
        EXPECT_EQ(GuessDateFormat(sample), pattern) << sample;
}

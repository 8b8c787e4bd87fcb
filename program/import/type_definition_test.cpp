#include "type_definition.h"

#include "html_table_reader.h"
#include "import_test_support.h"
#include "safe_save.h"

using namespace import_testing;

TEST(TypeDefinition, DelimitedSampleFindsHeaderAndFields)
{
    TempFolder folder;
    const std::string semicolons = folder.Write("koers.csv", "Fonds;Datum;Slot\n"
                                                             "ABC;05/03/2004;12,30;12,50;\n"
                                                             "zonder scheiding\n"
                                                             "ABC;08/03/2004;12,40\n");
    DelimitedSample sample = ReadDelimitedSample(semicolons, ';');
    ASSERT_TRUE(sample.opened);
    EXPECT_TRUE(sample.hasHeader) << "the first line has fewer separators than the second";
    EXPECT_EQ(sample.header, "Fonds;Datum;Slot");
    EXPECT_EQ(sample.rows, (CellRows{{"ABC", "05/03/2004", "12,30", "12,50", ""}, {"ABC", "08/03/2004", "12,40"}}));
    EXPECT_EQ(sample.columns, 5);

    const std::string spaces = folder.Write("koers.kol", " ABC  12,30 9000  \nDEF 1,5\n\n");
    sample = ReadDelimitedSample(spaces, 0);
    EXPECT_FALSE(sample.hasHeader);
    EXPECT_EQ(sample.rows, (CellRows{{"", "ABC", "12,30", "9000"}, {"DEF", "1,5"}}));

    int asked = 0;
    sample = ReadDelimitedSample(semicolons, ';', [&](std::uintmax_t, std::uintmax_t) { return ++asked < 2; });
    EXPECT_EQ(sample.rows.size(), 1u) << "a stop keeps the lines read so far";
    EXPECT_FALSE(ReadDelimitedSample(folder.Path("absent.csv"), ';').opened);
}

TEST(TypeDefinition, DelimitedProposals)
{
    DelimitedSample sample;
    sample.rows = {{"ABC", "05/03/2004", "12,30", "12,50", "15000"}, {"ABC", "08/03/2004", "12,40", "12,60", "9000"}};
    DelimitedProposal p = ProposeDelimited(sample);
    EXPECT_EQ(p.stockColumn, 1);
    EXPECT_FALSE(p.stockNames);
    EXPECT_TRUE(p.history);
    EXPECT_EQ(p.dateColumn, 2);
    EXPECT_EQ(p.datePattern, "mm/dd/jjjj") << "8 and 3 could each be day or month";
    EXPECT_EQ(p.priceColumn, 4) << "15000 is 2000 or more";
    EXPECT_FALSE(p.options);
    EXPECT_FALSE(p.headerDate);

    // A later date whose first number can only be a day settles the order.
    sample.rows.push_back({"Koninklijke ABC", "25/03/2004", "12,70", "12,90", "100"});
    p = ProposeDelimited(sample);
    EXPECT_EQ(p.datePattern, "dd/mm/jjjj");
    EXPECT_TRUE(p.stockNames);

    sample.rows = {{"Fonds", "12,5"}, {"Ander", "13"}};
    sample.hasHeader = true;
    for (const auto& [size, options] : {std::pair{100000u, false}, std::pair{100001u, true}}) {
        sample.size = size;
        p = ProposeDelimited(sample);
        EXPECT_EQ(p.options, options) << size;
        EXPECT_TRUE(p.headerDate) << "no date column, a header line";
        EXPECT_FALSE(p.history);
    }
}

TEST(TypeDefinition, DelimitedFormatAndKeys)
{
    DelimitedDefinition tab;
    tab.separator = '\t';
    tab.stockColumn = 1;
    tab.stockNames = true;
    tab.dateColumn = 2;
    tab.datePattern = "dd-mm-jjjj";
    tab.priceColumn = 5;
    EXPECT_EQ(DelimitedFormat(tab), "#Wizard#0x091L2N#dd-mm-jjjj#5N");

    DelimitedDefinition options;
    options.separator = ';';
    options.stockColumn = 2;
    options.headerDate = true;
    options.datePattern = "jjjjmmdd";
    options.priceColumn = 6;
    options.options = true;
    options.strikeUnit = 1;
    options.optionPattern = "k mmm jj ppp";
    options.volumeColumn = 7;
    options.underlyingColumn = 3;
    EXPECT_EQ(DelimitedFormat(options), "#Wizard#0x3B2K0J#jjjjmmdd#6J1#k mmm jj ppp#7#3");

    EXPECT_EQ(DelimitedKeys(tab, "/data/in.v2/slot.tab", true, false),
              (ImportIni::KeyValues{{"RecognizeBy", "Extension"},
                                    {"Extension", "tab"},
                                    {"Method", "Spreadsheet"},
                                    {"History", "1"},
                                    {"Format", "#Wizard#0x091L2N#dd-mm-jjjj#5N"},
                                    {"OrderDependent", "0"}}));
    EXPECT_EQ(DelimitedKeys(tab, "/data/in.v2/koersen", false, true)[1].second, "")
        << "a folder's dot is no extension";
}

TEST(TypeDefinition, HtmlProposalsAndKeys)
{
    auto cells = [](int n) {
        std::string row = "<tr>";
        for (int i = 0; i < n; ++i)
            row += "<td>" + std::to_string(i + 1) + "</td>";
        return row + "</tr>";
    };
    std::string rows60;
    for (int i = 0; i < 6; ++i)
        rows60 += cells(10);
    // The reader numbers tables from the last start tag.
    const auto page = ZHtmlTableReader::FromText("<html><table>" + rows60 + "</table><table>" + rows60 +
                                                 "</table><table>" + cells(4) + "</table></html>");
    ASSERT_EQ(page.GetTableCount(), 3);
    EXPECT_EQ(ProposeHtmlTable(page), 1);
    const auto ordered = ZHtmlTableReader::FromText("<html><table><tr><td>eerste</td></tr><tr><td>tweede</td></tr>"
                                                    "</table></html>");
    EXPECT_EQ(HtmlTableRows(ordered, 0), (CellRows{{"eerste"}, {"tweede"}}));
    EXPECT_EQ(ProposeHtmlTable(ZHtmlTableReader::FromText("<html></html>")), -1);

    EXPECT_EQ(ProposeStockColumn({"12", "Koninklijke ABC", "ABC"}), 2);
    EXPECT_EQ(ProposeStockColumn({"ABCD", "EFGH"}), 1) << "a later cell must be longer";
    EXPECT_EQ(ProposeStockColumn({"12", "13"}), 0);

    HtmlDefinition d;
    d.stockColumn = 2;
    d.priceColumn = 4;
    d.datePattern = "dd-mm-jjjj";  // no date column: not written
    d.callPattern = "c mmm pp";
    d.callVolumeColumn = 5;
    d.putVolumeColumn = 6;         // no put pattern: 0
    d.recognition = HtmlRecognition::FilenameTitle;
    EXPECT_EQ(HtmlKeys(d, "/data/koersen.2004.htm", "Slotkoersen"),
              (ImportIni::KeyValues{{"RecognizeBy", "FilenameTitle"}, {"Filename", "koersen"}, {"Title", "Slotkoersen"},
                                    {"Method", "HTML"}, {"Scol", "2"}, {"Slong", "1"}, {"Dcol", "0"}, {"Vcol", "4"},
                                    {"OCFormat", "c mmm pp"}, {"OCcol", "5"}, {"OPFormat", ""}, {"OPcol", "0"},
                                    {"DFormat", ""}}));
    d.recognition = HtmlRecognition::Title;
    EXPECT_EQ(HtmlKeys(d, "/data/koersen.2004.htm", "T")[1], (std::pair<std::string, std::string>{"Title", "T"}));
}

TEST(TypeDefinition, WholeFileWrittenBackInOrderWithBackup)
{
    TempFolder folder;
    std::string text;
    // More sections, keys and longer values than any fixed table would hold.
    for (int s = 0; s < 320; ++s) {
        text += "[Type " + std::to_string(s) + "]\n";
        for (int k = 0; k < 20; ++k)
            text += "Key" + std::to_string(k) + "=" + std::string(k == 19 ? 400 : 3, char('a' + k % 26)) + "\n";
    }
    text += "[Dubbel]\nMethod=HTML\nmethod=tweede\n";
    const std::string path = folder.Write("import.ini", text);
    ImportIni ini(path);
    std::vector<ImportIni::Entry> entries = ini.Entries();
    ASSERT_EQ(entries.size(), 321u);
    EXPECT_EQ(entries[0].keys.size(), 20u);
    EXPECT_EQ(entries[0].keys[19].second.size(), 400u);
    EXPECT_EQ(entries.back().keys, (ImportIni::KeyValues{{"Method", "HTML"}, {"method", "tweede"}}));

    ASSERT_TRUE(ini.ReplaceAll(entries));
    EXPECT_EQ(ReadFile(path + ".backup"), text);
    std::string expected;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '[' && i > 0)
            expected += "\n";
        expected += text[i];
    }
    EXPECT_EQ(ReadFile(path), expected + "\n") << "an empty line after every section, no other";
    EXPECT_EQ(ImportIni(path).Entries(), entries);

    ASSERT_TRUE(ini.ReplaceAll({}));
    EXPECT_EQ(ReadFile(path), "");
    EXPECT_EQ(ReadFile(path + ".backup"), expected + "\n");
}

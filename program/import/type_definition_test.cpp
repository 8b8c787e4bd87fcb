/*
 * Checks the way from a sample file to a working import type, first step by step and at the end as
 * a whole. The early tests feed small texts or hand-built rows to the reader, the proposals and
 * the key writers, and compare complete results, key order included. One test writes a large ini
 * file back through ImportIni and looks at the file and its backup. The last test chains
 * everything: it detects the separator, proposes, writes the section, recognizes the file by it,
 * imports it and compares the stored prices.
 */
#include "type_definition.h"

#include "file_analysis.h"
#include "html_table_reader.h"
#include "import_files.h"
#include "import_run.h"
#include "import_test_support.h"
#include "profile.h"
#include "safe_save.h"

using namespace import_testing;

TEST(TypeDefinition, DelimitedSampleFindsHeaderAndFields)
{
    TempFolder folder;
    // The header has two separators and the line below it four, which alone makes it a header. The
    // line without a semicolon must vanish from the rows, and the closing semicolon must give an
    // empty fifth cell.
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

    // Covers a leading blank, which gives an empty first field, trailing blanks, which give none,
    // and an empty line, which gives no row.
    const std::string spaces = folder.Write("koers.kol", " ABC  12,30 9000  \nDEF 1,5\n\n");
    sample = ReadDelimitedSample(spaces, 0);
    // No separators are counted when the separator is 0, and the first line holds numbers, so it
    // stays data.
    EXPECT_FALSE(sample.hasHeader);
    EXPECT_EQ(sample.rows, (CellRows{{"", "ABC", "12,30", "9000"}, {"DEF", "1,5"}}));

    // A first line of words above numbers and dates names the columns, whatever its separators.
    struct HeaderCase {
        const char* text;
        char separator;
        // The expected hasHeader, which also fixes the number of rows below.
        bool header;
    } headers[] = {
        {"Date,Open,Close,Adj Close,Volume\n2024-03-01,12.30,12.40,11.91,98200\n", ',', true},
        {"\"Fonds\";\"Slot\"\n\"POLB\";\"12,40\"\n", ';', true},
        {"Fonds  Datum    Slot\nPOLB   20240301 12,40\n", 0, true},
        {"Fonds;Sector\nPolderbank;Banken\n", ';', false},   // words only: no line of data to name
        {"POLB;2024\nDIJK;2023\n", ';', false},
        {"Koersen;;\nPOLB;01-03-2024;12,40\n", ';', true},  // the separator count decides first
    };
    for (const HeaderCase& h : headers) {
        SCOPED_TRACE(h.text);
        sample = ReadDelimitedSample(folder.Write("kop.txt", h.text), h.separator);
        EXPECT_EQ(sample.hasHeader, h.header);
        // Each text has two lines, so a header leaves one row and no header leaves both.
        EXPECT_EQ(sample.rows.size(), h.header ? 1u : 2u);
    }

    int asked = 0;
    // The first call returns true and lets the line of 5 March in; the second returns false at the
    // line without a separator. The header does not count as a call.
    sample = ReadDelimitedSample(semicolons, ';', [&](std::uintmax_t, std::uintmax_t) { return ++asked < 2; });
    EXPECT_EQ(sample.rows.size(), 1u) << "a stop keeps the lines read so far";
    // A file that cannot be read shows as opened being false, not as an empty sample.
    EXPECT_FALSE(ReadDelimitedSample(folder.Path("absent.csv"), ';').opened);
}

TEST(TypeDefinition, DelimitedProposals)
{
    DelimitedSample sample;
    // Built by hand without a header, so every proposal has to come from the cells themselves.
    sample.rows = {{"ABC", "05/03/2004", "12,30", "12,50", "15000"}, {"ABC", "08/03/2004", "12,40", "12,60", "9000"}};
    DelimitedProposal p = ProposeDelimited(sample);
    EXPECT_EQ(p.stockColumn, 1);
    EXPECT_FALSE(p.stockNames);
    // Both signs of a history are present: the same stock on the first two lines and two different
    // dates.
    EXPECT_TRUE(p.history);
    EXPECT_EQ(p.dateColumn, 2);
    // The sample is the second line, 08/03/2004. No first number in the column is above 12 yet, so
    // the guess with the month in front stands.
    EXPECT_EQ(p.datePattern, "mm/dd/jjjj") << "8 and 3 could each be day or month";
    EXPECT_EQ(p.priceColumn, 4) << "15000 is 2000 or more";
    EXPECT_FALSE(p.options);
    EXPECT_FALSE(p.headerDate);

    // A later date whose first number can only be a day settles the order.
    sample.rows.push_back({"Koninklijke ABC", "25/03/2004", "12,70", "12,90", "100"});
    p = ProposeDelimited(sample);
    // The sample is still the second line; it is the 25 in the new third row that turns the
    // pattern around.
    EXPECT_EQ(p.datePattern, "dd/mm/jjjj");
    // One long name in the third row is enough, although the first two rows hold a three-letter
    // code.
    EXPECT_TRUE(p.stockNames);

    // The price: a column named as the close, never an adjusted close or the volume; the
    // numbers read with the decimal mark that the file's own numbers show.
    struct PriceCase {
        const char* name;
        std::vector<std::string> header;
        std::vector<std::string> row;
        // The 1-based column that must be proposed.
        int price;
    } prices[] = {
        {"named close",
         {"Date", "Close", "High", "Adj Close", "Volume"},
         {"2024-03-01", "12.40", "12.50", "11.9", "980"},
         2},
        {"named slot, any case", {"Datum", "SLOTKOERS", "Hoog"}, {"01-03-2024", "12,40", "12,50"}, 2},
        {"adjusted close and volume passed over",
         {"Date", "Last", "Adj Close", "Volume"},
         {"2024-03-01", "12.40", "11.91", "980"},
         2},
        {"without header the last small number", {}, {"POLB", "01-03-2024", "12,40", "11,91", "980"}, 5},
        {"thousand dots", {}, {"POLB", "01-03-2024", "1.234,56", "15.000"}, 3},
        {"thousand commas", {}, {"POLB", "03/01/2024", "1,234.56", "15,000"}, 3},
        {"a decimal comma elsewhere makes a dot group thousands", {}, {"POLB", "01-03-2024", "12,40", "15.000"}, 3},
        {"when nothing tells, a lone mark is decimal", {}, {"POLB", "01-03-2024", "12", "15.000"}, 4},
    };
    for (const PriceCase& c : prices) {
        SCOPED_TRACE(c.name);
        DelimitedSample priced;
        // Sets the header fields as the reader does for a line of column names, so the named
        // columns are found without a file.
        priced.hasHeader = !c.header.empty();
        priced.headerCells = c.header;
        priced.headerNamesColumns = priced.hasHeader;
        // With a single row the decimal mark has to come from that row. "12,40" beside "15.000"
        // votes for the comma, so the latter reads as 15000 and is no price; "12" beside "15.000"
        // gives no vote, and the latter reads as 15.
        priced.rows = {c.row};
        EXPECT_EQ(ProposeDelimited(priced).priceColumn, c.price);
    }

    // Many days in one file: a history, and no option file however large.
    sample.rows = {{"2024-03-01", "12,40"}, {"2024-03-04", "12,55"}};
    // Well above the size from which an option file is proposed, so only the two dates can hold
    // that proposal back.
    sample.size = 300000;
    p = ProposeDelimited(sample);
    EXPECT_TRUE(p.history);
    EXPECT_FALSE(p.options);
    // The same date twice and different texts in the stock column: neither sign of a history, so
    // the size, still 300000, makes it an option file.
    sample.rows = {{"2024-03-01", "C MRT 12", "0,85"}, {"2024-03-01", "P MRT 12", "0,40"}};
    p = ProposeDelimited(sample);
    EXPECT_FALSE(p.history);
    EXPECT_TRUE(p.options);

    // No cell here can be a date: "12,5" is too short and has a comma. The header is not marked as
    // column names, which leaves it as the place for the date.
    sample.rows = {{"Fonds", "12,5"}, {"Ander", "13"}};
    sample.hasHeader = true;
    // Both sides of the limit: 100000 bytes is not yet an option file, one byte more is.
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
    // The option fields keep their defaults and must not show up in the string, which ends at the
    // 'N'.
    DelimitedDefinition tab;
    tab.separator = '\t';
    tab.stockColumn = 1;
    tab.stockNames = true;
    tab.dateColumn = 2;
    tab.datePattern = "dd-mm-jjjj";
    tab.priceColumn = 5;
    EXPECT_EQ(DelimitedFormat(tab), "#Wizard#0x091L2N#dd-mm-jjjj#5N");

    // The date column stays 0 while headerDate is set, which gives "0J" in the head.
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
    // Read from the left: separator 3B, stock column 2, 'K' for abbreviations, no date column, 'J'
    // for a date in the header, the pattern, price column 6, 'J' for options and strike unit 1,
    // then the option pattern, volume column 7 and underlying column 3.
    EXPECT_EQ(DelimitedFormat(options), "#Wizard#0x3B2K0J#jjjjmmdd#6J1#k mmm jj ppp#7#3");

    // The folder name has a dot of its own, so the extension must come from the part after the
    // last slash.
    EXPECT_EQ(DelimitedKeys(tab, "/data/in.v2/slot.tab", true, false),
              (ImportIni::KeyValues{{"RecognizeBy", "Extension"},
                                    {"Extension", "tab"},
                                    {"Method", "Spreadsheet"},
                                    {"History", "1"},
                                    {"Format", "#Wizard#0x091L2N#dd-mm-jjjj#5N"},
                                    {"OrderDependent", "0"}}));
    // Entry 1 is the extension. The key is written with an empty value instead of being left out.
    EXPECT_EQ(DelimitedKeys(tab, "/data/in.v2/koersen", false, true)[1].second, "")
        << "a folder's dot is no extension";
}

TEST(TypeDefinition, HtmlProposalsAndKeys)
{
    // Builds one table row of n numbered cells.
    auto cells = [](int n) {
        std::string row = "<tr>";
        for (int i = 0; i < n; ++i)
            row += "<td>" + std::to_string(i + 1) + "</td>";
        return row + "</tr>";
    };
    // Six rows of ten cells, used for two tables so that their counts tie at 60.
    std::string rows60;
    for (int i = 0; i < 6; ++i)
        rows60 += cells(10);
    // The reader numbers tables from the last start tag.
    const auto page = ZHtmlTableReader::FromText("<html><table>" + rows60 + "</table><table>" + rows60 +
                                                 "</table><table>" + cells(4) + "</table></html>");
    ASSERT_EQ(page.GetTableCount(), 3);
    // Table 0 is the last one in the text, with four cells. Tables 1 and 2 tie at 60, and the
    // lower number must win.
    EXPECT_EQ(ProposeHtmlTable(page), 1);
    const auto ordered = ZHtmlTableReader::FromText("<html><table><tr><td>eerste</td></tr><tr><td>tweede</td></tr>"
                                                    "</table></html>");
    // The reader counts rows from the end; this fails if HtmlTableRows passes that order on.
    EXPECT_EQ(HtmlTableRows(ordered, 0), (CellRows{{"eerste"}, {"tweede"}}));
    // A page without tables must give -1, because 0 is a valid table number.
    EXPECT_EQ(ProposeHtmlTable(ZHtmlTableReader::FromText("<html></html>")), -1);

    // "12" is passed over because it does not begin with a letter; the longer of the two remaining
    // cells wins.
    EXPECT_EQ(ProposeStockColumn({"12", "Koninklijke ABC", "ABC"}), 2);
    EXPECT_EQ(ProposeStockColumn({"ABCD", "EFGH"}), 1) << "a later cell must be longer";
    EXPECT_EQ(ProposeStockColumn({"12", "13"}), 0);

    // stockNames is left at its default of true, hence the "1" for Slong below.
    HtmlDefinition d;
    d.stockColumn = 2;
    d.priceColumn = 4;
    d.datePattern = "dd-mm-jjjj";  // no date column: not written
    d.callPattern = "c mmm pp";
    d.callVolumeColumn = 5;
    d.putVolumeColumn = 6;         // no put pattern: 0
    d.recognition = HtmlRecognition::FilenameTitle;
    // The base name stops at the first dot, so "koersen.2004.htm" gives "koersen". The volume
    // column 6 has no put pattern and must come out as 0.
    EXPECT_EQ(HtmlKeys(d, "/data/koersen.2004.htm", "Slotkoersen"),
              (ImportIni::KeyValues{{"RecognizeBy", "FilenameTitle"}, {"Filename", "koersen"}, {"Title", "Slotkoersen"},
                                    {"Method", "HTML"}, {"Scol", "2"}, {"Slong", "1"}, {"Dcol", "0"}, {"Vcol", "4"},
                                    {"OCFormat", "c mmm pp"}, {"OCcol", "5"}, {"OPFormat", ""}, {"OPcol", "0"},
                                    {"DFormat", ""}}));
    d.recognition = HtmlRecognition::Title;
    // Without a Filename key the title moves up to the second place.
    EXPECT_EQ(HtmlKeys(d, "/data/koersen.2004.htm", "T")[1], (std::pair<std::string, std::string>{"Title", "T"}));
}

TEST(TypeDefinition, WholeFileWrittenBackInOrderWithBackup)
{
    TempFolder folder;
    std::string text;
    // More sections, keys and longer values than any fixed table would hold.
    for (int s = 0; s < 320; ++s) {
        text += "[Type " + std::to_string(s) + "]\n";
        // Nineteen short values and one of 400 characters per section. The values consist of small
        // letters only, so a '[' occurs nowhere but at a section's start; the expected text below
        // depends on that.
        for (int k = 0; k < 20; ++k)
            text += "Key" + std::to_string(k) + "=" + std::string(k == 19 ? 400 : 3, char('a' + k % 26)) + "\n";
    }
    // Two keys that differ in case only. Both have to survive reading, in their order.
    text += "[Dubbel]\nMethod=HTML\nmethod=tweede\n";
    const std::string path = folder.Write("import.ini", text);
    ImportIni ini(path);
    std::vector<ImportIni::Entry> entries = ini.Entries();
    // The 320 numbered sections and the one with the double key.
    ASSERT_EQ(entries.size(), 321u);
    EXPECT_EQ(entries[0].keys.size(), 20u);
    EXPECT_EQ(entries[0].keys[19].second.size(), 400u);
    EXPECT_EQ(entries.back().keys, (ImportIni::KeyValues{{"Method", "HTML"}, {"method", "tweede"}}));

    ASSERT_TRUE(ini.ReplaceAll(entries));
    // The backup has to hold the text as it was before the write, byte for byte.
    EXPECT_EQ(ReadFile(path + ".backup"), text);
    std::string expected;
    // Builds the expected file from the original: an extra newline before every '[' but the first,
    // and one more at the very end for the last section.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '[' && i > 0)
            expected += "\n";
        expected += text[i];
    }
    EXPECT_EQ(ReadFile(path), expected + "\n") << "an empty line after every section, no other";
    // A new ImportIni reads the written file, so the entries compared come from disk and not from
    // the object that wrote them.
    EXPECT_EQ(ImportIni(path).Entries(), entries);

    // An empty list is a valid request: it empties the file, and the backup moves on to the
    // contents of the previous write.
    ASSERT_TRUE(ini.ReplaceAll({}));
    EXPECT_EQ(ReadFile(path), "");
    EXPECT_EQ(ReadFile(path + ".backup"), expected + "\n");
}

namespace {

// The definition the delimited-text page writes when the user takes every proposal as it stands.
DelimitedDefinition TakenAsProposed(const DelimitedProposal& p, char separator)
{
    // The option fields stay at their defaults and p.options is not copied, so this serves for
    // stock prices only.
    DelimitedDefinition d;
    d.separator = static_cast<unsigned char>(separator);
    d.stockColumn = p.stockColumn;
    d.stockNames = p.stockNames;
    // The date comes either from a column or from the header line, so the column is cleared when
    // the header has it.
    d.dateColumn = p.headerDate ? 0 : p.dateColumn;
    d.headerDate = p.headerDate;
    d.datePattern = p.datePattern;
    d.priceColumn = p.priceColumn;
    return d;
}

}  // namespace

// Price files as users download them, analysed, defined with the proposals
// untouched and imported: the stored closes are the file's closes on its dates.
TEST(TypeDefinition, ProposalsImportTheClosesOfCommonDownloads)
{
    struct Case {
        const char* name;
        const char* file;
        const char* bytes;
        // One line per stored price: stock name, date and close in cents, so 12.300000 is expected
        // as 1230.
        std::vector<std::string> closes;
        // The one-day files set this to their own date, 15 March 2024; the histories keep the
        // default.
        ZDate workingDate = MakeDate(2024, 3, 5);
    } cases[] = {
        {"quote site, ISO dates", "POLB.csv",
         "Date,Open,High,Low,Close,Adj Close,Volume\n"
         "2024-02-29,12.100000,12.350000,12.050000,12.300000,11.820000,154300\n"
         "2024-03-01,12.300000,12.500000,12.100000,12.400000,11.915000,98200\n"
         "2024-03-04,12.450000,12.600000,12.400000,12.550000,12.059000,120100\n"
         "2024-03-05,12.500000,12.700000,12.450000,12.650000,12.155000,87400\n",
         {"Polderbank 20240229 1230", "Polderbank 20240301 1240", "Polderbank 20240304 1255",
          "Polderbank 20240305 1265"}},
        {"quote site, US dates", "POLB.csv",
         "Date,Open,High,Low,Close,Adj Close,Volume\n"
         "02/29/2024,12.10,12.35,12.05,12.30,11.82,154300\n"
         "03/01/2024,12.30,12.50,12.10,12.40,11.91,98200\n"
         "03/04/2024,12.45,12.60,12.40,12.55,12.06,120100\n",
         {"Polderbank 20240229 1230", "Polderbank 20240301 1240", "Polderbank 20240304 1255"}},
        {"bank export, thousand dots", "koersen.csv",
         "Fonds;Datum;Open;Hoog;Laag;Slotkoers;Volume\r\n"
         "Polderbank;01-03-2024;1.230,50;1.250,00;1.221,00;1.234,56;15.000\r\n"
         "Polderbank;04-03-2024;1.234,56;1.262,00;1.230,00;1.255,10;9.750\r\n"
         "Polderbank;15-03-2024;1.255,10;1.270,00;1.249,00;1.262,30;12.400\r\n",
         {"Polderbank 20240301 123456", "Polderbank 20240304 125510", "Polderbank 20240315 126230"}},
        {"day file without header", "slot.txt",
         "POLB;15-03-2024;12,30;12,50;12,20;12,40;15000\n"
         "DIJK;15-03-2024;3,00;3,20;2,95;3,10;8200\n"
         "MOL;15-03-2024;45,10;45,90;44,80;45,50;1200\n",
         {"Dijkwerk 20240315 310", "Molenaar NV 20240315 4550", "Polderbank 20240315 1240"},
         MakeDate(2024, 3, 15)},
        {"day file without header, thousand dots", "slot.txt",
         "POLB;15-03-2024;1.230,50;1.250,00;1.234,56;15.000\n"
         "DIJK;15-03-2024;312,40;318,00;315,20;8.200\n",
         {"Dijkwerk 20240315 31520", "Polderbank 20240315 123456"}, MakeDate(2024, 3, 15)},
    };
    // Calendar and profile setting are prepared once for all cases; documents, folders and the ini
    // file are new for each.
    pricedata_testing::InitTestCalendar();
    WriteProfileInt("Import", "StockOnly", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDocHost host;
        host.workingDate = c.workingDate;
        // This date is reached through the class and not through an object, so a value left by one
        // case would still be there in the next. It is cleared before each run.
        ZDataInput::LastDate() = ZDate();
        CQuorinDoc doc;
        // The stocks have a name and a code because the files use either. The quote-site files
        // hold no stock at all; their file name, POLB, is the code of the stock that must receive
        // the prices.
        AddTestStock(doc, {"Polderbank", {"POLB"}, {}});
        AddTestStock(doc, {"Molenaar NV", {"MOL"}, {}});
        AddTestStock(doc, {"Dijkwerk", {"DIJK"}, {}});
        TempFolder data;
        const std::string path = data.Write(c.file, c.bytes);

        const char separator = DetectSeparator(path);
        // The separator has to be known before the file can be cut. In the bank export the second
        // line, 04-03-2024, leaves day and month open, and the 15 in the third line settles them.
        const DelimitedProposal p = ProposeDelimited(ReadDelimitedSample(path, separator));
        ImportIni ini(data.Path("import.ini"));
        ASSERT_TRUE(ini.WriteKeys("Download", DelimitedKeys(TakenAsProposed(p, separator), path, p.history, false)));
        // Recognition reads the section just written, so this also proves that the extension key
        // works. Exactly one type may match.
        ASSERT_EQ(RecognizeFile(ini, path), std::vector<std::string>{"Download"});
        ImportRun run(&doc, ini, nullptr);
        run.Start({{path, "Download"}}, {}, false);
        run.RunToEnd();
        // Compares the full list, so a price on a wrong date or an extra one fails as well as a
        // wrong close.
        EXPECT_EQ(Prices(doc), c.closes);
        const std::vector<std::string> messages = run.Messages();
        // The count in the message must equal the number of closes expected for this case.
        const std::string imported = "Er zijn " + std::to_string(c.closes.size()) + " koersen geïmporteerd";
        EXPECT_NE(std::find(messages.begin(), messages.end(), imported), messages.end());
        // No message may mention the working date, in the histories or in the one-day files.
        for (const std::string& message : messages)
            EXPECT_EQ(message.find("Werkdatum"), std::string::npos) << message;
    }
}

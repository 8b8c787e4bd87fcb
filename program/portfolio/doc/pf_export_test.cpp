/*
 * Tests the text export of a portfolio from the built models to the bytes on disk. Each test that
 * needs figures fills the fixture's engine through Content(), which builds the current and history
 * models. PfExportTextFiles turns these into three files in a fixed order, current overview,
 * summary and history, and WritePfExportFiles puts them on disk. Expected texts are compared byte
 * for byte, and two of the files are also read back by an independent csv reader.
 */
#include "export_format.h"
#include "pf_current_model.h"
#include "pf_export.h"
#include "pf_history_model.h"
#include "portfolio_fixture.h"
#include "profile.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace portfolio_testing;

namespace {

// The keys are themselves Dutch words, such as "Datum" and "Koers", so returning the key unchanged
// gives the Dutch text.
std::string Dutch(const char* key)
{
    return key;
}

ZExportFormat Format(char separator, char decimal, std::string extension)
{
    ZExportFormat format;
    format.fieldSeparator = separator;
    format.decimalChar = decimal;
    format.extension = std::move(extension);
    return format;
}

// Binary mode keeps every \r\n as it stands, so the tests can compare line ends too. A file that
// cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// What Python's csv module reads from file with delimiter ';', one row a line
// and the cells joined by '|'.
std::string PythonCsv(const std::filesystem::path& file)
{
    // newline='' leaves the line ends to the csv module, and cp1252 matches the single-byte text
    // of the export. Python's print ends each row with a bare \n, which is why the expected texts
    // of the read-back have no \r.
    const std::string command = "python3 -c \"import csv,sys\n"
                                "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
                                "  for row in csv.reader(f, delimiter=';'): print('|'.join(row))\" '" +
                                file.string() + "'";
    std::string out;
    // When the pipe cannot be opened the result stays empty, and the comparison in the test then
    // fails with an empty text.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

class PfExport : public PortfolioTest {
protected:
    void SetUp() override
    {
        PortfolioTest::SetUp();
        // Depot holds Gainshow and DivCorr, which decide the history's columns and results. A
        // value left there by an earlier test would change the golden texts.
        for (const char* section : {"Depot", "PfPeriod", "Export"})
            WriteProfileString(section, nullptr, nullptr);
        AddFlatStock("KPN", 1000);
    }

    // 1000.00 deposited, 10 KPN bought at 8.00 with 5.00 costs, 4 sold at 9.00.
    ZPfExportContent Content()
    {
        // Each call adds the three transactions to the fixture's engine again, so a test calls
        // this once and keeps the content if it needs it twice.
        engine.AddTransaction(Cash(MakeDate(2002, 1, 2), kDeposit, 100000));
        engine.AddTransaction(Trade(MakeDate(2002, 1, 3), kBuyStock, 10, "KPN", 800, 500));
        engine.AddTransaction(Trade(MakeDate(2002, 2, 1), kSellStock, 4, "KPN", 900));
        const ZPfCurrentModel current = BuildCurrentModel(engine, D, Dutch);
        // The start lies before the first transaction, so all three get a row.
        const ZPfHistoryModel history = BuildHistoryModel(engine, MakeDate(2001, 1, 1), Dutch);
        return {{current.headers, current.rows}, current.totals, {history.headers, history.rows}};
    }

    const ZDate D = MakeDate(2002, 6, 3);
};

TEST_F(PfExport, TextFilesAreGoldenAndReadBackAsCsv)
{
    const auto folder = quorin::testing::makeTempDir("pfexport");
    const auto files = PfExportTextFiles(folder.string(), "demo", D, Content(), Format(';', ',', "txt"), Dutch);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_TRUE(WritePfExportFiles(files).empty());

    EXPECT_EQ(ReadFile(folder / "cdemo.txt"),
              "Quorin: huidig overzicht van demo op 20020603\r\n"
              "Fonds;Actie;Aantal;Open;Huidig;Totaal;Resultaat;%;Effectief;%;Weging\r\n"
              "KPN;BuyStock;6;8,00;10,00;60,00;12,00;25,00%;7,00;13,21%;100,0%\r\n");
    // Cash is 1000.00 - 80.00 - 5.00 + 36.00 = 951.00, and the 6 shares left are worth 60.00. The
    // result of 11.00 is 4.00 realised plus 12.00 unrealised less the 5.00 costs. Each pair of
    // percentages takes invested first and committed second: 11 / 1000 is 1,10% and 11 / 80 is
    // 13,75%. The last line has no line end.
    EXPECT_EQ(ReadFile(folder / "sdemo.txt"),
              "Quorin: samenvattend overzicht van demo op 20020603\r\n"
              "Liquide: 951,00;Fondswaarde: 60,00;Totaal: 1011,00\r\n"
              "Ge\xEFnvesteerd: 1000,00;MaxBelegd: 80,00;Resultaat: 11,00 (1,10%; 13,75%)\r\n"
              "Gerealiseerd: 4,00 (0,40%; 5,00%);Ongerealiseerd: 12,00 (1,20%; 15,00%); \r\n"
              "Performance: 0,Rend/Risc: -1,000,Gelijkmatigheid:-12");
    EXPECT_EQ(ReadFile(folder / "hdemo.txt"),
              "Quorin: historisch overzicht van demo op 20020603\r\n"
              "Datum;Fonds;Actie;Aantal;Koers;Kosten;Resultaat;%;Effectief;%\r\n"
              "20020102;;Deposit;;1000,00;0,00;;;;\r\n"
              "20020103;KPN;BuyStock;10;8,00;5,00;;;;\r\n"
              "20020201;KPN;SellStock;4;9,00;0,00;4,00;12,50%;4,00;12,50%\r\n");

    EXPECT_EQ(PythonCsv(folder / "cdemo.txt"),
              "Quorin: huidig overzicht van demo op 20020603\n"
              "Fonds|Actie|Aantal|Open|Huidig|Totaal|Resultaat|%|Effectief|%|Weging\n"
              "KPN|BuyStock|6|8,00|10,00|60,00|12,00|25,00%|7,00|13,21%|100,0%\n");
    EXPECT_EQ(PythonCsv(folder / "hdemo.txt"),
              "Quorin: historisch overzicht van demo op 20020603\n"
              "Datum|Fonds|Actie|Aantal|Koers|Kosten|Resultaat|%|Effectief|%\n"
              "20020102||Deposit||1000,00|0,00||||\n"
              "20020103|KPN|BuyStock|10|8,00|5,00||||\n"
              "20020201|KPN|SellStock|4|9,00|0,00|4,00|12,50%|4,00|12,50%\n");
}

TEST_F(PfExport, DecimalPointIsKeptWhenTheFormatSaysSo)
{
    // Kept in a variable because both exports below must start from the same content.
    const ZPfExportContent content = Content();
    const auto files = PfExportTextFiles("/x", "demo", D, content, Format(',', '.', "csv"), Dutch);
    EXPECT_EQ(files[0].path, "/x/cdemo.csv");
    EXPECT_NE(files[0].bytes.find("KPN,BuyStock,6,8.00,10.00,60.00"), std::string::npos);
    EXPECT_NE(files[1].bytes.find("Totaal: 1011.00\r\n"), std::string::npos);
    EXPECT_NE(files[1].bytes.find("Rend/Risc: -1.000,"), std::string::npos);

    // From here to the end of the test the process runs under a locale with a decimal comma. The
    // export must take its decimal character from the format alone, so the bytes may not change.
    const quorin::testing::CommaDecimalLocale dutch;
    const auto again = PfExportTextFiles("/x", "demo", D, content, Format(',', '.', "csv"), Dutch);
    EXPECT_EQ(again[1].bytes, files[1].bytes) << "the same file under a Dutch desktop";
}

TEST_F(PfExport, SummaryPercentagesFollowInvestedAndCommitted)
{
    // A percentage needs a base other than zero. With both bases zero the brackets disappear, and
    // with one zero its place shows "*". With both set, 1234.50 over 100 and 200 gives 1234,50%
    // and 617,25%. A margin takes the place of the space that otherwise ends the third line.
    struct Case {
        double invested, committed, margin;
        const char* resultLine;
        const char* lastLine;
    } cases[] = {
        {0, 0, 0, "Resultaat: 1234,50\n", "Gerealiseerd: 10,00;Ongerealiseerd: 20,00; \n"},
        {0, 200, 0, "Resultaat: 1234,50 (*; 617,25%)\n", "Gerealiseerd: 10,00 (*; 5,00%);"},
        {100, 0, 0, "Resultaat: 1234,50 (1234,50%; *)\n", "Ongerealiseerd: 20,00 (20,00%; *); \n"},
        {100, 200, 7.5, "Resultaat: 1234,50 (1234,50%; 617,25%)\n", "(20,00%; 10,00%);Margin: 7,50\n"},
    };
    for (const Case& c : cases) {
        ZPfCurrentTotals totals;
        totals.invested = c.invested;
        totals.maxCommitted = c.committed;
        totals.margin = c.margin;
        totals.result = 1234.5;
        totals.realised = 10;
        totals.unrealised = 20;
        totals.returnRisk = 1500;
        // The body has bare \n line ends here, where the exported files above have \r\n.
        const std::string body = PfSummaryFileBody(totals, Format(';', ',', "txt"), Dutch);
        EXPECT_NE(body.find(c.resultLine), std::string::npos) << body;
        EXPECT_NE(body.find(c.lastLine), std::string::npos) << body;
        EXPECT_TRUE(body.ends_with("\nPerformance: 0,Rend/Risc: 1,500,Gelijkmatigheid:0")) << body;
    }
}

TEST_F(PfExport, NamesOfAnUnsavedPortfolioWithoutExtension)
{
    EXPECT_EQ(PfExportName("", "pf"), "pf");
    // The dot in the folder name must not be taken for the start of the extension: only the last
    // part of the path counts.
    EXPECT_EQ(PfExportName("/home/u/Depot.v2/groei.pfd", "pf"), "groei");
    EXPECT_EQ(PfExportName("/home/u/groei", "pf"), "groei");
    const ZPfExportContent empty;
    // A folder with or without its closing slash must give the same paths, with one slash between
    // folder and name.
    for (const std::string folder : {"/out", "/out/"}) {
        const auto files = PfExportTextFiles(folder, PfExportName("", "pf"), D, empty, Format(';', ',', ""), Dutch);
        // An empty extension still leaves the dot after the name.
        EXPECT_EQ(files[0].path, "/out/cpf.");
        EXPECT_EQ(files[1].path, "/out/spf.");
        EXPECT_EQ(files[2].path, "/out/hpf.");
        EXPECT_EQ(PfExportBitmapPath(folder, "pf"), "/out/pf.bmp");
    }
}

TEST_F(PfExport, AFileThatCannotBeWrittenIsNamedAndTheOthersAreWritten)
{
    const auto folder = quorin::testing::makeTempDir("pfexportfail");
    // A directory that already has the file's name makes opening it for writing fail, whatever
    // rights the test runs with.
    std::filesystem::create_directory(folder / "sdemo.txt");
    const auto files = PfExportTextFiles(folder.string(), "demo", D, Content(), Format(';', ',', "txt"), Dutch);
    const std::vector<std::string> problems = WritePfExportFiles(files);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("sdemo.txt"), std::string::npos) << problems[0];
    // The summary is the second of the three, so these two checks cover a file written before the
    // failure and one written after it.
    EXPECT_EQ(ReadFile(folder / "cdemo.txt"), files[0].bytes);
    EXPECT_EQ(ReadFile(folder / "hdemo.txt"), files[2].bytes);
}

} // namespace

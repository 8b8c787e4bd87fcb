// Download scripts and their output files, run through the real internet
// component on pages loaded from disk.
#include "com_ptr.h"
#include "com_runtime.h"
#include "netserv_interfaces.h"
#include "quoteserv_test_support.h"
#include "script_interpreter.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quoteserv;
using namespace quoteserv_test;
using quorin::testing::makeTempDir;
namespace fs = std::filesystem;

namespace {

// Plays the dialog for the interpreter: it keeps each message in order and answers the clock from
// a plain field, so a test decides what time the script believes it is. Messages are not cleared
// between runs, so a test that runs two scripts sees those of both.
class RecordingHost : public ZScriptHost {
public:
    void AddMessage(const std::string& text) override { messages.push_back(text); }
    QObject* NotifyWindow() override { return nullptr; }
    std::time_t Now() override { return now; }

    std::vector<std::string> messages;
    std::time_t now = 0;
};

// Three tables: a date, option rows, and a one-cell table.
constexpr char kPage[] = R"(<html><body>
<table><tr><td>x</td></tr></table>
<table><tr><td>Koersdatum</td><td>09-Apr-2010</td></tr></table>
<table>
<tr><td>serie</td><td>jaar</td><td>strike</td><td>prijs</td></tr>
<tr><td>Mei</td><td>10</td><td>AEX 300</td><td>12.50</td></tr>
<tr><td>MEI</td><td>10</td><td>AEX 310</td><td>9.00</td></tr>
<tr><td>Jun</td><td>10</td><td>AEX 320</td><td>0.00</td></tr>
<tr><td>Jun</td><td>10</td><td>AEX 330</td><td>0.01</td></tr>
<tr><td>Jun</td><td>10</td></tr>
</table></body></html>)";

// Gives each test its own folder, component and host, because gtest builds a new fixture object
// for each test. Run leaves the quote date of the last script in m_quoteDate for the test to read.
class Scripts : public ::testing::Test {
protected:
    // Registering once per suite is enough for the CoCreateInstance of each SetUp to find the
    // class.
    static void SetUpTestSuite()
    {
        std::string error;
        ASSERT_EQ(RegisterServerLibrary(NETSERV_LIBRARY, &error), S_OK) << error;
    }

    void SetUp() override
    {
        // Comes before the tests use LocalTime, whose results depend on the time zone.
        FixTimeZone();
        IControl* control = nullptr;
        ASSERT_EQ(CoCreateInstance(CLSID_ComDownload, nullptr, CLSCTX_INPROC_SERVER, IID_IControl,
                                   reinterpret_cast<void**>(&control)),
                  S_OK);
        // CoCreateInstance returns a reference the caller owns, so it is adopted here and needs no
        // Release of its own.
        m_control = ZComPtr<IControl>::Adopt(control);
        // The script commands expect an output folder that ends in '/'.
        m_out = m_dir.string() + "/";
        WriteFile(m_dir / "page.htm", kPage);
        WriteFile(m_dir / "value.txt", "  1234.5\n");
    }

    // Runs the lines as one script and returns the host's messages.
    std::vector<std::string> Run(const std::string& lines)
    {
        // The same file is overwritten by each run and the interpreter is new, so only the host
        // and the files in the folder carry over from one run to the next.
        const std::string script = WriteFile(m_dir / "test.qs", lines);
        ZScriptInterpreter interpreter(m_control.get(), m_host);
        interpreter.RunFile(script, m_out);
        m_quoteDate = interpreter.QuoteDate();
        return m_host.messages;
    }

    fs::path m_dir = makeTempDir("scripts");
    std::string m_out;
    ZComPtr<IControl> m_control;
    RecordingHost m_host;
    ZQuoteDate m_quoteDate;
};

} // namespace

// A table of -1 marks a reference that was refused, as when T or C is absent or the t is small. A
// C without digits reads as column 0, and blanks after the T or text after the reference do no
// harm.
TEST(ScriptParsing, CellReferences)
{
    struct Case {
        const char* text;
        int table, row, column;
    } cases[] = {
        {"T3R12C0", 3, 12, 0}, {"T3R12C", 3, 12, 0}, {"R1C1", -1, -1, -1},
        {"T1R1", -1, -1, -1},  {"t1R1C1", -1, -1, -1}, {"T 2R0C1 F\"x", 2, 0, 1},
    };
    for (const Case& c : cases) {
        const ZCellRef ref = ParseCellRef(c.text);
        EXPECT_EQ(ref.table, c.table) << c.text;
        // Row and column have an expected value only when the reference was accepted.
        if (c.table >= 0) {
            EXPECT_EQ(ref.row, c.row) << c.text;
            EXPECT_EQ(ref.column, c.column) << c.text;
        }
    }
}

// The accepted formats have the month as MMM, and its case counts: Mei is May, mei is no month.
// Two-digit years land in the right century (96 gives 1996, 10 gives 2010), while a day that does
// not exist, such as 31 February, or an absent year gives no date.
TEST(ScriptParsing, Dates)
{
    FixTimeZone();
    const std::time_t now = LocalTime(2020, 1, 1, 14, 30);
    struct Case {
        const char* text;
        const char* format;
        int year, month, day; // 0: no date
    } cases[] = {
        {"09-Apr-2010", "dd-MMM-yyyy", 2010, 4, 9}, {"09-Mei-10", "dd-MMM-yy", 2010, 5, 9},
        {"9-Oct-96", "d-MMM-yy", 1996, 10, 9},      {"09-mei-10", "dd-MMM-yy", 0, 0, 0},
        {"09-04-2010", "dd-MM-yyyy", 0, 0, 0},      {"31-Feb-2010", "dd-MMM-yyyy", 0, 0, 0},
        {"09-Apr", "dd-MMM-yyyy", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto date = ParseDate(c.text, c.format, now);
        if (c.year == 0) {
            EXPECT_FALSE(date) << c.text;
            continue;
        }
        ASSERT_TRUE(date) << c.text;
        EXPECT_EQ(date->year, c.year) << c.text;
        EXPECT_EQ(date->month, c.month) << c.text;
        EXPECT_EQ(date->day, c.day) << c.text;
        EXPECT_EQ(date->hour, 14) << "the time of day of now";
    }
}

// The expiry is written as month and two-digit year (3 and 2010 give MAR10), but the quote date
// goes month first, so 9 April 2010 becomes 04/09/10.
TEST(ScriptParsing, OptionLine)
{
    ZOption option(ZQuoteDate{2010, 4, 9});
    option.underlying = "AEX";
    option.call = true;
    option.expiryYear = 2010;
    option.expiryMonth = 3;
    option.strike = 300;
    option.price = 12.5;
    EXPECT_EQ(option.ToLine(), "AEX MAR10 C 300.00,AEX MAR10 C 300.00,04/09/10,0.00,0.00,0.00,12.50,1,1");
}

// The day turns at 08:00 UTC. Monday 12 April at 07:59 still counts as the day before, a Sunday,
// which moves on to Friday the 9th; Tuesday at 08:00 is already the 13th.
TEST_F(Scripts, DirectValueDatesTheTradingDayInUtc)
{
    m_host.now = UtcTime(2010, 4, 12, 7, 59); // Monday
    EXPECT_TRUE(Run("Open\nLoad value.txt\nDirectValue koers|AEX\n").empty());
    m_host.now = UtcTime(2010, 4, 13, 8, 0); // Tuesday
    EXPECT_TRUE(Run("Open\nLoad value.txt\nDirectValue koers|AMX\n").empty());
    EXPECT_EQ(ReadFile(m_dir / "koers.csv"), "20100409,AEX,1234.50\n20100413,AMX,1234.50\n");

    EXPECT_TRUE(Run("Open\nLoad value.txt\nDirectValue koers|AEX|w\n").empty());
    EXPECT_EQ(ReadFile(m_dir / "koers.csv"), "20100413,AEX,1234.50\n") << "the w form holds only the new line";
}

TEST_F(Scripts, DirectValueWithoutAValueWritesNothingAndNamesTheLine)
{
    m_host.now = UtcTime(2010, 4, 13, 12);
    const std::string prices = "20100412,AEX,1230.00\r\n";
    WriteFile(m_dir / "koers.csv", prices);
    const auto messages = Run("Open\nLoad page.htm\n# a comment\nDirectValue koers|AEX\nDirectValue nobar\n");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("test.qs, regel 4"), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("regel 5"), std::string::npos) << messages[1];
    EXPECT_EQ(ReadFile(m_dir / "koers.csv"), prices) << "the price file stays as it was";
}

// Tables, rows and columns count from 0, so T=2 is the option table and R=1 skips its heading. M,
// Y and S give column, start and, where present, length: S=2,4 reads "300" out of "AEX 300". The
// last row has too few cells and is passed over without a message.
TEST_F(Scripts, OptionsFromAPageTable)
{
    m_host.now = LocalTime(2010, 4, 14, 12);
    const auto messages = Run("Open\nLoad page.htm\nExtractTables\nSetDate T1R0C1 F\"dd-MMM-yyyy\"\n"
                              "Options N=AEX T=2 R=1 C=C M=0,0,3 Y=1,0,2 S=2,4 V=3\n");
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(m_quoteDate.day, 9);
    EXPECT_EQ(ReadFile(m_dir / "100409o.csv"),
              "AEX MAY10 C 300.00,AEX MAY10 C 300.00,04/09/10,0.00,0.00,0.00,12.50,1,1\n"
              "AEX JUN10 C 330.00,AEX JUN10 C 330.00,04/09/10,0.00,0.00,0.00,0.01,1,1\n")
        << "MEI in capitals and a price of 0.00 are skipped";

    // RemoveFile stands after SetDate because the file to remove is named after the quote date.
    // The small p of C=p comes out as P.
    Run("Open\nLoad page.htm\nExtractTables\nSetDate T1R0C1 F\"dd-MMM-yyyy\"\nRemoveFile\n"
        "Options N=AEX T=2 R=1 C=p M=0,0,3 Y=1,0,2 S=2,4 V=3\n");
    const std::string puts = ReadFile(m_dir / "100409o.csv");
    EXPECT_EQ(puts.substr(0, 19), "AEX MAY10 P 300.00,");
    EXPECT_EQ(std::count(puts.begin(), puts.end(), '\n'), 2) << "RemoveFile first: only the new lines";
}

// The name is that of 1 January 1970, the date a default ZQuoteDate holds.
TEST_F(Scripts, WithoutADateTheOptionFileIsOfTheFirstDay)
{
    Run("Open\nLoad page.htm\nExtractTables\nOptions N=AEX T=2 R=1 C=C M=0,0,3 Y=1,0,2 S=2,4 V=3\n");
    EXPECT_TRUE(fs::exists(m_dir / "700101o.csv"));
}

// Five faulty SetDate and Options lines and an incomplete Options line give one message each, and
// the last Message line gives the seventh. The four lines between them add nothing, so command
// names must match in case, start the line and end where the word ends. The percent sign shows
// that the text is not used as a format.
TEST_F(Scripts, BadLinesGiveOneMessageEachAndTheRestRuns)
{
    m_host.now = LocalTime(2010, 4, 14, 12);
    const auto messages = Run("Open\nLoad page.htm\nExtractTables\n"
                              "SetDate T1R0C1 dd-MMM-yyyy\n"
                              "SetDate R1C1 F\"dd-MMM-yyyy\"\n"
                              "SetDate T1R0C7 F\"dd-MMM-yyyy\"\n"
                              "SetDate T1R0C0 F\"dd-MMM-yyyy\"\n"
                              "Options N=AEX T=9 R=1 C=C M=0,0,3 Y=1,0,2 S=2,4 V=3\n"
                              "Options N=AEX T=2\n"
                              "connect http://x/\nConnect\n Message indented\n"
                              "Messages are not a command\nMessage 100% done\r\r\n");
    // Asserted, not expected, because the lines below index the list.
    ASSERT_EQ(messages.size(), 7u);
    EXPECT_NE(messages[0].find("Format incorrectly specified"), std::string::npos);
    EXPECT_NE(messages[1].find("TRC not correct"), std::string::npos);
    EXPECT_NE(messages[2].find("kolom 7"), std::string::npos) << messages[2];
    EXPECT_NE(messages[3].find("Koersdatum"), std::string::npos) << messages[3];
    EXPECT_NE(messages[4].find("tabel 9"), std::string::npos) << messages[4];
    EXPECT_NE(messages[5].find("Options"), std::string::npos) << messages[5];
    EXPECT_EQ(messages[6], "100% done") << "shown as written, without its CR characters";
}

// Sunday the 11th and Saturday the 10th both become Friday the 9th. Wednesday the 14th stays at
// 12:30 but becomes the 13th at 05:30: the hour comes from the host's clock, the day from the
// page. The format is accepted without its closing quote.
TEST_F(Scripts, SetDateMovesWeekendsAndEarlyMorningsBack)
{
    WriteFile(m_dir / "dates.htm", "<table><tr><td>11-Apr-2010</td><td>10-Apr-2010</td><td>14-Apr-2010</td></tr></table>");
    struct Case {
        int column;
        int hour;
        int day;
    } cases[] = {{0, 12, 9}, {1, 12, 9}, {2, 12, 14}, {2, 5, 13}};
    for (const Case& c : cases) {
        m_host.now = LocalTime(2010, 4, 20, c.hour, 30);
        Run("Open\nLoad dates.htm\nExtractTables\nSetDate T0R0C" + std::to_string(c.column) +
            " F\"dd-MMM-yyyy\n");
        EXPECT_EQ(m_quoteDate.day, c.day) << c.column << " at " << c.hour;
    }
}

// Failure shows in two ways, a false result and one message with the file's name.
TEST_F(Scripts, AScriptThatCannotBeOpenedIsNamed)
{
    ZScriptInterpreter interpreter(m_control.get(), m_host);
    EXPECT_FALSE(interpreter.RunFile((m_dir / "absent.qs").string(), m_out));
    ASSERT_EQ(m_host.messages.size(), 1u);
    EXPECT_NE(m_host.messages[0].find("absent.qs"), std::string::npos);
}

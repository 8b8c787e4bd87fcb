/*
 * Feeds price lines, table cells, file names and format strings to ZDataInput and checks the codes
 * and values that come back. The fixture holds a document with one importable stock and one that
 * is switched off, and its Parse helper gathers the output arguments of ParseLine in a Record.
 * Date reading is also held against a slow search that writes out day after day. Both searches
 * start from, and move, the date in ZDataInput::LastDate(), which outlives a parser, so tests set
 * it before they compare.
 */
#include "data_input.h"

#include "import_test_support.h"

using namespace import_testing;

namespace {

class DataInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        pricedata_testing::InitTestCalendar();
        // The last date is static and would carry over from an earlier test, where FindDate tries
        // it before anything else.
        ZDataInput::LastDate() = ZDate();
        abc = AddTestStock(doc, {"ABC", {"ABC"}, {"ABC nv"}});
        AddTestStock(doc, {"Off", {"OFF"}, {}, false});
    }

    struct Record {
        int code = -1;
        ZStock* stock = nullptr;
        int optionType = -1;
        std::unique_ptr<ZOptionSeries> option;
        ZDate date;
        int price = 0;
        int volume = 0;
    };

    // The stock goes in as well as out: a line that does not name its stock is booked on the one
    // passed as current.
    Record Parse(ZDataInput& parser, const std::string& line, ZStock* current = nullptr)
    {
        Record r;
        r.stock = current;
        r.code = parser.ParseLine(line, doc.stocks.get(), &r.stock, &r.optionType, &r.option, &r.date, &r.price,
                                  &r.volume);
        return r;
    }

    TestDocHost host;
    CQuorinDoc doc;
    ZStock* abc = nullptr;
};

// Separator 0x3B is ';', the stock stands in column 1, the date in column 2 and the price in
// column 5.
const char* const kSemicolonFormat = "#Wizard#0x3B1L2N#dd-mm-jjjj#5N";

// The date search as the original program made it: the last record's date and
// the three days after it as written, then every day from today back to
// 1 March 1996 written until one reads as the text in capitals.
ZDate SearchEveryDay(const ZDataInput& parser, const std::string& text)
{
    // A reference, so each miss below moves the shared date itself on. FindDate does the same, and
    // the comparison of the two depends on it.
    ZDate& last = ZDataInput::LastDate();
    if (!last.IsNull())
        for (int i = 0; i < 4; ++i) {
            if (parser.FormatDate(last, 0) == text)
                return last;
            last.AddDay();
        }
    std::string upper = text;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ZDate day = ZCalendar::Today();
    // Today is tried before the first step back; a result of PrevDay other than 0 ends the search.
    do {
        if (parser.FormatDate(day, 0) == upper)
            return day;
    } while (day.PrevDay() == 0);
    return {};
}

}  // namespace

// Prices come out in cents, and the last of two different marks is the decimal one: "1.250,00" and
// "1,250.00" both give 125000. The price 99999999999 does not fit in an int as cents and has its
// own code, apart from zero, negative and unreadable prices.
TEST_F(DataInput, StockLinesGiveTheirCodes)
{
    struct Case {
        const char* line;
        int code;
        int price;
    } cases[] = {
        {"ABC;05-03-2004;x;y;12,50", kRecord, 1250},
        {"ABC;05-03-2004;x;y;12.50", kRecord, 1250},
        {"ABC;05-03-2004;x;y;1.250,00", kRecord, 125000},
        {"ABC;05-03-2004;x;y;1,250.00\r\n", kRecord, 125000},
        {"ABC nv;05-03-2004;x;y;3", kRecord, 300},
        {"\"ABC\";\"05-03-2004\";\"x;y\";y;12,50", kRecord, 1250},  // the quoted field keeps its ';'
        {"ABC;05-03-2004;x;y;0", kZeroPrice, 0},
        {"ABC;05-03-2004;x;y;-3", kZeroPrice, 0},
        {"ABC;05-03-2004;x;y;abc", kZeroPrice, 0},
        {"ABC;05-03-2004;x;y;99999999999", kBadPrice, 0},
        {"ABC;05-03-1995;x;y;1", kNoDate, 0},
        {"ABC;gisteren;x;y;1", kNoDate, 0},
        {"ABC", kNoDate, 0},  // too few fields for the date
        {"abc;05-03-2004;x;y;1", kNoStock, 0},
        {"OFF;05-03-2004;x;y;1", kNoStock, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ZDataInput parser(&doc, "/data/koers.csv", kSemicolonFormat, 0);
        const Record r = Parse(parser, c.line);
        EXPECT_EQ(r.code, c.code);
        if (c.code == kRecord) {
            EXPECT_EQ(r.stock, abc);
            EXPECT_EQ(r.date, MakeDate(2004, 3, 5));
            EXPECT_EQ(r.price, c.price);
            EXPECT_EQ(r.option, nullptr);
        }
    }
}

// The test calendar's today is 17 December 2026, so "20261218" finds nothing. Month names are the
// Dutch ones: "MRT" and "OKT" are read, "MAR" and "OCT" are not. For "950305" neither century
// helps, as 1995 lies before the first import day and 2095 after today.
TEST_F(DataInput, DatesAreReadByTheirPattern)
{
    struct Case {
        const char* pattern;
        const char* text;
        ZDate date;
    } cases[] = {
        {"d-m-jjjj", "5-3-2004", MakeDate(2004, 3, 5)},
        {"d-m-jjjj", "15-12-2004", MakeDate(2004, 12, 15)},
        {"dd-mm-jjjj", "5-3-2004", ZDate()},
        {"dd-mm-jjjj", "05-03-2004", MakeDate(2004, 3, 5)},
        {"dd-MMM-jjjj", "05-MRT-2004", MakeDate(2004, 3, 5)},
        {"dd-MMM-jjjj", "05-Mrt-2004", MakeDate(2004, 3, 5)},
        {"dd-MMM-jjjj", "05-MAR-2004", ZDate()},
        {"dd-MMM-jjjj", "05-MAY-2004", ZDate()},
        {"dd-MMM-jjjj", "05-OKT-2004", MakeDate(2004, 10, 5)},
        {"dd-MMM-jjjj", "05-OCT-2004", ZDate()},
        {"jjmmdd", "960305", MakeDate(1996, 3, 5)},
        {"jjmmdd", "040305", MakeDate(2004, 3, 5)},
        {"jjmmdd", "950305", ZDate()},
        {"jjjjmmdd", "20261217", MakeDate(2026, 12, 17)},
        {"jjjjmmdd", "20261218", ZDate()},  // after today
        {"dd/mm/jj", "31/02/04", ZDate()},
        {"dd-mm", "05-03", MakeDate(2026, 3, 5)},  // no year: the latest such day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.text);
        ZDataInput parser(&doc, "k.txt", std::string("#W#;1L2N#") + c.pattern + "#3N", 0);
        // Without a last date both searches go straight to the days back from today, so the
        // expected date does not depend on the case before.
        ZDataInput::LastDate() = ZDate();
        EXPECT_EQ(parser.FindDate(c.text), c.date);
        ZDataInput::LastDate() = ZDate();
        EXPECT_EQ(SearchEveryDay(parser, c.text), c.date) << "the search of every day agrees";
    }
}

// Every pattern, with or without year, month or day, finds what writing every
// day finds, and moves the last record's date on as that search does.
TEST_F(DataInput, DateSearchFindsWhatWritingEveryDayFinds)
{
    // The days lie around the borders: today and the day after it, a leap day, the first import
    // day of 1 March 1996 and the day before that.
    const ZDate days[] = {MakeDate(2026, 12, 17), MakeDate(2026, 12, 18), MakeDate(2026, 1, 5),
                          MakeDate(2025, 12, 31), MakeDate(2024, 2, 29), MakeDate(2023, 11, 3),
                          MakeDate(2004, 3, 5),   MakeDate(1999, 10, 12), MakeDate(1996, 3, 1),
                          MakeDate(1996, 2, 29),  MakeDate(2027, 1, 1)};
    // Some patterns allow more than one reading. Under "dm" the text "112" is 11 February or 1
    // December; without a last date the later one, 1 December 2026, must win.
    const char* const patterns[] = {"dd-mm", "d-m", "d/m", "dm", "ddmm", "mm-jj", "m/jjjj", "MMM jj", "dd MMM",
                                    "jjjj", "jj", "mm", "d", "", "uur dd-mm", "dd-mm-jjjj", "dmjjjj", "d-m-jj"};
    const char* const texts[] = {"", "1", "112", "0503", "29-02", "30-02", "31-12", "18-12", "17-12", "5-3",
                                 "05-03", "12-96", "02-96", "2/1996", "MRT 04", "mrt 04", "05 OKT", "2117", "x",
                                 "UUR 05-03", "1122026", "05-13"};
    // The steps from 16 December 2026 run past today, so "18-12" is found there although the
    // search back from today would not reach that day in 2026. Those from 27 February 2024 cross
    // the leap day.
    const ZDate lasts[] = {ZDate(), MakeDate(2026, 12, 16), MakeDate(2004, 3, 3), MakeDate(2024, 2, 27)};
    for (const char* pattern : patterns) {
        ZDataInput parser(&doc, "k.txt", std::string("#W#;1L2N#") + pattern + "#3N", 0);
        std::vector<std::string> cases(std::begin(texts), std::end(texts));
        // Each day written in the pattern itself adds texts that do fit it, next to the fixed ones
        // that often do not.
        for (const ZDate& day : days)
            cases.push_back(parser.FormatDate(day, 0));
        for (const std::string& text : cases)
            for (const ZDate& last : lasts) {
                SCOPED_TRACE(std::string(pattern) + " \"" + text + "\" after " + last.Format());
                ZDataInput::LastDate() = last;
                const ZDate found = parser.FindDate(text);
                // This must be a copy, since the shared date is put back on the next line to give
                // the second search the same start.
                const ZDate movedTo = ZDataInput::LastDate();
                ZDataInput::LastDate() = last;
                EXPECT_EQ(found, SearchEveryDay(parser, text));
                EXPECT_EQ(movedTo, ZDataInput::LastDate());
            }
    }
}

// There is no stock column here: stock, type, expiry and strike all come out of field 1 by the
// pattern. The failing lines each spoil one element and expect the code for that element; in the
// last one the text stops where the strike should begin.
TEST_F(DataInput, OptionLineGivesItsSeries)
{
    const char* format = "#Wizard#0x3B0K2N#dd-mm-jjjj#3J2#(1)f tMMjj s#4";
    ZDataInput parser(&doc, "opties.csv", format, 0);
    Record r = Parse(parser, "ABC C MRT04 30,00;05-03-2004;1,25;100");
    ASSERT_EQ(r.code, kRecord);
    EXPECT_EQ(r.stock, abc);
    EXPECT_EQ(r.date, MakeDate(2004, 3, 5));
    EXPECT_EQ(r.price, 125);
    EXPECT_EQ(r.optionType, 1);
    ASSERT_NE(r.option, nullptr);
    EXPECT_EQ(r.option->expiry, MakeDate(2004, 3, 1));
    EXPECT_EQ(r.option->strike, 3000);
    EXPECT_EQ(r.volume, 100);

    EXPECT_EQ(Parse(parser, "ABC X MRT04 30,00;05-03-2004;1,25;100").code, kNoOptionType);
    r = Parse(parser, "ABC p APR04 32,50;05-03-2004;2,00;0");
    ASSERT_EQ(r.code, kRecord);
    EXPECT_EQ(r.optionType, 0);
    EXPECT_EQ(r.option->strike, 3250);
    EXPECT_EQ(Parse(parser, "ABC C XYZ04 30,00;05-03-2004;1,25;100").code, kNoExpiry);
    EXPECT_EQ(Parse(parser, "ABC C MRT04 ;05-03-2004;1,25;100").code, kNoStrike);
}

// A line with a name gives the stock's own price from column 5, and the option lines below it
// belong to that stock. The date comes from the file name, as the format has no date column.
TEST_F(DataInput, UnderlyingLinesCarryTheirStock)
{
    AddTestStock(doc, {"XYZ", {"XYZ"}, {}});
    // Name in column 1 (stock line only), option text in column 2, price 3, volume 4, underlying 5.
    const char* format = "#W#0x3B1L0N##3J2#(2)t MMjj s#4#5";
    ZDataInput parser(&doc, "20040305.csv", format, 0);
    ZStock* current = nullptr;
    auto parse = [&](const char* line) {
        Record r = Parse(parser, line, current);
        // Kept after failed lines too: the unknown name has to clear the stock, or the option line
        // after it would be booked on ABC.
        current = r.stock;
        return r;
    };
    Record r = parse("ABC;;;;20,00");
    EXPECT_EQ(r.code, kRecord);
    EXPECT_EQ(r.option, nullptr);
    EXPECT_EQ(r.price, 2000);
    EXPECT_EQ(r.date, MakeDate(2004, 3, 5));
    r = parse(";C MRT04 20,00;1,50;10;0");
    EXPECT_EQ(r.code, kRecord);
    EXPECT_EQ(r.stock, abc);
    ASSERT_NE(r.option, nullptr);
    EXPECT_EQ(r.option->strike, 2000);
    EXPECT_NE(parse("Onbekend;;;;30,00").code, kRecord);
    EXPECT_EQ(parse(";C MRT04 20,00;1,50;10;0").code, kNoStock) << "not booked on the stock before";
}

// Date column 0 leaves the date to the file name, as eight digits or as six, where 96 gives 1996
// and 04 gives 2004. A name without digits falls back on the working date.
TEST_F(DataInput, FileNameGivesDateAndStock)
{
    struct Case {
        const char* file;
        ZDate date;
    } cases[] = {
        {"/koersen/20040305.txt", MakeDate(2004, 3, 5)},
        {"/koersen/040305.txt", MakeDate(2004, 3, 5)},
        {"/koersen/960305.txt", MakeDate(1996, 3, 5)},
        {"/koersen/koersen.txt", MakeDate(2004, 3, 5)},  // the working date
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ZDataInput parser(&doc, c.file, "#W#;1L0N##2N", 0);
        const Record r = Parse(parser, "ABC;7");
        EXPECT_EQ(r.code, kRecord);
        EXPECT_EQ(r.date, c.date);
    }
    // The stock is found in the file name without regard to case: "abc NV" matches the import name
    // "ABC nv", while a stock column needs the exact text.
    ZDataInput named(&doc, "/koersen/abc NV.csv", "#W#;0L0N##1N", 0);
    EXPECT_EQ(named.FileStock(), abc);
}

// The callback supplies the stock when neither column nor file name does. It may be asked once for
// two lines; a parser without a callback answers kNoStockInfo.
TEST_F(DataInput, WithoutStockColumnTheAnswerHoldsForTheFile)
{
    int asked = 0;
    ZDataInput parser(&doc, "/koersen/dagkoers.csv", "#W#;0L1N#dd-mm-jjjj#2N", 0, [&](const std::string&) {
        ++asked;
        return abc;
    });
    ZStock* current = nullptr;
    for (const char* line : {"05-03-2004;10", "08-03-2004;11"}) {
        Record r = Parse(parser, line, current);
        EXPECT_EQ(r.code, kRecord);
        current = r.stock;
    }
    EXPECT_EQ(asked, 1);
    ZDataInput declined(&doc, "/koersen/dagkoers.csv", "#W#;0L1N#dd-mm-jjjj#2N", 0);
    EXPECT_EQ(Parse(declined, "05-03-2004;10").code, kNoStockInfo);
}

// The cells arrive already split, and the date passed in must survive the call. The price comes
// from 'v' in the second group, and the leading 2 is the strike unit that turns "30" into 3000.
TEST_F(DataInput, HtmlRowsReadTheirPriceByThePattern)
{
    ZDataInput parser(&doc, "damrak.htm", "2#(1)f tMMjj s(2)v#3", 1);
    Record r;
    r.date = MakeDate(2004, 3, 5);  // from the page, not the row
    r.code = parser.ParseCells({"ABC C MRT04 30", "1,25", "100"}, doc.stocks.get(), &r.stock, &r.optionType,
                               &r.option, &r.date, &r.price, &r.volume);
    ASSERT_EQ(r.code, kRecord);
    EXPECT_EQ(r.stock, abc);
    EXPECT_EQ(r.date, MakeDate(2004, 3, 5));
    EXPECT_EQ(r.price, 125);
    ASSERT_NE(r.option, nullptr);
    EXPECT_EQ(r.option->strike, 3000);
    EXPECT_EQ(r.volume, 100);
}

TEST_F(DataInput, FieldsAndFormats)
{
    // With separator 0 a run of blanks counts as one: the leading blanks leave one empty field and
    // the trailing ones none.
    ZDataInput spaces(&doc, "k.txt", "#W#0x001L2N#dd-mm-jjjj#3N", 0);
    spaces.SplitFields("  AAA  12,5  ");
    EXPECT_EQ(spaces.Fields(), (std::vector<std::string>{"", "AAA", "12,5"}));
    EXPECT_EQ(spaces.Separator(), 0);

    // Tabs do keep an empty field between two of them, but a tab at the end of the line adds none.
    ZDataInput tabs(&doc, "k.txt", "#Wizard#0x090L0J#dd-mm-jjjj#3N", 0);
    EXPECT_EQ(tabs.Separator(), '\t');
    EXPECT_TRUE(tabs.DateInHeader());
    EXPECT_EQ(tabs.PriceColumn(), 3);
    tabs.SplitFields("a\t\tb\t\r\n");
    EXPECT_EQ(tabs.Fields(), (std::vector<std::string>{"a", "", "b"}));

    // A format that breaks off keeps what it read; the rest is 0.
    ZDataInput broken(&doc, "k.txt", "#Wizard#;1K", 0);
    EXPECT_EQ(broken.StockColumn(), 1);
    EXPECT_TRUE(broken.ByAbbreviation());
    EXPECT_EQ(broken.DateColumn(), 0);
    EXPECT_EQ(broken.PriceColumn(), 0);
    EXPECT_EQ(broken.UnderlyingColumn(), -1);

    // Read as an HTML format, the string starts with the strike unit and the separator is '|'.
    ZDataInput html(&doc, "k.htm", "2#(1)tMMjj s#3#4", 1);
    EXPECT_EQ(html.Separator(), '|');
    EXPECT_EQ(html.StrikeUnit(), 2);
    EXPECT_EQ(html.OptionPattern(), "(1)tMMjj s");
    EXPECT_EQ(html.VolumeColumn(), 3);
    EXPECT_EQ(html.UnderlyingColumn(), 4);
}

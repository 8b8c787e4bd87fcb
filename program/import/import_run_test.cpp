/*
 * Runs whole imports on small documents and compares the stored prices and the messages, both as
 * text. The fixture gives a test its document, a working date of 5 March 2004 and a cleared last
 * date of the parser. Tests go through Run when they need only the outcome, and drive an ImportRun
 * themselves when they need its callbacks or single steps. A price reads as stock, date and cents;
 * a series has its type, expiry and strike before the date. A few helpers for texts, teletext
 * lines and the log are tested directly.
 */
#include "import_run.h"

#include "data_input.h"
#include "english_resources.h"
#include "import_ini.h"
#include "import_test_support.h"
#include "profile.h"
#include "teletext_page.h"
#include "test_support.h"

#include <algorithm>

using namespace import_testing;

namespace {

// Answers a price conflict with the code in answer and refuses every yes/no question. The names of
// conflicts, the questions and the alerts share one list, so its size tells how often the user was
// addressed. AskImport and AskStock leave no trace in it.
class ScriptedQuestions : public ImportQuestions {
public:
    int AskCurrent(const std::string& name, const ZDate&, double, double) override
    {
        asked.push_back(name);
        return answer;
    }
    bool AskImport() override { return true; }
    bool AskYesNo(const std::string& text) override
    {
        asked.push_back(text);
        return false;
    }
    void Alert(const std::string& text) override { asked.push_back(text); }
    ZStock* AskStock(const std::string&) override { return nullptr; }

    int answer = kAskOverwrite;
    std::vector<std::string> asked;
};

class ImportRunTest : public ::testing::Test {
protected:
    // The calendar is set up before NewDocument makes its first date. The settings are written
    // again for each test because some tests change them; a test that needs other values writes
    // them afterwards and before its run starts.
    void SetUp() override
    {
        pricedata_testing::InitTestCalendar();
        WriteProfileInt("Import", "StockOnly", 0);
        WriteProfileInt("Import", "Series", 3);
        NewDocument();
    }

    // A document of its own for every part of a test.
    void NewDocument()
    {
        // The last date is reached through the class and does not belong to the document, so a new
        // document alone would not clear it.
        ZDataInput::LastDate() = ZDate();
        host.workingDate = MakeDate(2004, 3, 5);
        document = std::make_unique<CQuorinDoc>();
        CQuorinDoc& doc = *document;
        // Points into the current document, so it has to be set again whenever that is replaced.
        polderbank = AddTestStock(doc, {"Polderbank", {"POLB"}, {}});
        AddTestStock(doc, {"Tulpen; Bollen & Zn", {"TULP"}, {}});
        AddTestStock(doc, {"Molenaar NV", {"MOL"}, {}});
        AddTestStock(doc, {"Dijkwerk", {"DIJK"}, {}});
        AddTestStock(doc, {"Caf\xC3\xA9 Noir", {"CAF\xC3\x89"}, {}});
        AddTestStock(doc, {"AEX-index", {"AEX"}, {}});
        AddTestStock(doc, {"AEX lang", {"AEXL"}, {}});
        // The false leaves this stock unmarked for import. That makes seven marked stocks out of
        // eight, a number RunMessages relies on.
        AddTestStock(doc, {"Slapend", {"SLAAP"}, {}, false});
    }

    // Returns the prices the document holds, so those of earlier runs on the same document are
    // among them. The messages replace those of the previous run.
    std::vector<std::string> Run(std::vector<WorkItem> items, ImportQuestions* questions = nullptr,
                                 std::vector<std::string> excluded = {}, bool history = false)
    {
        ImportRun run(document.get(), ini, questions);
        run.Start(std::move(items), excluded, history);
        run.RunToEnd();
        messages = run.Messages();
        return Prices(*document);
    }

    // Looks for a message that is equal as a whole; a matching part is not enough.
    bool Said(const std::string& text) const
    {
        return std::find(messages.begin(), messages.end(), text) != messages.end();
    }

    TestDocHost host;
    std::unique_ptr<CQuorinDoc> document;
    ImportIni ini{Fixture("import.ini")};
    ZStock* polderbank = nullptr;
    std::vector<std::string> messages;
};

using Lines = std::vector<std::string>;

}  // namespace

// Each case has its own document because the prices are compared as a complete list, where a
// leftover of the previous case would show. The amounts are in cents: 123400 stands for 1234.00.
TEST_F(ImportRunTest, FixturesImportExactlyTheirPrices)
{
    struct Case {
        const char* file;
        const char* type;
        Lines prices;
    } cases[] = {
        {"beursdata.csv", "Beursdata",
         {"Dijkwerk 20040305 305", "Polderbank 20040305 1250", "Tulpen; Bollen & Zn 20040305 123400"}},
        {"slot.tab", "Tabkoersen", {"Dijkwerk 20040305 310", "Polderbank 20040305 1255"}},
        {"dag.kol", "Kolommen", {"Caf\xC3\xA9 Noir 20040305 475", "Dijkwerk 20040305 315", "Polderbank 20040305 1260"}},
        {"polderbank.his", "Historie",
         {"Polderbank 20040301 1190", "Polderbank 20040302 1200", "Polderbank 20040303 1210",
          "Polderbank 20040304 1220", "Polderbank 20040305 1250"}},
        {"opties.opt", "Opties",
         {"Polderbank 20040305 1250", "Polderbank c200403 1200 20040305 85", "Polderbank c200403 1250 20040305 40",
          "Polderbank p200404 1000 20040305 5"}},
        {"lang.csv", "Beursdata", {"Dijkwerk 20040305 305", "Polderbank 20040305 1250"}},
        {"leeg.csv", "Beursdata", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        NewDocument();
        // The strike in the file is 12.51, as the completion test below shows. FindSeries misses
        // 1251 and then finds 1250 with offset -1, so the price 40 lands in this series and no
        // second one appears. The call at 12.00 and the put at 10.00 have no series yet and are
        // added.
        if (std::string(c.file) == "opties.opt") {
            // The series 12,50 that a strike one cent off updates.
            polderbank->calls = std::make_unique<ZList<ZOptionSeries>>();
            polderbank->calls->Add(new ZOptionSeries(MakeDate(2004, 3, 1), 1250));
        }
        EXPECT_EQ(Run({{Fixture(c.file), c.type}}), c.prices);
        // Holds for the history file too, as its prices run up to the 5th.
        EXPECT_EQ(host.workingDate, MakeDate(2004, 3, 5));
    }
    // Reads the messages of the last case only, so leeg.csv, which yields no prices, has to stay
    // last.
    EXPECT_TRUE(Said("Geen koersen gevonden voor Polderbank"));
}

// The runs follow each other on one document. The messages on missing prices concern the run and
// not the document: a stock that already has prices is still named when a run brings it nothing.
TEST_F(ImportRunTest, RunMessages)
{
    Run({{Fixture("beursdata.csv"), "Beursdata"}});
    EXPECT_TRUE(Said("Er zijn 3 koersen geïmporteerd"));
    EXPECT_TRUE(Said("Geen koersen gevonden voor Molenaar NV"));
    EXPECT_FALSE(Said("Geen koersen gevonden voor Slapend")) << "not marked for import";

    Run({{Fixture("polderbank.his"), "Historie"}});
    EXPECT_TRUE(Said("Regels zonder bruikbare datum zijn overgeslagen (een kopregel, of een datum voor 1 maart 1996)."));

    const Lines before = Prices(*document);
    Run({{Fixture("onbekend.txt"), kUnknownType}, {Fixture("koersen.htm"), "Paginas"}, {Fixture("x.csv"), "Geen"}});
    EXPECT_EQ(Prices(*document), before);
    // Seven is one message for each stock marked for import, as the empty run below confirms; the
    // three files add two between them.
    EXPECT_EQ(messages.size(), 2u + 7u) << "an HTML type without columns reads nothing";
    EXPECT_FALSE(Said("Kan " + Fixture("koersen.htm") + " niet openen."));
    EXPECT_TRUE(Said("Onbekende methode: "));

    Run({});
    EXPECT_EQ(messages.size(), 7u) << "an empty run finishes";
}

TEST_F(ImportRunTest, RunMessagesFollowTheLanguage)
{
    // Has to exist before the run, because the messages take their language while the run makes
    // them.
    const quorin::testing::EnglishResources english;
    ASSERT_TRUE(english.Loaded());
    Run({{Fixture("beursdata.csv"), "Beursdata"}});
    EXPECT_TRUE(Said("3 prices were imported"));
    EXPECT_TRUE(Said("No prices found for Molenaar NV"));
    Run({{Fixture("polderbank.his"), "Historie"}, {Fixture("x.csv"), "Geen"}});
    EXPECT_TRUE(Said("Lines without a usable date were skipped (a header line, or a date before 1 March 1996)."));
    EXPECT_TRUE(Said("Unknown method: "));
}

// A file of one stock without a stock column: the user names the stock.
TEST_F(ImportRunTest, AStockNamedForAFileIsOfferedForImport)
{
    // Names the same stock whatever the file, and lets the case decide whether that stock may be
    // marked for import.
    class NamingQuestions : public ScriptedQuestions {
    public:
        bool AskYesNo(const std::string& text) override
        {
            asked.push_back(text);
            return markIt;
        }
        ZStock* AskStock(const std::string&) override { return named; }
        bool markIt = false;
        ZStock* named = nullptr;
    };
    const TempFolder data;
    // The header has no date and the line of 1990 has one that is too early, so ImportLines notes
    // them in different fields and both messages must appear. The two lines of 2004 give 1050 and
    // 1060.
    const std::string file =
        data.Write("eigen.csv", "Date;Close\n1990-01-02;1.00\n2004-03-01;10.50\n2004-03-02;10.60\n");
    // The type says History=1 while Start below is given false. Without history, ImportLines would
    // ask about the header line, and the single question expected below would no longer be the
    // only one.
    ImportIni own(data.Write("import.ini", "[Eigen]\nRecognizeBy=Extension\nExtension=csv\nMethod=Spreadsheet\n"
                                           "History=1\nFormat=#Wizard#0x3B0L1N#jjjj-mm-dd#2N\nOrderDependent=0\n"));
    const std::string skippedHeader = "Een regel zonder datum is overgeslagen: Date;Close";
    struct Case {
        bool markIt;
        Lines prices;
        const char* told;
    } cases[] = {
        {true, {"Slapend 20040301 1050", "Slapend 20040302 1060"}, nullptr},
        {false, {}, "is niet ingevoerd: fonds Slapend is niet gemarkeerd voor automatisch invoeren"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markIt);
        NewDocument();
        NamingQuestions questions;
        questions.markIt = c.markIt;
        // Looked up after NewDocument, since the pointer is valid only for the document of this
        // case.
        questions.named = document->FindStock("Slapend");
        ImportRun run(document.get(), own, &questions);
        std::vector<std::string> added;
        // The callback hands over an index into StocksToImport, so the stock must be in that list
        // by the time it is called.
        run.onStockAdded = [&](std::size_t i) { added.push_back(run.StocksToImport()[i]); };
        run.Start({{file, "Eigen"}}, {}, false);
        run.RunToEnd();
        messages = run.Messages();

        EXPECT_EQ(Prices(*document), c.prices);
        ASSERT_EQ(questions.asked.size(), 1u);
        EXPECT_NE(questions.asked[0].find("Slapend moet gemarkeerd zijn voor automatisch invoeren"), std::string::npos);
        EXPECT_EQ(questions.named->autoImport != 0, c.markIt);
        EXPECT_EQ(added, c.markIt ? Lines{"Slapend"} : Lines{});
        // Expected in both cases: the lines are still parsed when the user refuses to mark the
        // stock, and the check against the stocks to import then drops their prices.
        EXPECT_TRUE(Said(skippedHeader)) << "the header line is a line without a date";
        EXPECT_TRUE(Said("Regels zonder bruikbare datum zijn overgeslagen (een kopregel, of een datum voor 1 maart 1996)."))
            << "the 1990 line";
        if (c.told) {
            EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                                    [&](const std::string& m) { return m.find(c.told) != std::string::npos; }));
        }
        EXPECT_FALSE(Said("Geen koersen gevonden voor Polderbank")) << "the file concerns only the stock named";
        EXPECT_FALSE(Said("Geen koersen gevonden voor Slapend")) << "it has prices, or the reason was told";
    }
}

// The first file can be read but is no financial page, and the second cannot be opened. Each has
// its own message, and the first does not keep the second from being tried.
TEST_F(ImportRunTest, TeletextMessagesFollowTheLanguage)
{
    const quorin::testing::EnglishResources english;
    ASSERT_TRUE(english.Loaded());
    Run({{Fixture("teletekst600.txt"), "Teletekst"}, {Fixture("absent.txt"), "Teletekst"}});
    EXPECT_TRUE(Said(Fixture("teletekst600.txt") + "\nis not a NOS Teletext financial page"));
    EXPECT_TRUE(Said("Cannot open " + Fixture("absent.txt") + "."));
}

// The Dutch texts are checked before the English object is made, since it switches the language
// for the rest of the test. A good record has an empty text.
TEST(DataResultText, FollowsTheLanguage)
{
    EXPECT_EQ(DataResultText(kNoDate), "Kan datum niet herkennen");
    EXPECT_EQ(DataResultText(kRecord), "");
    const quorin::testing::EnglishResources english;
    ASSERT_TRUE(english.Loaded());
    EXPECT_EQ(DataResultText(kNoDate), "Cannot recognise the date");
    EXPECT_EQ(DataResultText(kNoStrike), "Cannot tell the option's strike");
}

// The second run meets 305, 1250 and 123400 already stored. ImportStockLine then asks nothing and
// writes nothing but still raises importedCount, so the run reports three prices and does not call
// the stocks missing.
TEST_F(ImportRunTest, EqualPricesCountAsImported)
{
    Run({{Fixture("beursdata.csv"), "Beursdata"}});
    ScriptedQuestions questions;
    Run({{Fixture("beursdata.csv"), "Beursdata"}}, &questions);
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_TRUE(Said("Er zijn 3 koersen geïmporteerd"));
    EXPECT_FALSE(Said("Geen koersen gevonden voor Polderbank"));
}

// ImportOptionLine passes a series to the callback before it would add one, so the document keeps
// only its close. The callback gets the strike as parsed, hence 12.51 here where the fixture test
// stores under 12.50.
TEST_F(ImportRunTest, CompletionModeFillsTheCallerAndLeavesTheDocument)
{
    std::vector<std::string> filled;
    ImportRun run(document.get(), ini, nullptr);
    run.completion = [&filled](ZStock* stock, const ZOptionSeries& series, bool call, int cents) {
        filled.push_back(ImportRun::SeriesName(stock, series, call) + " " + std::to_string(cents));
    };
    // Accepts needs a close on the date of the line before it can judge a strike. The amount
    // equals the one in the file, so the stock line changes nothing either.
    polderbank->SetPriceAt(MakeDate(2004, 3, 5), 1250);
    WriteProfileInt("Import", "StockOnly", 0);
    run.Start({{Fixture("opties.opt"), "Opties"}}, {}, false);
    run.RunToEnd();
    EXPECT_EQ(filled, (Lines{"Polderbank cMRT12.00-2004 85", "Polderbank cMRT12.51-2004 40",
                             "Polderbank pAPR10.00-2004 5"}));
    EXPECT_EQ(Prices(*document), (Lines{"Polderbank 20040305 1250"}));
}

// The same file gives three prices without exclusions; leaving out two stocks by name leaves one.
TEST_F(ImportRunTest, ExcludedStocksGetNothing)
{
    EXPECT_EQ(Run({{Fixture("beursdata.csv"), "Beursdata"}}, nullptr, {"Polderbank", "Dijkwerk"}),
              (Lines{"Tulpen; Bollen & Zn 20040305 123400"}));
}

// The first run stores 305 and 1250 without a conflict. In the second, lang.csv repeats them and
// slot.tab brings 310 and 1255, which makes two conflicts. An answer for one conflict is therefore
// asked for twice and a lasting one once. Stop closes the file at the first conflict, so the other
// price is not reached and both old ones stay.
TEST_F(ImportRunTest, ConflictAnswers)
{
    struct Case {
        int answer;
        int questions;
        Lines prices;
    } cases[] = {
        {kAskOverwrite, 2, {"Dijkwerk 20040305 310", "Polderbank 20040305 1255"}},
        {kAskOverwriteAlways, 1, {"Dijkwerk 20040305 310", "Polderbank 20040305 1255"}},
        {kAskKeep, 2, {"Dijkwerk 20040305 305", "Polderbank 20040305 1250"}},
        {kAskKeepAlways, 1, {"Dijkwerk 20040305 305", "Polderbank 20040305 1250"}},
        {kAskStop, 1, {"Dijkwerk 20040305 305", "Polderbank 20040305 1250"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        NewDocument();
        ScriptedQuestions questions;
        questions.answer = c.answer;
        Run({{Fixture("lang.csv"), "Beursdata"}}, &questions);
        EXPECT_TRUE(questions.asked.empty()) << "new prices ask nothing";
        Run({{Fixture("lang.csv"), "Beursdata"}, {Fixture("slot.tab"), "Tabkoersen"}}, &questions);
        EXPECT_EQ(questions.asked.size(), std::size_t(c.questions)) << "an equal price asks nothing";
        EXPECT_EQ(Prices(*document), c.prices);
    }
}

// Covers the order-dependent part of ImportOptionLine: the puts stay with AEX-index, while the
// calls end up with its partner AEX lang.
TEST_F(ImportRunTest, CallsAfterPutsGoToThePartner)
{
    // With 0, Accepts takes the strikes before it looks for a close, which neither of the two
    // stocks has here.
    WriteProfileInt("Import", "Series", 0);
    EXPECT_EQ(Run({{Fixture("index.idx"), "Indexopties"}}),
              (Lines{"AEX lang c200403 34000 20040305 600", "AEX lang c200403 34500 20040305 410",
                     "AEX-index p200403 34000 20040305 200", "AEX-index p200403 34500 20040305 350"}));
}

// Replaces the 0 written by SetUp. ImportLines then drops option records before ImportOptionLine
// sees them, while the stock's own line is still stored.
TEST_F(ImportRunTest, StockOnlyDropsOptionLines)
{
    WriteProfileInt("Import", "StockOnly", 1);
    EXPECT_EQ(Run({{Fixture("opties.opt"), "Opties"}}), (Lines{"Polderbank 20040305 1250"}));
}

// With the newest file first, the file of the 4th is skipped and only the price of the 5th is
// stored. In date order both files count.
TEST_F(ImportRunTest, HistoryRunMovesTheWorkingDateAndSkipsEarlierFiles)
{
    const std::string day4 = Fixture("tree/2004/0403/0304/k20040304.csv");
    const std::string day5 = Fixture("tree/2004/0403/0305/k20040305.csv");
    EXPECT_EQ(Run({{day5, "Beursdata"}, {day4, "Beursdata"}}, nullptr, {}, true),
              (Lines{"Polderbank 20040305 1250"}));
    EXPECT_EQ(host.workingDate, MakeDate(2004, 3, 5));
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                            [](const std::string& m) { return m.find("overgeslagen") != std::string::npos; }));

    // The second order starts on a new document and a cleared last date, so that nothing of the
    // first run decides its outcome.
    NewDocument();
    EXPECT_EQ(Run({{day4, "Beursdata"}, {day5, "Beursdata"}}, nullptr, {}, true),
              (Lines{"Polderbank 20040304 1220", "Polderbank 20040305 1250"}));
}

// Stops between two steps, when the first file is open but its lines have not been read. Nothing
// may be stored, and Step must return false although a second file is waiting.
TEST_F(ImportRunTest, StopEndsTheRunAtOnce)
{
    ImportRun run(document.get(), ini, nullptr);
    run.Start({{Fixture("beursdata.csv"), "Beursdata"}, {Fixture("slot.tab"), "Tabkoersen"}}, {}, false);
    EXPECT_TRUE(run.Step());  // opens the first file
    run.Stop();
    EXPECT_FALSE(run.Step());
    EXPECT_TRUE(Prices(*document).empty());
}

// The existing text stays, and a message with a line break takes two lines. When the folder does
// not exist, the call returns false and the messages go to stderr, so that they do not vanish
// unnoticed.
TEST(ImportLog, AppendsAndSaysWhenItCannot)
{
    TempFolder folder;
    const std::string path = folder.Write("quorinlog.txt", "eerder\n");
    EXPECT_TRUE(AppendImportLog(path, {"een", "twee\ndrie"}));
    EXPECT_EQ(ReadFile(path), "eerder\neen\ntwee\ndrie\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(AppendImportLog(folder.Path("geen/map/quorinlog.txt"), {"verloren"}));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("verloren"), std::string::npos);
}

// Follows a type from writing its keys, through recognising the file, to the stored prices. It
// does not use the fixture, so it has to set up the calendar and clear the last date itself.
TEST(ImportRealWorldFile, BrokerExportWithATypeWrittenAsTheWizardDoes)
{
    pricedata_testing::InitTestCalendar();
    TestDocHost host;
    ZDataInput::LastDate() = ZDate();
    CQuorinDoc doc;
    for (const char* name : {"ALDERHAVEN", "BRUGWERF", "CORVELDT", "DELTAMARE", "GOUDVELD", "TULPENHOF"})
        AddTestStock(doc, {name, {std::string(name).substr(0, 4)}, {name}});
    // Its name begins with that of BRUGWERF and it is not marked for import. The exact lists below
    // show that it neither takes the other's price nor gets a message.
    AddTestStock(doc, {"BRUGWERF-B", {"BRUG2"}, {}, false});

    TempFolder data;
    // Starts in an empty folder; the WriteKey calls below supply the type.
    ImportIni ini(data.Path("import.ini"));
    for (auto [key, value] : {std::pair{"RecognizeBy", "Extension"}, {"Extension", "csv"}, {"Method", "Spreadsheet"},
                              {"History", "0"}, {"Format", "#Wizard#0x3B3K4N#dd-mm-jjjj#8N"}, {"OrderDependent", "0"}})
        ASSERT_TRUE(ini.WriteKey("Damrak export", key, value));
    const std::string file = Fixture("damrak_export.csv");
    const std::vector<std::string> types = RecognizeFile(ini, file);
    ASSERT_EQ(types, (std::vector<std::string>{"Damrak export"}));

    ImportRun run(&doc, ini, nullptr);
    run.Start({{file, types.front()}}, {}, false);
    run.RunToEnd();
    EXPECT_EQ(Prices(doc), (Lines{"ALDERHAVEN 20040305 2162", "BRUGWERF 20040305 1780", "CORVELDT 20040305 4487",
                                  "DELTAMARE 20040305 952", "TULPENHOF 20040305 2741"}));
    // Compares the complete list: five prices for six marked stocks, so one stock is named as
    // missing.
    EXPECT_EQ(run.Messages(),
              (Lines{"Er zijn 5 koersen geïmporteerd", "Geen koersen gevonden voor GOUDVELD"}));
}

namespace {

// Adds a stock that a teletext page can be matched with. The import name is the stock's name in
// capitals, the way the page lines in the messages write it. The cast before toupper is needed
// because a negative char is not a valid argument.
ZStock* AddTeletextStock(CQuorinDoc& doc, const char* name, std::vector<std::string> abbreviations, int page,
                         ZStockLoadType loadType, bool options)
{
    ZStock* stock = AddTestStock(doc, {name, std::move(abbreviations), {}});
    std::string upper = name;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    stock->importNames = {upper};
    stock->teletextPage = static_cast<std::int16_t>(page);
    stock->loadType = loadType;
    stock->hasOptions = options ? 1 : 0;
    return stock;
}

}  // namespace

// The stocks differ in how they are read. Noordbank and Dijkwerk get a close for the 4th and one
// for the 5th, Polderbank with kLoadSingleValue only one. The second value of Zuiderzee is 0.00,
// so 12.40 counts for the 5th and a warning follows. The line of Grotebank does not fit, which
// leaves that stock without prices.
TEST_F(ImportRunTest, TeletextPagesImportExactlyTheirPrices)
{
    AddTeletextStock(*document, "Noordbank", {"NRB"}, 521, kLoadStandardOption, true);
    AddTeletextStock(*document, "Grotebank", {"GRB"}, 521, kLoadStandardOption, false);
    // Dijkwerk comes from the fixture and is changed in place; adding it again would give two
    // stocks of that name.
    ZStock* dijkwerk = nullptr;
    ZListIter<ZStock> it(document->stocks.get());
    for (ZStock* stock = it.First(); stock; stock = it.Next())
        if (stock->name == "Dijkwerk")
            dijkwerk = stock;
    dijkwerk->importNames = {"DIJKWERK"};
    dijkwerk->teletextPage = 521;
    dijkwerk->loadType = kLoadStandardNoOption;
    AddTeletextStock(*document, "Zuiderzee", {"ZZ"}, 522, kLoadStandardOption, true);
    polderbank->importNames = {"POLDERBANK"};
    polderbank->teletextPage = 522;
    polderbank->loadType = kLoadSingleValue;

    const Lines prices = Run({{Fixture("teletekst521.txt"), "Teletekst"},
                              {Fixture("teletekst522.txt"), "Teletekst"},
                              {Fixture("teletekst600.txt"), "Teletekst"}});
    EXPECT_EQ(prices, (Lines{"Dijkwerk 20040304 305", "Dijkwerk 20040305 300",
                             "Noordbank 20040304 2110", "Noordbank 20040305 2135",
                             "Noordbank c200403 2550 20040305 120", "Noordbank c200404 2200 20040305 75",
                             "Noordbank p200403 2050 20040305 10", "Polderbank 20040305 1250", "Zuiderzee 20040305 1240",
                             "Zuiderzee c200506 3000 20040305 125", "Zuiderzee c200506 3050 20040305 95",
                             "Zuiderzee p200506 3000 20040305 210"}));
    EXPECT_TRUE(Said(Fixture("teletekst600.txt") + "\nis geen NOS-Teletekst financiele pagina"));
    EXPECT_TRUE(Said("Regel van GROTEBANK past niet en is overgeslagen:\n GROTEBANK (GRB)  123456789,00  1,00"));
    EXPECT_TRUE(Said("Geen koersen gevonden voor Grotebank"));
    // Said shows that a message is there, not how often. The check on Noordbank, which has a
    // previous price too, is what shows that the date is told only once.
    EXPECT_TRUE(Said("Datum van vorige koers voor Dijkwerk: 20040304")) << "once for the run";
    EXPECT_FALSE(Said("Datum van vorige koers voor Noordbank: 20040304"));
    EXPECT_TRUE(Said("Waarschuwing\n\nTweede waarde bij ZUIDERZEE is 0,00.\n De enige gevonden waarde (12.40) wordt "
                     "beschouwd als waarde voor 20040305."));
}

TEST_F(ImportRunTest, TeletextLinesAreReadWithinTheirEnds)
{
    EXPECT_EQ(TeletextPageNumber({" NOS-TT 521"}), 521);
    EXPECT_EQ(TeletextPageNumber({"pagina 521 teletekst"}), 521);
    // Neither 600 nor 500 is accepted as a page number here, so the result is 0.
    EXPECT_EQ(TeletextPageNumber({" NOS-TT 600", " NOS-TT 500"}), 0);
    struct Case {
        const char* line;
        bool modern;
        int strike;
        char suffix;
        int price;  // 0: no option
    } cases[] = {
        {"c MRT 25* 0,90 1,20", true, 2500, '*', 120},
        {"c MRT 25* 0,90 1,20", false, 2570, 0, 120},
        {"c MRT 23* 0,90 1,20", false, 2380, 0, 120},
        {"c MRT 25,50 1,20", true, 2550, 0, 120},
        {"c MRT 25* 0,90 0,45", true, 2500, '*', 45},
        {"c MRT 25", true, 0, 0, 0},
        {"c MRT 25 0,90", true, 0, 0, 0},
        {"c MRT 25 0,90 1234567,890", true, 0, 0, 0},
        {"c XYZ 25 0,90 1,20", true, 0, 0, 0},
    };
    const auto check = [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.line);
            const auto option = ParseTeletextOption(c.line, c.modern);
            ASSERT_EQ(option.has_value(), c.price != 0);
            if (option) {
                EXPECT_EQ(option->strike, c.strike);
                EXPECT_EQ(option->suffix, c.suffix);
                EXPECT_EQ(option->price, c.price);
                EXPECT_EQ(option->month, 3);
            }
        }
    };
    // The same cases run twice, because a locale with a decimal comma changes how C library
    // functions read numbers. The results must not depend on the desktop's setting.
    check();
    const quorin::testing::CommaDecimalLocale dutch;
    SCOPED_TRACE("under a Dutch desktop");
    check();
}

TEST_F(ImportRunTest, HtmlPagesImportStockAndOptionRows)
{
    TempFolder folder;
    // Only OCFormat is filled, so one parser reads both the call and the put expected below. The
    // option type then has to come from the row, not from the parser's slot. Slong=1 makes the
    // name cell match import names instead of abbreviations.
    const std::string iniPath = folder.Write("import.ini", "[Damrak]\nRecognizeBy=Extension\nExtension=htm\nMethod=HTML\n"
                                                           "Scol=1\nSlong=1\nDcol=3\nVcol=2\nDFormat=dd-mm-jjjj\n"
                                                           "OCFormat=(1)f tMMjj s(2)v\nOCcol=3\n");
    ImportIni htmlIni(iniPath);
    const auto run = [&](int stockOnly) {
        // A new document for each setting, so that the options stored by the first run cannot show
        // up in the second.
        NewDocument();
        WriteProfileInt("Import", "StockOnly", stockOnly);
        WriteProfileInt("Import", "Series", 0);
        ZListIter<ZStock> it(document->stocks.get());
        // The stocks are given their own names as import names, since these are the keys
        // ImportHtmlFile looks up with Slong=1.
        for (ZStock* stock = it.First(); stock; stock = it.Next())
            stock->importNames = {stock->name};
        ImportRun importRun(document.get(), htmlIni, nullptr);
        importRun.Start({{Fixture("opties.htm"), "Damrak"}}, {}, false);
        importRun.RunToEnd();
        messages = importRun.Messages();
        return Prices(*document);
    };
    // "5-MRT-2004" is no date of the pattern, MOL an abbreviation, 0,00 no price.
    EXPECT_EQ(run(0), (Lines{"Polderbank 20040305 1250", "Polderbank c200403 1200 20040305 85",
                             "Polderbank p200404 1000 20040305 5"}));
    EXPECT_TRUE(Said("Geen koersen gevonden voor Dijkwerk"));
    // The option records are dropped, but the close of the stock is still stored.
    EXPECT_EQ(run(1), (Lines{"Polderbank 20040305 1250"}));

    // A file that opens but holds no HTML is told in the same words as one that cannot be opened,
    // ahead of the messages on stocks without prices.
    ImportRun missing(document.get(), htmlIni, nullptr);
    missing.Start({{folder.Write("kapot.htm", "geen pagina"), "Damrak"}}, {}, false);
    missing.RunToEnd();
    EXPECT_EQ(missing.Messages().front(), "Kan " + folder.Path("kapot.htm") + " niet openen.");
}

// The system dialog's work without its widgets: the weight rows the sectors
// carry, editing and storing a system, typed weights, and the portfolio file
// it names, reads and creates.
#include "asr_system_form.h"

#include "asr_system.h"
#include "portfolio.h"
#include "portfolio_storage.h"
#include "profile.h"
#include "sector_test_support.h"
#include "sector_text.h"
#include "test_support.h"

#include <filesystem>

using namespace sector_testing;
namespace form = asr_system_form;

namespace {

// Gives each test a temporary data directory of its own and helpers that fill the document with
// schemas, strategy entries and portfolio files. The tests call the form functions directly on
// that document, so no dialog is built.
class AsrSystemFormTest : public SectorDocTest {
protected:
    // The profile entry is what turns a bare portfolio name into a full path, so it has to be
    // written before a test calls a form function that resolves names.
    void SetUp() override
    {
        SectorDocTest::SetUp();
        data = quorin::testing::makeTempDir("asr-system-data");
        WriteProfileString("Data", "Directory", data.string().c_str());
    }
    void TearDown() override { quorin::testing::freshSettings(); }
    // Returns the stored element, because its guid is what entries must refer to. The tests copy
    // the guid out at once, so none of them relies on the reference after a later push_back.
    const ZStratSchema& addSchema(const std::string& name)
    {
        ZStratSchema schema;
        schema.name = name;
        doc.schemas.push_back(schema);
        return doc.schemas.back();
    }
    // The link to the schema is the GUID alone. That lets a test make an entry whose schema does
    // not exist by passing a GUID that no schema has.
    void addEntry(ZSector& sector, const std::string& key, const GUID& schema)
    {
        auto entry = std::make_unique<ZStratInfo>();
        entry->key = key;
        entry->schemaGuid = schema;
        sector.entries.push_back(std::move(entry));
    }
    // Writes a portfolio with a single transaction, its amount in cents, and returns the full
    // path. The check is an EXPECT because an ASSERT cannot be used in a function that returns a
    // value.
    std::string writePortfolio(const std::string& name, int action, int cents)
    {
        ZPortfolio portfolio(&prices);
        portfolio.AddTransaction(new ZTransaction(MakeDate(2026, 1, 5), action, cents));
        const std::string path = (data / name).string();
        EXPECT_TRUE(ZPortfolioFile(portfolio).Save(path, ZPortfolioFile::Backup::None));
        return path;
    }

    std::filesystem::path data;
};

// The checks run in a fixed order and the first thing lacking decides the message: sectors, then
// schemas, then strategies. The document is filled one step at a time to see each message in turn,
// and 0 means that nothing is missing.
TEST_F(AsrSystemFormTest, ADocumentNeedsSectorsSchemasAndStrategiesFirst)
{
    EXPECT_EQ(form::MissingPrerequisite(doc), res_ids::IDS_ASRW_NO_SECTORS);
    ZSector& sector = AddSector("Banken", {});
    EXPECT_EQ(form::MissingPrerequisite(doc), res_ids::IDS_ASRS_NO_SCHEMAS);
    const GUID schema = addSchema("Kort").guid;
    EXPECT_EQ(form::MissingPrerequisite(doc), res_ids::IDS_ASRS_NO_STRATEGIES);
    addEntry(sector, "MACD-S", GUID{});  // its schema is gone: no row
    EXPECT_EQ(form::MissingPrerequisite(doc), res_ids::IDS_ASRS_NO_STRATEGIES);
    addEntry(sector, "MACD-S", schema);
    EXPECT_EQ(form::MissingPrerequisite(doc), 0u);
}

// Four entries give three rows, since MACD-S with Kort occurs in two sectors. Rows sort by key and
// then by schema name; RSI-S is added first here, so rows in the order of adding would fail the
// test. A row without a system behind it starts at weight 0.
TEST_F(AsrSystemFormTest, WeightRowsAreThePairsTheSectorsCarryOnceAndSorted)
{
    const GUID kort = addSchema("Kort").guid;
    const GUID lang = addSchema("Lang").guid;
    ZSector& banken = AddSector("Banken", {});
    ZSector& chemie = AddSector("Chemie", {});
    addEntry(banken, "RSI-S", lang);
    addEntry(banken, "MACD-S", kort);
    addEntry(chemie, "MACD-S", kort);  // the same pair in another sector
    addEntry(chemie, "MACD-S", lang);
    EXPECT_EQ(form::WeightRows(doc), (std::vector<ZAsrWeightRow>{
                                         {"MACD-S", "Kort", "0"}, {"MACD-S", "Lang", "0"}, {"RSI-S", "Lang", "0"}}));
}

// Follows one system from record to fields and back. The rows come from the pairs the sectors
// carry now, with the system's weights filled in where a pair matches.
TEST_F(AsrSystemFormTest, EditingShowsTheSystemAndStoresOnlyWeightedPairsStillCarried)
{
    const GUID kort = addSchema("Kort").guid;
    ZSector& banken = AddSector("Banken", {});
    addEntry(banken, "MACD-S", kort);
    addEntry(banken, "RSI-S", kort);
    ZAsrSystem system;
    system.name = "Rotatie";
    system.group = "Algemeen";
    system.keys = {"RSI-S", "Oud-S"};  // no sector carries Oud-S with Kort any more
    system.schemaNames = {"Kort", "Kort"};
    system.weights = {-2, 3};
    system.selection = kHighestRelative;
    system.automatic = 1;
    system.portfolioFile = "/data/r.pfd";

    // RSI-S with Kort finds its weight -2, MACD-S has none and shows 0, and Oud-S with its weight
    // 3 gets no row at all.
    ZAsrSystemFields fields = form::FieldsOf(doc, &system);
    EXPECT_EQ(fields.weights, (std::vector<ZAsrWeightRow>{{"MACD-S", "Kort", "0"}, {"RSI-S", "Kort", "-2"}}));
    EXPECT_EQ(fields.selection, kHighestRelative);
    EXPECT_TRUE(fields.automatic);
    EXPECT_EQ(fields.portfolioFile, "/data/r.pfd");

    // Toggling turns the 0 of MACD-S into 1, so that pair now counts as weighted. Store rebuilds
    // the three parallel lists from the rows: they follow the row order, and Oud-S is gone from
    // the record too.
    fields.weights[0].weight = form::ToggledWeight(fields.weights[0].weight);
    form::Store(fields, "/data/r.pfd", system);
    EXPECT_EQ(system.keys, (std::vector<std::string>{"MACD-S", "RSI-S"}));
    EXPECT_EQ(system.schemaNames, (std::vector<std::string>{"Kort", "Kort"}));
    EXPECT_EQ(system.weights, (std::vector<std::int32_t>{1, -2}));

    // Without a system the fields show the defaults of a new one, including a start capital of
    // 10000.
    const ZAsrSystemFields fresh = form::FieldsOf(doc, nullptr);
    EXPECT_EQ(fresh.selection, kBestChi);
    EXPECT_DOUBLE_EQ(fresh.threshold, 0.8);
    EXPECT_FALSE(fresh.automatic);
    EXPECT_DOUBLE_EQ(fresh.startCapital, 10000);
}

// A weight is accepted when its text is exactly how the number would be written: 012 would be
// written as 12 and +1 as 1, so both are refused.
TEST(AsrSystemForm, WeightsAreTakenOnlyAsTheirOwnWholeNumberForm)
{
    for (const char* accepted : {"0", "12", "-2"})
        EXPECT_TRUE(form::AcceptsWeight(accepted)) << accepted;
    for (const char* refused : {"012", "1.5", " 1", "", "+1", "abc"})
        EXPECT_FALSE(form::AcceptsWeight(refused)) << refused;
    // Toggling swaps 0 and 1 and leaves other weights alone, so a typed 5 is not lost.
    EXPECT_EQ(form::ToggledWeight("0"), "1");
    EXPECT_EQ(form::ToggledWeight("1"), "0");
    EXPECT_EQ(form::ToggledWeight("5"), "5");
}

// Showing and storing are each other's counterpart: the data directory is cut off for display and
// put back, with the extension, for the file path.
TEST_F(AsrSystemFormTest, APortfolioInTheDataDirectoryShowsShortAndIsStoredInFull)
{
    const std::string folder = data.string() + "/";
    std::string upper = folder;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(form::ShownPortfolioText(folder + "rotatie.pfd"), "rotatie.pfd");
    // The directory is recognised whatever its case, and the rest of the text keeps its spelling;
    // showing adds no extension.
    EXPECT_EQ(form::ShownPortfolioText(upper + "rotatie"), "rotatie");
    EXPECT_EQ(form::ShownPortfolioText("/elders/rotatie.pfd"), "/elders/rotatie.pfd");
    EXPECT_EQ(form::PortfolioFilePath("rotatie"), folder + "rotatie.pfd");
    // A path with a directory of its own keeps it, but its extension is replaced: .txt becomes
    // .pfd.
    EXPECT_EQ(form::PortfolioFilePath("/elders/rotatie.txt"), "/elders/rotatie.pfd");
}

// The start capital is read from a portfolio whose first transaction is a deposit: 1000000 cents
// give 10000.
TEST_F(AsrSystemFormTest, AFirstDepositDefinesTheStartCapital)
{
    const form::StartCapital defined = form::ReadStartCapital(writePortfolio("stort.pfd", kDeposit, 1000000), &prices);
    EXPECT_DOUBLE_EQ(defined.value, 10000);
    EXPECT_TRUE(defined.fromFile);
    EXPECT_DOUBLE_EQ(form::ReadStartCapital("stort.pfd", &prices).value, 10000);  // in the data directory

    // A portfolio that opens with interest, a file that does not exist and no name at all give the
    // same answer: value 0, not taken from a file.
    for (const std::string& none : {writePortfolio("rente.pfd", kInterest, 5000), std::string("nieuw.pfd"),
                                    std::string()}) {
        const form::StartCapital capital = form::ReadStartCapital(none, &prices);
        EXPECT_EQ(capital.value, 0) << none;
        EXPECT_FALSE(capital.fromFile) << none;
    }
}

// Creating writes one deposit on the working day and nothing else, which the null after the first
// transaction confirms.
TEST_F(AsrSystemFormTest, ANewPortfolioFileHoldsTheRoundedStartCapitalAndAnOldOneStays)
{
    const ZDate working = MakeDate(2026, 12, 17);
    const std::string path = form::PortfolioFilePath("nieuw");
    // 1000.125 has an exact binary form, so the amount is precisely 100012.5 cents and the test
    // really meets the half-cent case.
    ASSERT_TRUE(form::CreatePortfolioFile(path, 1000.125, working, &prices));
    ZPortfolio created(&prices);
    ZPortfolioFile(created).Load(path, true);
    ZListIter<ZTransaction> it(created.transactions.get());
    const ZTransaction* deposit = it.First();
    ASSERT_NE(deposit, nullptr);
    EXPECT_EQ(deposit->action, kDeposit);
    EXPECT_EQ(deposit->price, 100013);  // half a cent rounds up
    EXPECT_EQ(deposit->date, working);
    EXPECT_EQ(it.Next(), nullptr);

    // An existing file counts as success, but the 50 is not written: reading it back still gives
    // the first capital, rounded to 1000.13.
    ASSERT_TRUE(form::CreatePortfolioFile(path, 50, working, &prices));  // exists: left alone
    EXPECT_DOUBLE_EQ(form::ReadStartCapital(path, &prices).value, 1000.13);

    // Messages captured so far are dropped, so the count below belongs to this failing call alone.
    // The directory geen-map does not exist, and the failure must be reported once.
    capture.clear();
    EXPECT_FALSE(form::CreatePortfolioFile((data / "geen-map" / "x.pfd").string(), 50, working, &prices));
    EXPECT_EQ(capture.texts().size(), 1u);
}

}  // namespace

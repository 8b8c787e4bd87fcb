// The sector document and its .asr file: round trips, repairs on load,
// damaged files, the backup and the changes of sectors, schemas and systems.
#include "sector_doc.h"

#include "profile.h"
#include "record_guid.h"
#include "sy_binding.h"
#include "sector_test_support.h"
#include "test_support.h"

#include <filesystem>
#include <fstream>
#include <random>

using namespace sector_testing;
namespace fs = std::filesystem;

namespace {

// Serializes into memory only, so no file is touched and no backup is made.
std::vector<std::uint8_t> Saved(ZSectorDoc& doc)
{
    Archive ar;
    doc.Serialize(ar);
    return ar.bytes();
}

// Binary mode keeps the bytes as they are; text mode may translate line ends.
void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The group goes into secondName. The entry refers to its schema by GUID, so a test that needs the
// schema found must put that same schema in the document.
ZStratInfo Entry(const std::string& group, const std::string& name, const ZStratSchema& schema)
{
    ZStratInfo entry;
    entry.secondName = group;
    entry.name = name;
    entry.key = "MA Cross-A";
    entry.schemaGuid = schema.guid;
    entry.value = 1234;
    entry.paramNames = {"Kort", "Lang"};
    entry.paramValues = {5, 20};
    return entry;
}

class SectorFileTest : public SectorDocTest {
protected:
    // A document with two sectors, strategy entries, a schema and two systems.
    void FillDocument()
    {
        // The stocks must exist in the price document, or loading the file would ask about each
        // name.
        for (const char* name : {"A", "B", "C"})
            AddFlatStock(name, 1000);
        doc.stockNames = {"A", "B", "C"};
        ZStratSchema schema;
        schema.name = "Kort";
        doc.schemas.push_back(schema);
        // 300 characters are more than one length byte can count, so the longer form of a counted
        // string is covered too.
        ZSector& energy = AddSector(std::string(300, 'E'), {"A", "B"});
        energy.AddStratInfo(Entry("Trend", "N", schema));
        energy.colour = 0x00AA55;
        energy.selected = 1;
        AddSector("Banken", {"C"});
        // This system has one key, one schema name and one weight, lists that belong together. The
        // second system stays at its defaults, to cover empty lists.
        ZAsrSystem system;
        system.schemaId = schema.guid;
        system.keys = {"MA Cross-A"};
        system.schemaNames = {"Kort"};
        system.weights = {2};
        doc.systems.push_back(system);
        doc.systems.emplace_back();
        // Both values differ from the defaults 1000 and kSurfaceChi, so a field that is not read
        // back shows up.
        doc.numberOfDays = 500;
        doc.correlationMethod = kStandardChi;
    }

    RecordingDocumentHost documentHost;
    fs::path folder = quorin::testing::makeTempDir("asr");
};

} // namespace

TEST_F(SectorFileTest, EmptyAndFullDocumentsRoundTripByteForByte)
{
    const std::vector<std::uint8_t> empty = Saved(doc);
    // These 26 bytes are exactly the smallest size that OpenFileType accepts. Apart from the
    // version, only the default days (1000) and method (2) are non-zero.
    EXPECT_EQ(empty, (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xE8, 3, 0, 0, 2, 0, 0, 0,
                                                0, 0, 0, 0, 0, 0, 0, 0}));
    FillDocument();
    const std::vector<std::uint8_t> full = Saved(doc);
    WriteFile(folder / "full.asr", full);

    ZSectorDoc read;
    ASSERT_TRUE(read.OnOpenDocument((folder / "full.asr").string()));
    // No name was replaced during the load, so there is nothing to save.
    EXPECT_FALSE(read.IsModified());
    // Comparing a second save with the first catches a lost or changed field without naming each
    // one.
    EXPECT_EQ(Saved(read), full);
    ASSERT_EQ(read.sectors.size(), 2u);
    EXPECT_EQ(read.sectors[0]->name, "Banken") << "sectors in name order";
    EXPECT_EQ(read.sectors[1]->name, std::string(300, 'E'));
    EXPECT_EQ(read.sectors[1]->entries.size(), 1u);
    EXPECT_TRUE(read.systems[0].id == doc.systems[0].id);
    EXPECT_EQ(read.numberOfDays, 500);
    ASSERT_TRUE(read.sectors[1]->index) << "indexes are computed on load";
}

TEST_F(SectorFileTest, ARenamedStockLoadsUnderItsNewNameAndMarksTheDocumentModified)
{
    AddFlatStock("Nieuw", 1000);
    AddFlatStock("B", 1000);
    // The rename is already recorded, so the load finds it in the table and asks nothing.
    prices.AddRename("Oud", "Nieuw", false);
    doc.stockNames = {"Oud", "B"};
    // The old name stands both in the name list and in a sector, so both repair passes of ReadFile
    // are exercised.
    AddSector("S", {"Oud", "B"});
    WriteFile(folder / "renamed.asr", Saved(doc));

    ZSectorDoc read;
    ASSERT_TRUE(read.OnOpenDocument((folder / "renamed.asr").string()));
    EXPECT_EQ(read.stockNames, (std::vector<std::string>{"Nieuw", "B"}));
    EXPECT_TRUE(read.FindSectorStock("Nieuw"));
    EXPECT_FALSE(read.FindSectorStock("Oud"));
    // The repair changed the content, so the document no longer matches its file.
    EXPECT_TRUE(read.IsModified());
}

TEST_F(SectorFileTest, DamagedFilesGiveAMessageNamingTheFileAndNoDocument)
{
    FillDocument();
    const std::vector<std::uint8_t> good = Saved(doc);
    // The last system takes at least 55 bytes, so cutting 7 ends the file inside that record.
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 7);
    std::vector<std::uint8_t> countPastEnd = good;
    // Offset 2 follows the two version bytes and is the low byte of the count, so 3 becomes 255.
    countPastEnd[2] = 0xFF;  // the stock-name count
    std::vector<std::uint8_t> mismatched;
    {
        // Gives one key but two schema names: the file is complete, but its lists disagree.
        doc.systems[0].schemaNames.push_back("Extra");
        mismatched = Saved(doc);
    }
    // The last case has 2 bytes, below the minimum of 26, so OpenFileType turns it down by size
    // alone.
    for (const auto& [name, bytes] : {std::pair{"truncated.asr", truncated}, std::pair{"count.asr", countPastEnd},
                                      std::pair{"schemas.asr", mismatched}, std::pair{"tiny.asr", std::vector<std::uint8_t>{1, 0}}}) {
        const fs::path path = folder / name;
        WriteFile(path, bytes);
        // Cleared for each case, so that exactly one message per file can be required.
        documentHost.errors.clear();
        ZSectorDoc read;
        EXPECT_FALSE(read.OnOpenDocument(path.string())) << name;
        ASSERT_EQ(documentHost.errors.size(), 1u) << name;
        EXPECT_NE(documentHost.errors[0].find(path.string()), std::string::npos) << documentHost.errors[0];
        // Holds because ReadFile installs its data only after everything has been read.
        EXPECT_TRUE(read.sectors.empty());
        EXPECT_TRUE(read.systems.empty());
    }
}

TEST_F(SectorFileTest, SavingKeepsTheOldFileAsBackupUnlessSwitchedOff)
{
    FillDocument();
    const fs::path path = folder / "saved.asr";
    ASSERT_TRUE(doc.OnSaveDocument(path.string()));
    // The first save has no earlier file to keep.
    EXPECT_FALSE(fs::exists(path.string() + ".backup"));
    const auto first = fs::file_size(path);
    // Makes the second file smaller, so a backup with the first size must be the old content.
    doc.sectors.clear();
    ASSERT_TRUE(doc.OnSaveDocument(path.string()));
    EXPECT_EQ(fs::file_size(path.string() + ".backup"), first);

    WriteProfileInt("Data", "ASRbackup", 0);
    const fs::path other = folder / "nobackup.asr";
    ASSERT_TRUE(doc.OnSaveDocument(other.string()));
    // Saved twice, since a backup could only appear once there is a file to replace.
    ASSERT_TRUE(doc.OnSaveDocument(other.string()));
    EXPECT_FALSE(fs::exists(other.string() + ".backup"));
    // Put back so that other tests find the backup switched on.
    WriteProfileInt("Data", "ASRbackup", 1);
}

TEST_F(SectorFileTest, ANewDocumentNeedsAnOpenPriceDocument)
{
    // With no price document open, binding fails, and OnNewDocument stops after a single message.
    host.priceDocuments.clear();
    ZSectorDoc fresh;
    EXPECT_FALSE(fresh.OnNewDocument());
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Laad eerst koersen"});

    // With just one open, it is bound without a question.
    host.priceDocuments = {&prices};
    EXPECT_TRUE(fresh.OnNewDocument());
    EXPECT_EQ(fresh.PriceDocument(), &prices);
}

TEST_F(SectorFileTest, TheDocumentLetsGoOfAClosedPriceDocument)
{
    auto closing = std::make_unique<CQuorinDoc>();
    doc.BindPriceDocument(closing.get());
    // The reference does not own the price document. It has to be empty once the document has
    // closed and been destroyed.
    closing->OnCloseDocument();
    closing.reset();
    EXPECT_EQ(doc.PriceDocument(), nullptr);
    doc.ComputeAllIndexes();  // no dangling use
}

TEST_F(SectorFileTest, SetSectorsTakesTheEntriesOfTheFirstBestOverlappingSector)
{
    for (const char* name : {"A", "B", "C", "D", "E"})
        AddFlatStock(name, 1000);
    ZStratSchema schema;
    // Alpha and Beta each share two stocks with Mixed below, which makes the tie that the first
    // one must win.
    AddSector("Alpha", {"A", "B", "E"}).AddStratInfo(Entry("G", "FromAlpha", schema));
    AddSector("Beta", {"C", "D"}).AddStratInfo(Entry("G", "FromBeta", schema));

    ZSectorList list;
    auto mixed = std::make_unique<ZSector>("Mixed");
    for (const char* name : {"A", "B", "C", "D"})
        mixed->AddStock(name);
    // This entry comes with the new sector and must not survive.
    mixed->AddStratInfo(Entry("G", "Dropped", schema));
    list.push_back(std::move(mixed));
    list.push_back(std::make_unique<ZSector>("Apart"));
    // X is in no old sector, so Apart has nothing to take over.
    list.back()->AddStock("X");
    // Cleared so that the check below proves SetSectors set the flag itself.
    doc.SetModifiedFlag(false);
    doc.SetSectors(list);

    ASSERT_EQ(doc.sectors.size(), 2u);
    EXPECT_EQ(doc.sectors[0]->name, "Apart");
    EXPECT_TRUE(doc.sectors[0]->entries.empty());
    ASSERT_EQ(doc.sectors[1]->entries.size(), 1u);
    EXPECT_EQ(doc.sectors[1]->entries[0]->name, "FromAlpha");
    // The names follow the given list, Mixed before Apart, although the sectors themselves are
    // sorted by name.
    EXPECT_EQ(doc.stockNames, (std::vector<std::string>{"A", "B", "C", "D", "X"}));
    EXPECT_TRUE(doc.IsModified());

    doc.SetSectors({});
    EXPECT_TRUE(doc.sectors.empty());
}

TEST_F(SectorFileTest, SystemsKeepTheirIdsWhenOthersAreAddedOrDeleted)
{
    for (int i = 0; i < 3; ++i) {
        ZAsrSystem system;
        system.name = "S" + std::to_string(i);
        doc.AddSystem(system);
    }
    const GUID second = doc.systems[1].id;
    const GUID third = doc.systems[2].id;
    // With three systems the valid indexes are 0 to 2, so both calls must do nothing.
    doc.DeleteSystem(5);
    doc.DeleteSystem(-1);
    EXPECT_EQ(doc.systems.size(), 3u);

    doc.DeleteSystem(0);
    // The remaining systems have moved up one place, so they are looked up by id and not by
    // position.
    ASSERT_EQ(doc.systems.size(), 2u);
    EXPECT_TRUE(doc.FindSystem(second) && doc.FindSystem(second)->name == "S1");
    EXPECT_TRUE(doc.FindSystem(third) && doc.FindSystem(third)->name == "S2");
    doc.AddSystem(ZAsrSystem());
    EXPECT_TRUE(doc.systems[0].id == second);
    // The group was never set, so Algemeen is what a new system starts with. S2 was third and is
    // now at index 1.
    EXPECT_EQ(doc.FindSystemByName("Algemeen", "S2"), &doc.systems[1]);
}

namespace {

// Stands in for the sector window. The two runs return 0 and 7 and store different text, so a test
// can tell which one was called.
class FakeWindow : public ZSectorWindow {
public:
    bool Activate() override
    {
        ++activated;
        return true;
    }
    int RunScriptOptimize(const std::string& argument) override
    {
        lastArgument = argument;
        return 0;
    }
    int RunScriptAdvice(const std::string& argument) override
    {
        lastArgument = "adv:" + argument;
        return 7;
    }
    int activated = 0;
    std::string lastArgument;
};

} // namespace

TEST_F(SectorFileTest, ScriptCommandsRunInTheWindowAndFailWithoutOne)
{
    // No window is attached yet, so the command fails before its kind is looked at.
    EXPECT_EQ(doc.RunScriptCommand(1, "G|S"), -1);
    FakeWindow window;
    doc.SetWindow(&window);
    EXPECT_EQ(doc.RunScriptCommand(1, "G|S"), 0);
    EXPECT_EQ(window.lastArgument, "G|S");
    EXPECT_EQ(doc.RunScriptCommand(2, "G|S,out.txt"), 7);
    EXPECT_EQ(window.lastArgument, "adv:G|S,out.txt");
    EXPECT_EQ(doc.RunScriptCommand(4, ""), 0);
    // Three and not two, because the unknown kind 4 also activates the window before it returns 0.
    EXPECT_EQ(window.activated, 3);
    // The document keeps a plain pointer and outlives this local window, so it is detached first.
    doc.SetWindow(nullptr);
}

TEST_F(SectorFileTest, MutatedCopiesNeverCrashTheReader)
{
    FillDocument();
    const std::vector<std::uint8_t> valid = Saved(doc);
    // A fixed seed makes a failing round repeatable.
    std::mt19937 random(20261217);
    const fs::path path = folder / "fuzz.asr";
    auto load = [&](const std::vector<std::uint8_t>& bytes) {
        WriteFile(path, bytes);
        ZSectorDoc read;
        read.BindPriceDocument(&prices);
        // A changed file may still load. Saving it then checks that whatever the reader accepted
        // can also be written.
        if (read.OnOpenDocument(path.string()))
            Saved(read);
    };
    // Tries cut files of 0, 3, 6 and more bytes, up to just under the full length.
    for (std::size_t length = 0; length < valid.size(); length += 3)
        load(std::vector<std::uint8_t>(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length)));
    for (int round = 0; round < 1500; ++round) {
        std::vector<std::uint8_t> bytes = valid;
        // Flips one to four bits: round 0 flips one, round 3 flips four and round 4 starts again
        // at one.
        for (int flips = 1 + round % 4; flips > 0; --flips)
            bytes[random() % bytes.size()] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        load(bytes);
    }
}

TEST_F(SectorFileTest, AStrategyGraphNamesWhatItCannotFind)
{
    FillDocument();
    ZSector& banks = *doc.FindSector("Banken");
    ZStratInfo unknown = Entry("Trend", "Onbekend", doc.schemas[0]);
    // The entry can be found but its key names no strategy, so MakeStrategy gets past the entry
    // check and fails on the key.
    unknown.key = "Bestaat niet-A";
    banks.AddStratInfo(unknown);
    const std::string energy(300, 'E');
    struct Case {
        std::string sector, group, name, message;
    };
    // The cases follow the order of the checks in MakeStrategy: the sector, the entry in it, then
    // the entry's key.
    const Case cases[] = {
        {"Nergens", "Trend", "N", "Kan sector Nergens niet vinden."},
        {energy, "Trend", "X", "Kan strategie Trend/X niet vinden."},
        {"Banken", "Trend", "Onbekend", "Incorrecte strategie specificatie.\nBestaat niet-A"},
    };
    // Each case runs twice, since ShowStrategyGraph displays the reason and MakeStrategy returns
    // it. The text must be the same.
    for (const Case& c : cases) {
        capture.clear();
        doc.ShowStrategyGraph(c.sector, c.group, c.name, 0);
        EXPECT_EQ(capture.texts(), std::vector<std::string>{c.message});
        EXPECT_FALSE(doc.graphStrategy);
        std::string problem;
        EXPECT_FALSE(doc.MakeStrategy(c.sector, c.group, c.name, &problem));
        EXPECT_EQ(problem, c.message);
    }
}

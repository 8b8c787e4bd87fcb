/*
 * Fills a sector document from a fixed table and writes it to disk. Build first adds the schema,
 * then the sectors with their stocks and two strategy entries each, and last a system over both
 * strategies. The parts are tied together by the schema's GUID and the strategy keys, so these
 * must agree throughout. The GUIDs are computed from names, and the only input that varies is the
 * end date.
 */
#include "sample_sectors.h"

#include "archive.h"
#include "sector_doc.h"

#include <cstdio>
#include <string_view>

namespace sample_sectors {
namespace {

struct SectorSpec {
    const char* name;
    COLORREF colour;
    std::vector<const char*> stocks;
};

const SectorSpec kSectors[] = {
    {"Consument", 0x55AAFF, {"JOLINGA", "LINDEHOF", "OOSTERWOLD", "STERKWATER", "TULPENHOF"}},
    {"Energie", 0x0055FF, {"DELTAMARE", "IJSSELGAS", "NOORDKAPER"}},
    {"Financieel", 0xAA5500, {"FLORIJNBANK", "GOUDVELD", "HAVIKSBERG", "KAMPERDUIN"}},
    {"Industrie", 0x55AA55, {"BRUGWERF", "CORVELDT", "EEMSTAAL", "RIETVELDER"}},
    {"Transport", 0xAA55AA, {"ALDERHAVEN", "MAASTRANSPORT", "PELIKAAN", "VALKENIER"}},
};

// The sector entries and the system both use these keys; one constant for each strategy keeps the
// two sides equal.
constexpr const char* kTrendKey = "Gemiddelden aandelen-A";
constexpr const char* kBreakoutKey = "Uitbraak-A";
constexpr const char* kSchemaName = "Standaard";

// A version-4 GUID made from a name: the sample's records keep their ids.
GUID NamedGuid(std::string_view name)
{
    // Two separate 64-bit states run over the name: a supplies Data1 to Data3 and b supplies
    // Data4. Unsigned arithmetic wraps on overflow by definition, and the cast to unsigned char
    // gives the same result where char is signed. Any change to the constants changes the ids in
    // the file.
    std::uint64_t a = 1469598103934665603ull;
    std::uint64_t b = 1099511628211ull;
    for (const char c : name) {
        a = (a ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        b = (b + static_cast<unsigned char>(c)) * 6364136223846793005ull + 1442695040888963407ull;
    }
    GUID guid{};
    guid.Data1 = static_cast<std::uint32_t>(a);
    guid.Data2 = static_cast<std::uint16_t>(a >> 32);
    // The shift binds before the mask. The low twelve bits stay and the top four become the
    // version: 0xABCD turns into 0x4BCD.
    guid.Data3 = static_cast<std::uint16_t>((a >> 48 & 0x0FFF) | 0x4000);
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = static_cast<std::uint8_t>(b >> (8 * i));
    // Sets the two top bits to binary 10, the variant of a standard GUID, so the byte lies between
    // 0x80 and 0xBF.
    guid.Data4[0] = static_cast<std::uint8_t>((guid.Data4[0] & 0x3F) | 0x80);
    return guid;
}

ZStratInfo Entry(const std::string& sector, const char* group, const char* name, const char* key,
                 std::vector<std::string> parameters, std::vector<std::int32_t> values, ZDate end,
                 const GUID& schema)
{
    ZStratInfo entry;
    // Sector, group and name together make the id, as in "Energie/Trend/Gemiddelden". Two entries
    // with the same three would share an id, and renaming one gives it a new id.
    entry.guid = NamedGuid(sector + "/" + group + "/" + name);
    entry.secondName = group;
    entry.name = name;
    entry.key = key;
    entry.schemaGuid = schema;
    // The date as one decimal number: 16 December 2026 becomes 20261216.
    entry.date = end.Year() * 10000 + end.Month() * 100 + end.Day();
    entry.value = 1;
    // Names and values belong together by position, so both lists need the same length and order.
    entry.paramNames = std::move(parameters);
    entry.paramValues = std::move(values);
    return entry;
}

} // namespace

void Build(ZSectorDoc& doc, ZDate end)
{
    ZStratSchema schema;
    schema.name = kSchemaName;
    schema.guid = NamedGuid("schema/Standaard");
    schema.maxTransaction = 2500;
    schema.initialDeposit = 25000;
    schema.period = 250;
    // The document gets a copy; the local schema still supplies the GUID for the entries and the
    // system below.
    doc.schemas.push_back(schema);
    // The sample's stocks move alike only loosely: the Pearson measure tells the sectors apart.
    doc.correlationMethod = kStandardChi;

    for (const SectorSpec& spec : kSectors) {
        auto sector = std::make_unique<ZSector>(spec.name);
        sector->colour = spec.colour;
        sector->selected = 1;
        for (const char* stock : spec.stocks) {
            sector->AddStock(stock);
            doc.stockNames.push_back(stock);
        }
        sector->AddStratInfo(Entry(spec.name, "Trend", "Gemiddelden", kTrendKey,
                                   {"Kort gemiddelde", "Lang gemiddelde"}, {10, 40}, end, schema.guid));
        sector->AddStratInfo(Entry(spec.name, "Uitbraak", "Uitbraak", kBreakoutKey,
                                   {"Periode hoogste koers", "Periode laagste koers"}, {20, 10}, end, schema.guid));
        // The move leaves the local pointer empty, so stocks and strategies have to be added
        // before this.
        InsertSector(doc.sectors, std::move(sector));
    }

    ZAsrSystem system;
    system.id = NamedGuid("system/Rotatie");
    system.name = "Rotatie";
    system.schemaId = schema.guid;
    // The keys, schema names and weights run in parallel: the trend strategy has weight 2 and the
    // breakout strategy weight 1.
    system.keys = {kTrendKey, kBreakoutKey};
    system.schemaNames = {kSchemaName, kSchemaName};
    system.weights = {2, 1};
    system.threshold = 0.35;
    system.portfolioFile = "sample.pfd";  // advised by hand: the advice only shows
    doc.systems.push_back(std::move(system));
}

int Write(const std::filesystem::path& folder, ZDate end)
{
    const std::filesystem::path file = folder / "sample.asr";
    ZSectorDoc doc;
    Build(doc, end);
    // An exception from serializing or saving ends in the message and return value 1; Build runs
    // before the try, so one from there goes on to the caller.
    try {
        Archive ar;
        doc.Serialize(ar);
        ar.saveToFile(file);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), error.what());
        return 1;
    }
    std::printf("%s: %zu sectors, %zu systems\n", file.c_str(), doc.sectors.size(), doc.systems.size());
    return 0;
}

}  // namespace sample_sectors

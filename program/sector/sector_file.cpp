// The sector file (.asr): reading with its repairs, and writing.
#include "archive.h"
#include "counted_string.h"
#include "quorin_doc.h"
#include "sector_doc.h"
#include "stored_counts.h"

namespace {

// The smallest records, for checking stored counts against the bytes left.
constexpr std::size_t kSmallestSector = 2 + 1 + 4 + 4 + 4;
// Comes to 41 bytes, so 100 remaining bytes can hold two schemas at most. It must not exceed the
// real minimum, or valid files would be refused.
constexpr std::size_t kSmallestSchema = 16 + 1 + 8 + 4 * 4;
// Comes to 55 bytes, a system with empty texts and lists.
constexpr std::size_t kSmallestSystem = 16 + 1 + 1 + 16 + 2 + 2 + 4 + 8 + 4 + 1;

} // namespace

void ZSectorDoc::Serialize(Archive& ar)
{
    if (ar.IsStoring())
        WriteFile(ar);
    else
        ReadFile(ar);
}

// The fields carry no tags, so their order here must match ReadFile exactly.
void ZSectorDoc::WriteFile(Archive& ar)
{
    ar.writeUInt16(kFileVersion);
    ar.writeInt32(static_cast<std::int32_t>(stockNames.size()));
    for (const std::string& name : stockNames)
        WriteCountedString(ar, name);
    ar.writeInt32(static_cast<std::int32_t>(sectors.size()));
    for (const auto& sector : sectors)
        sector->Serialize(ar);
    ar.writeInt32(numberOfDays);
    ar.writeInt32(correlationMethod);
    ar.writeInt32(static_cast<std::int32_t>(schemas.size()));
    for (ZStratSchema& schema : schemas)
        schema.Serialize(ar);
    ar.writeInt32(static_cast<std::int32_t>(systems.size()));
    for (ZAsrSystem& system : systems)
        system.Serialize(ar);
}

void ZSectorDoc::ReadFile(Archive& ar)
{
    // Everything is read before the document changes: a damaged file leaves
    // no half document behind.
    ar.readUInt16();  // the version: every version reads alike
    // The count is checked before it sizes the reservation below, so a damaged number cannot ask
    // for a huge block of memory.
    const std::int32_t nameCount =
        stored_counts::Check(ar, ar.readInt32(), stored_counts::kMinStringSize, "stock names");
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(nameCount));
    for (std::int32_t i = 0; i < nameCount; ++i)
        names.push_back(stored_counts::ReadText(ar, "stock name"));

    const std::int32_t sectorCount = stored_counts::Check(ar, ar.readInt32(), kSmallestSector, "sectors");
    ZSectorList readSectors;
    for (std::int32_t i = 0; i < sectorCount; ++i) {
        auto sector = std::make_unique<ZSector>();
        sector->Serialize(ar);
        // Places the sector by name, so the order in the file does not decide the order in memory.
        InsertSector(readSectors, std::move(sector));
    }
    const std::int32_t days = ar.readInt32();
    const std::int32_t method = ar.readInt32();

    const std::int32_t schemaCount = stored_counts::Check(ar, ar.readInt32(), kSmallestSchema, "schemas");
    std::vector<ZStratSchema> readSchemas(static_cast<std::size_t>(schemaCount));
    for (ZStratSchema& schema : readSchemas)
        schema.Serialize(ar);
    const std::int32_t systemCount = stored_counts::Check(ar, ar.readInt32(), kSmallestSystem, "systems");
    std::vector<ZAsrSystem> readSystems(static_cast<std::size_t>(systemCount));
    for (ZAsrSystem& system : readSystems)
        system.Serialize(ar);

    bool renamed = false;
    // The |= does not short-circuit, so each name is resolved even after one has been renamed.
    // This pass may ask the user.
    for (std::string& name : names)
        renamed |= ResolveStockName(name, true) == -1;
    // The members repeat names from the list. The answers are in the rename table by now, so this
    // pass need not ask again.
    if (renamed)
        for (const auto& sector : readSectors)
            for (const auto& member : sector->members)
                ResolveStockName(member->name, false);

    stockNames = std::move(names);
    sectors = std::move(readSectors);
    numberOfDays = days;
    correlationMethod = method;
    schemas = std::move(readSchemas);
    systems = std::move(readSystems);
    // Has to follow the assignments above, because the indexes are computed from the installed
    // sectors.
    ComputeAllIndexes();
    if (priceDocument)
        priceDocument->ResetStockCaches();
    // OnOpenDocument turns this into the modified flag once the load has succeeded.
    m_renamedOnLoad = renamed;
}

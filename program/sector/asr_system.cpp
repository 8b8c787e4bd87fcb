/*
 * Holds the stored form of a system and the rules for copying one. A system consists of an
 * identity (its id), settings, and run-time state such as its portfolios; AssignSettings moves
 * only the settings, and copying, assignment and reading are built on it. Serialize writes and
 * reads the fields in one fixed order, using the string list helpers that stand first.
 */
#include "asr_system.h"

#include "archive.h"
#include "framework_string.h"
#include "portfolio.h"
#include "record_guid.h"
#include "stored_counts.h"
#include "strategy_files.h"

void WriteFrameworkStringList(Archive& ar, const std::vector<std::string>& list)
{
    // 0xFFFF marks the long form, so a list of exactly 65535 strings must use it too; 65534 is the
    // longest short list.
    if (list.size() < 0xFFFF) {
        ar.writeUInt16(static_cast<std::uint16_t>(list.size()));
    } else {
        ar.writeUInt16(0xFFFF);
        ar.writeUInt32(static_cast<std::uint32_t>(list.size()));
    }
    for (const std::string& text : list)
        WriteFrameworkString(ar, text);
}

std::vector<std::string> ReadFrameworkStringList(Archive& ar)
{
    // The count is tested against the bytes left before reserve, so that a damaged count cannot
    // ask for a huge block of memory.
    std::uint32_t count = ar.readUInt16();
    if (count == 0xFFFF)
        count = ar.readUInt32();
    // Every string takes at least its one-byte length.
    if (count > ar.remaining())
        throw ArchiveException(ArchiveException::BadFormat,
                               "string list: count " + std::to_string(count) + " does not fit the file");
    std::vector<std::string> list;
    list.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        list.push_back(ReadFrameworkString(ar));
    return list;
}

ZAsrSystem::ZAsrSystem() : id(NewGuid()) {}

// The copy starts without portfolios: result and linked stay null.
ZAsrSystem::ZAsrSystem(const ZAsrSystem& other) : id(NewGuid())
{
    AssignSettings(other);
}

ZAsrSystem& ZAsrSystem::operator=(const ZAsrSystem& other)
{
    if (this != &other)
        AssignSettings(other);
    return *this;
}

// Defaulted here and not in the header, because destroying the portfolio pointers needs the
// complete ZPortfolio type.
ZAsrSystem::ZAsrSystem(ZAsrSystem&& other) noexcept = default;
ZAsrSystem& ZAsrSystem::operator=(ZAsrSystem&& other) noexcept = default;
ZAsrSystem::~ZAsrSystem() = default;

// A setting added to the class must be added here as well, or copies and records read from a file
// lose it. Left out on purpose are id, result, linked and maxTransaction.
void ZAsrSystem::AssignSettings(const ZAsrSystem& other)
{
    name = other.name;
    group = other.group;
    schemaId = other.schemaId;
    keys = other.keys;
    schemaNames = other.schemaNames;
    weights = other.weights;
    selection = other.selection;
    threshold = other.threshold;
    automatic = other.automatic;
    portfolioFile = other.portfolioFile;
}

void ZAsrSystem::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        WriteGuid(ar, id);
        WriteFrameworkString(ar, name);
        WriteFrameworkString(ar, group);
        WriteGuid(ar, schemaId);
        WriteFrameworkStringList(ar, keys);
        WriteFrameworkStringList(ar, schemaNames);
        // Writes exactly one weight per key, since the reader takes the number of weights from the
        // keys. Three keys with weights 5 and 2 are stored as 5, 2, 0; surplus weights are not
        // written.
        for (std::size_t i = 0; i < keys.size(); ++i)
            ar.writeInt32(i < weights.size() ? weights[i] : 0);
        ar.writeInt32(selection);
        ar.writeDouble(threshold);
        ar.writeInt32(automatic);
        WriteFrameworkString(ar, portfolioFile);
        return;
    }
    // Reads into a local system, so an exception halfway leaves this one untouched. The id is then
    // set separately, because AssignSettings does not carry it.
    ZAsrSystem read;
    read.id = ReadGuid(ar);
    read.name = ReadFrameworkString(ar);
    read.group = ReadFrameworkString(ar);
    read.schemaId = ReadGuid(ar);
    read.keys = ReadFrameworkStringList(ar);
    read.schemaNames = ReadFrameworkStringList(ar);
    if (read.schemaNames.size() != read.keys.size())
        throw ArchiveException(ArchiveException::BadFormat, "system " + read.name + ": " +
                                                                std::to_string(read.schemaNames.size()) +
                                                                " schema names for " +
                                                                std::to_string(read.keys.size()) + " strategies");
    const auto count = static_cast<std::int32_t>(read.keys.size());
    stored_counts::Check(ar, count, 4, "system weights");
    read.weights.reserve(read.keys.size());
    for (std::int32_t i = 0; i < count; ++i)
        read.weights.push_back(ar.readInt32());
    read.selection = ar.readInt32();
    read.threshold = ar.readDouble();
    read.automatic = ar.readInt32();
    read.portfolioFile = ReadFrameworkString(ar);
    id = read.id;
    AssignSettings(read);
}

std::string AsrPortfolioPath(const std::string& file)
{
    // A leading '/' or a colon in second place makes a path full, as in "/x/a.pfd" or "C:\a.pfd".
    // Anything else, an empty text included, goes through StrategyDataPath.
    const bool full = (!file.empty() && file[0] == '/') || (file.size() > 1 && file[1] == ':');
    return full ? file : StrategyDataPath(file);
}

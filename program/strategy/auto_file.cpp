/*
 * Converts between the bytes of strategy.aut and an AutoState. Both readers end in
 * ReadAutoArchive, which checks the owner first, then the sizes, and hands over round, bounds and
 * rows only when everything fits. EncodeAutoFile writes the same layout without checks, so its
 * caller must supply two bounds per parameter and rows of one evaluation plus one value per
 * parameter.
 */
#include "auto_file.h"

#include "archive.h"
#include "counted_string.h"

#include <optional>

namespace {

AutoFile ReadAutoArchive(Archive& file, const std::string& strategyName, const std::string& stockName,
                         int paramCount, AutoState* state)
{
    // Values collect here and move to the caller's state at the end; until then only the names are
    // passed on, so a refused file leaves round, bounds and rows as they were.
    AutoState read;
    if (ReadCountedString(file, &read.strategyName) != 0)
        return AutoFile::Damaged;
    state->strategyName = read.strategyName;
    // A foreign strategy name ends the reading here, so the stock name is then not filled in.
    if (read.strategyName.empty() || read.strategyName != strategyName)
        return AutoFile::OtherOwner;
    if (ReadCountedString(file, &read.stockName) != 0)
        return AutoFile::Damaged;
    state->stockName = read.stockName;
    if (read.stockName != stockName)
        return AutoFile::OtherOwner;

    const std::size_t width = 1 + static_cast<std::size_t>(paramCount);
    // Round, two int32 bounds per parameter and the row count must be present before they are
    // read: 20 bytes for two parameters.
    if (file.remaining() < 2 + 8 * static_cast<std::size_t>(paramCount) + 2)
        return AutoFile::Damaged;
    read.round = file.readInt16();
    read.bounds.resize(2 * static_cast<std::size_t>(paramCount));
    for (std::int32_t& bound : read.bounds)
        bound = file.readInt32();
    const int kept = file.readInt16();
    // The row count lies in 0 ... 5 and cannot exceed the round, since a round adds at most one
    // row. From round 5 on at least one row is required, which lets users of the rows take the
    // first without asking.
    const bool keptFits = kept >= 0 && kept <= kMaxAutoRows && kept <= read.round
                          && (read.round < kAutoRoundsBeforeKeeping || kept >= 1);
    // The rest must match exactly: five rows with two parameters are 5 x 3 x 4 = 60 bytes. A
    // negative count has already failed keptFits before it is cast.
    if (!keptFits || file.remaining() != static_cast<std::size_t>(kept) * width * 4)
        return AutoFile::Damaged;
    read.rows.assign(static_cast<std::size_t>(kept), std::vector<std::int32_t>(width));
    for (auto& row : read.rows)
        for (std::int32_t& value : row)
            value = file.readInt32();
    *state = std::move(read);
    return AutoFile::Usable;
}

} // namespace

AutoFile ReadAutoFile(const std::string& path, const std::string& strategyName, const std::string& stockName,
                      int paramCount, AutoState* state)
{
    std::optional<Archive> file;
    try {
        file.emplace(Archive::fromFile(path));
    } catch (const ArchiveException&) {
        return AutoFile::Missing;
    }
    return ReadAutoArchive(*file, strategyName, stockName, paramCount, state);
}

AutoFile ReadAutoBytes(std::span<const std::uint8_t> bytes, const std::string& strategyName,
                       const std::string& stockName, int paramCount, AutoState* state)
{
    Archive contents(bytes);
    return ReadAutoArchive(contents, strategyName, stockName, paramCount, state);
}

std::vector<std::uint8_t> EncodeAutoFile(const std::string& strategyName, const std::string& stockName,
                                         const AutoState& state)
{
    Archive out;
    WriteCountedString(out, strategyName);
    WriteCountedString(out, stockName);
    out.writeInt16(state.round);
    for (const std::int32_t bound : state.bounds)
        out.writeInt32(bound);
    out.writeInt16(static_cast<std::int16_t>(state.rows.size()));
    for (const auto& row : state.rows)
        for (const std::int32_t value : row)
            out.writeInt32(value);
    return out.bytes();
}

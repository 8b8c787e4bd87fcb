// The automatic optimisation file strategy.aut: the rounds of one strategy on
// one stock, the search bounds and at most five kept result rows, which
// narrow the bounds between rounds until one row is left.
//
// Layout: counted strategy name, counted stock name, int16 round, per
// parameter (money first) int32 lower and upper bound, int16 K, then K rows
// of the result table's layout (evaluation, money values, strategy values).
#include "strategy.h"

#include "archive.h"
#include "counted_string.h"
#include "message_box.h"
#include "strategy_files.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr int kMaxKeptRows = 5;
constexpr int kRoundsBeforeKeeping = 5;  // from this round on the kept rows count

struct AutoState {
    std::int16_t round = 0;
    std::vector<std::int32_t> bounds;               // lower, upper per parameter
    std::vector<std::vector<std::int32_t>> rows;    // the kept rows
};

enum class AutoFile { Missing, OtherOwner, Damaged, Usable };

// Reads the whole file for a strategy with paramCount parameters. Nothing is
// taken from a file that is short, too long for those parameters, or states
// kept rows that do not fit its round.
AutoFile readAutoFile(const std::string& path, const std::string& strategyName, const std::string& stockName,
                      int paramCount, AutoState* state)
{
    std::optional<Archive> file;
    try {
        file.emplace(Archive::fromFile(path));
    } catch (const ArchiveException&) {
        return AutoFile::Missing;
    }
    std::string name;
    if (ReadCountedString(*file, &name) != 0)
        return AutoFile::Damaged;
    if (name.empty() || name != strategyName)
        return AutoFile::OtherOwner;
    if (ReadCountedString(*file, &name) != 0)
        return AutoFile::Damaged;
    if (name != stockName)
        return AutoFile::OtherOwner;

    const std::size_t width = 1 + static_cast<std::size_t>(paramCount);
    if (file->remaining() < 2 + 8 * static_cast<std::size_t>(paramCount) + 2)
        return AutoFile::Damaged;
    AutoState read;
    read.round = file->readInt16();
    read.bounds.resize(2 * static_cast<std::size_t>(paramCount));
    for (std::int32_t& bound : read.bounds)
        bound = file->readInt32();
    const int kept = file->readInt16();
    const bool keptFits = kept >= 0 && kept <= kMaxKeptRows && kept <= read.round
                          && (read.round < kRoundsBeforeKeeping || kept >= 1);
    if (!keptFits || file->remaining() != static_cast<std::size_t>(kept) * width * 4)
        return AutoFile::Damaged;
    read.rows.assign(static_cast<std::size_t>(kept), std::vector<std::int32_t>(width));
    for (auto& row : read.rows)
        for (std::int32_t& value : row)
            value = file->readInt32();
    *state = std::move(read);
    return AutoFile::Usable;
}

std::vector<std::uint8_t> encodeAutoFile(const std::string& strategyName, const std::string& stockName,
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

void removeFile(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

} // namespace

std::string ZStrategy::AutoStatePath()
{
    return StrategyDataPath("strategy.aut");
}

int ZStrategy::ReadAutoState(short* round, short* rowsLeft)
{
    const std::string path = AutoStatePath();
    AutoState state;
    switch (readAutoFile(path, GetName(), m_stockName, ParamCount(), &state)) {
    case AutoFile::Missing:
    case AutoFile::Damaged:
        return -1;
    case AutoFile::OtherOwner:
        removeFile(path);
        return -1;
    case AutoFile::Usable:
        break;
    }
    if (round)
        *round = state.round;
    if (rowsLeft)
        *rowsLeft = state.round;
    for (int i = 0; i < ParamCount(); ++i) {
        ParamAt(i).lower = state.bounds[2 * static_cast<std::size_t>(i)];
        ParamAt(i).upper = state.bounds[2 * static_cast<std::size_t>(i) + 1];
    }
    if (state.round < kRoundsBeforeKeeping)
        return 0;

    const int kept = static_cast<int>(state.rows.size());
    if (rowsLeft)
        *rowsLeft = static_cast<short>(kept);
    if (kept == 1) {
        for (int i = 0; i < ParamCount(); ++i)
            ParamAt(i).value = state.rows[0][static_cast<std::size_t>(i) + 1];
        return state.rows[0][0];
    }
    const bool allZero = std::all_of(state.rows.begin(), state.rows.end(), [](const auto& row) { return row[0] == 0; });
    if (allZero && state.round > kRoundsBeforeKeeping)
        return -1;
    for (int i = 0; i < ParamCount(); ++i) {
        ZStratParam& p = ParamAt(i);
        if (p.step <= 0)
            continue;
        const auto column = static_cast<std::size_t>(i) + 1;
        std::int64_t smallest = std::numeric_limits<std::int32_t>::max();
        std::int64_t largest = std::numeric_limits<std::int32_t>::min();
        for (const auto& row : state.rows) {
            smallest = std::min<std::int64_t>(smallest, row[column]);
            largest = std::max<std::int64_t>(largest, row[column]);
        }
        const std::int64_t margin = std::int64_t(kept) * p.step;
        p.lower = static_cast<std::int32_t>(std::max<std::int64_t>(p.lower, smallest - margin));
        p.upper = static_cast<std::int32_t>(std::min<std::int64_t>(p.upper, largest + margin));
    }
    return 0;
}

int ZStrategy::WriteAutoState()
{
    if (!m_results || m_results->RowsInUse() == 0)
        return 1;
    const std::string path = AutoStatePath();
    const std::string strategyName = GetName();
    AutoState state;
    switch (readAutoFile(path, strategyName, m_stockName, ParamCount(), &state)) {
    case AutoFile::OtherOwner:
        removeFile(path);
        [[fallthrough]];
    case AutoFile::Missing:
    case AutoFile::Damaged:
        state = AutoState{};
        break;
    case AutoFile::Usable:
        for (int i = 0; i < ParamCount(); ++i) {
            ParamAt(i).lower = state.bounds[2 * static_cast<std::size_t>(i)];
            ParamAt(i).upper = state.bounds[2 * static_cast<std::size_t>(i) + 1];
        }
        break;
    }

    const std::span<const std::int32_t> best = m_results->Row(0);
    if (state.round >= kRoundsBeforeKeeping) {
        for (auto& row : state.rows) {
            for (int i = 0; i < ParamCount(); ++i)
                ParamAt(i).value = row[static_cast<std::size_t>(i) + 1];
            row[0] = Evaluate();
        }
        const auto worst = std::min_element(state.rows.begin(), state.rows.end(),
                                            [](const auto& a, const auto& b) { return a[0] < b[0]; });
        if (best[0] > (*worst)[0])
            worst->assign(best.begin(), best.end());
        else if (state.rows.size() > 1)
            state.rows.erase(worst);
    } else {
        state.rows.emplace_back(best.begin(), best.end());
    }
    if (state.round < std::numeric_limits<std::int16_t>::max())
        ++state.round;
    state.bounds.clear();
    for (int i = 0; i < ParamCount(); ++i) {
        state.bounds.push_back(ParamAt(i).lower);
        state.bounds.push_back(ParamAt(i).upper);
    }
    if (!SaveStrategyFile(path, encodeAutoFile(strategyName, m_stockName, state))) {
        Alert("Probleem bij schrijven naar %s", path.c_str());
        return 1;
    }
    return 0;
}

void ZStrategy::DeleteAutoState()
{
    removeFile(AutoStatePath());
}

// The automatic optimisation file strategy.aut: the rounds of one strategy on
// one stock, the search bounds and at most five kept result rows, which
// narrow the bounds between rounds until one row is left.
#include "strategy.h"

#include "auto_file.h"
#include "message_box.h"
#include "message_text.h"
#include "strategy_files.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <vector>

namespace {

void removeFile(const std::string& path)
{
    // With an error_code a failed removal does not throw, and a file that is not there is no
    // error.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

} // namespace

std::string ZStrategy::AutoStatePath()
{
    return StrategyDataPath("strategy.aut");
}

// Returns -1 when there is nothing to continue with, 0 when another round is due, and otherwise
// the evaluation of the one row left. Either pointer may be null.
int ZStrategy::ReadAutoState(short* round, short* rowsLeft)
{
    const std::string path = AutoStatePath();
    AutoState state;
    switch (ReadAutoFile(path, GetName(), m_stockName, m_params.Count(), &state)) {
    case AutoFile::Missing:
    case AutoFile::Damaged:
        return -1;
    case AutoFile::OtherOwner:
        // A file of another strategy or stock is removed, while a damaged one stays until the next
        // write replaces it.
        removeFile(path);
        return -1;
    case AutoFile::Usable:
        break;
    }
    return TakeAutoState(state, round, rowsLeft);
}

// Judges contents that need not be on disk yet. Unlike the overload that reads the file, it
// deletes nothing when the owner differs.
int ZStrategy::ReadAutoState(std::span<const std::uint8_t> contents, short* round, short* rowsLeft)
{
    AutoState state;
    if (ReadAutoBytes(contents, GetName(), m_stockName, m_params.Count(), &state) != AutoFile::Usable)
        return -1;
    return TakeAutoState(state, round, rowsLeft);
}

// Needs a state that the reader found Usable for this parameter count: the bounds are indexed
// without a check, and from round 5 on rows[0] must exist.
int ZStrategy::TakeAutoState(const AutoState& state, short* round, short* rowsLeft)
{
    if (round)
        *round = state.round;
    // Before round 5 the caller gets the round number here; later the number of kept rows
    // overwrites it.
    if (rowsLeft)
        *rowsLeft = state.round;
    for (int i = 0; i < m_params.Count(); ++i) {
        m_params.At(i).lower = state.bounds[2 * static_cast<std::size_t>(i)];
        m_params.At(i).upper = state.bounds[2 * static_cast<std::size_t>(i) + 1];
    }
    if (state.round < kAutoRoundsBeforeKeeping)
        return 0;

    const int kept = static_cast<int>(state.rows.size());
    if (rowsLeft)
        *rowsLeft = static_cast<short>(kept);
    // Rounds that found nothing worth keeping are over, also when a single
    // row is left: its 0 would otherwise read as "another round" for ever.
    const bool allZero = std::all_of(state.rows.begin(), state.rows.end(), [](const auto& row) { return row[0] == 0; });
    // Round 5 itself is excepted, so five rows worth 0 still lead to another round and only round
    // 6 and later give up.
    if (allZero && state.round > kAutoRoundsBeforeKeeping)
        return -1;
    if (kept == 1) {
        for (int i = 0; i < m_params.Count(); ++i)
            m_params.At(i).value = state.rows[0][static_cast<std::size_t>(i) + 1];
        return state.rows[0][0];
    }
    for (int i = 0; i < m_params.Count(); ++i) {
        ZStratParam& p = m_params.At(i);
        // Parameters without a positive step keep the bounds from the file.
        if (p.step <= 0)
            continue;
        const auto column = static_cast<std::size_t>(i) + 1;
        std::int64_t smallest = std::numeric_limits<std::int32_t>::max();
        std::int64_t largest = std::numeric_limits<std::int32_t>::min();
        for (const auto& row : state.rows) {
            smallest = std::min<std::int64_t>(smallest, row[column]);
            largest = std::max<std::int64_t>(largest, row[column]);
        }
        // Five rows with step 5 whose values run from 40 to 60 give a margin of 25, so bounds of
        // 10 ... 200 become 15 ... 85. The limits only move inwards, and the 64-bit sums cannot
        // overflow near the int32 ends.
        const std::int64_t margin = std::int64_t(kept) * p.step;
        p.lower = static_cast<std::int32_t>(std::max<std::int64_t>(p.lower, smallest - margin));
        p.upper = static_cast<std::int32_t>(std::min<std::int64_t>(p.upper, largest + margin));
    }
    return 0;
}

int ZStrategy::WriteAutoState()
{
    // Empty contents mean that the round stored no result row; that returns 1 without an alert.
    const std::vector<std::uint8_t> contents = NextAutoState();
    if (contents.empty())
        return 1;
    if (!SaveAutoState(contents)) {
        TellAutoStateNotWritten();
        return 1;
    }
    return 0;
}

// Computes the file after this round without writing it, so the caller can judge it through
// ReadAutoState first. It does change the parameters' bounds and values, and it removes a file of
// another owner.
std::vector<std::uint8_t> ZStrategy::NextAutoState(const AutoRowValuer& valueElsewhere)
{
    const StrategyResultTable* results = m_optimizer.ResultTable();
    if (!results || results->RowsInUse() == 0)
        return {};
    const std::string path = AutoStatePath();
    const std::string strategyName = GetName();
    AutoState state;
    switch (ReadAutoFile(path, strategyName, m_stockName, m_params.Count(), &state)) {
    case AutoFile::OtherOwner:
        removeFile(path);
        [[fallthrough]];
    case AutoFile::Missing:
    case AutoFile::Damaged:
        // The reader may have filled in names before refusing the file, so the state starts clean
        // at round 0 without rows.
        state = AutoState{};
        break;
    case AutoFile::Usable:
        // Puts the file's bounds back over those ReadAutoState narrowed. They are written out
        // again below, so narrowing starts from the same bounds each round instead of piling up.
        for (int i = 0; i < m_params.Count(); ++i) {
            m_params.At(i).lower = state.bounds[2 * static_cast<std::size_t>(i)];
            m_params.At(i).upper = state.bounds[2 * static_cast<std::size_t>(i) + 1];
        }
        break;
    }

    const std::span<const std::int32_t> best = results->Row(0);
    if (state.round >= kAutoRoundsBeforeKeeping) {
        ValueKeptRows(state.rows, valueElsewhere);
        // Rounds 1 to 5 each add a row; after that a strictly better result replaces the first of
        // the lowest rows, and a tie or worse drops that row. The last row is not dropped, because
        // the reader refuses a file without rows from round 5 on.
        const auto worst = std::min_element(state.rows.begin(), state.rows.end(),
                                            [](const auto& a, const auto& b) { return a[0] < b[0]; });
        if (best[0] > (*worst)[0])
            worst->assign(best.begin(), best.end());
        else if (state.rows.size() > 1)
            state.rows.erase(worst);
    } else {
        state.rows.emplace_back(best.begin(), best.end());
    }
    // Stops at 32767 instead of wrapping to a negative round, which the reader would refuse.
    if (state.round < std::numeric_limits<std::int16_t>::max())
        ++state.round;
    state.bounds.clear();
    for (int i = 0; i < m_params.Count(); ++i) {
        state.bounds.push_back(m_params.At(i).lower);
        state.bounds.push_back(m_params.At(i).upper);
    }
    return EncodeAutoFile(strategyName, m_stockName, state);
}

// Replaces the stored evaluation of each row by a fresh one, so that the comparison with the
// round's best does not rest on old numbers. The rows are valued here when valueElsewhere is empty
// or returns false.
void ZStrategy::ValueKeptRows(std::vector<std::vector<std::int32_t>>& rows, const AutoRowValuer& valueElsewhere)
{
    // The parameters are left as valuing the rows here leaves them: the
    // totals take them when the rounds end with nothing.
    if (valueElsewhere && valueElsewhere(rows)) {
        // Takes the values of the last row, where the loop below would also end; subspan(1) skips
        // the evaluation.
        if (!rows.empty())
            SetParameterValues(std::span(rows.back()).subspan(1));
        return;
    }
    for (auto& row : rows) {
        for (int i = 0; i < m_params.Count(); ++i)
            m_params.At(i).value = row[static_cast<std::size_t>(i) + 1];
        row[0] = Evaluate();
    }
}

bool ZStrategy::SaveAutoState(std::span<const std::uint8_t> contents)
{
    return SaveStrategyFile(AutoStatePath(), contents);
}

void ZStrategy::TellAutoStateNotWritten()
{
    Alert("%s", MessageText(res_ids::IDS_EN_WRITE_PROBLEM, {AutoStatePath()}).c_str());
}

void ZStrategy::DeleteAutoState()
{
    removeFile(AutoStatePath());
}

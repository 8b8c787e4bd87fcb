#pragma once
// The optimiser's result table: at most 1000 rows, each the evaluation
// followed by the money-parameter and strategy-parameter values. Row 0 is
// the best row once there is one; the other rows keep no order. A hash index
// of the rows' parameter values, kept by every change of the table, answers
// whether a candidate was tried without scanning the rows.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

class StrategyResultTable {
public:
    static constexpr int kRows = 1000;

    explicit StrategyResultTable(int parameterCount);

    int Width() const { return m_width; }
    int RowsInUse() const { return m_rowsInUse; }
    // Keeps rows 0 .. rows - 1 (0 starts a new run); releases every reserved candidate.
    void SetRowsInUse(int rows);
    bool IsFull() const { return m_rowsInUse >= kRows; }

    std::span<const std::int32_t> Row(int index) const
    {
        return {m_values.data() + static_cast<std::ptrdiff_t>(index) * m_width, static_cast<std::size_t>(m_width)};
    }

    // The parameter values of the next candidate, filled by the optimiser
    // before it asks Tried or appends them.
    std::span<std::int32_t> Candidate() { return m_candidate; }
    // Whether a row in use or a reserved candidate holds the candidate's parameter values.
    bool Tried() const;
    // Candidates drawn ahead of their evaluation count as tried until
    // released, so that no two in hand are the same; at most kMaxReserved.
    static constexpr int kMaxReserved = 256;
    void Reserve(std::span<const std::int32_t> parameters);
    void Release(std::span<const std::int32_t> parameters);
    void ReleaseAll();
    // Appends the evaluation with the candidate's values; the index of the
    // new row. The table must not be full.
    int AppendCandidate(std::int32_t value);
    void SwapRows(int a, int b);

private:
    static constexpr int kSlotBits = 11;  // 2048 slots: at most half of them in use
    static constexpr unsigned kSlotMask = (1u << kSlotBits) - 1;
    static constexpr std::uint16_t kFree = 0;
    static_assert(2 * kRows <= 1 << kSlotBits);
    static constexpr int kReservedSlotBits = 9;
    static constexpr unsigned kReservedSlotMask = (1u << kReservedSlotBits) - 1;
    static_assert(2 * kMaxReserved <= 1 << kReservedSlotBits);

    std::span<const std::int32_t> Parameters(int row) const { return Row(row).subspan(1); }
    static std::uint64_t Hash(std::span<const std::int32_t> parameters);
    static unsigned Slot(std::uint64_t hash) { return static_cast<unsigned>(hash >> (64 - kSlotBits)); }
    static unsigned Slot(std::span<const std::int32_t> parameters) { return Slot(Hash(parameters)); }
    // The slot that holds `row`, which the index must hold.
    unsigned SlotOf(int row) const;
    void Index(int row);
    static unsigned ReservedSlot(std::uint64_t hash)
    {
        return static_cast<unsigned>(hash >> (64 - kReservedSlotBits));
    }
    std::span<const std::int32_t> Reserved(std::ptrdiff_t place) const
    {
        const auto width = static_cast<std::size_t>(m_width - 1);
        return std::span(m_reserved).subspan(static_cast<std::size_t>(place) * width, width);
    }
    // The reserved candidate's place, or -1; and the slot that holds it.
    std::ptrdiff_t ReservedAt(std::span<const std::int32_t> parameters, std::uint64_t hash,
                              unsigned* slot = nullptr) const;
    // Empties a slot of the reserved index, moving up the entries behind it
    // that would no longer be found.
    void EraseReservedSlot(unsigned hole);

    int m_width;
    int m_rowsInUse = 0;
    std::vector<std::int32_t> m_values;
    std::vector<std::int32_t> m_candidate;
    // The reserved candidates: their hashes, compared first, their values,
    // m_width - 1 each, and a hash index of their places.
    std::vector<std::uint64_t> m_reservedHashes;
    std::vector<std::int32_t> m_reserved;
    std::array<std::uint16_t, 1 << kReservedSlotBits> m_reservedSlots{};  // place + 1, or kFree
    std::array<std::uint16_t, 1 << kSlotBits> m_slots{};  // row + 1, or kFree
};

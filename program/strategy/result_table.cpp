#include "result_table.h"

#include <algorithm>
#include <cassert>

StrategyResultTable::StrategyResultTable(int parameterCount)
    : m_width(1 + parameterCount),
      m_values(static_cast<std::size_t>(kRows * m_width)),
      m_candidate(static_cast<std::size_t>(parameterCount))
{
}

void StrategyResultTable::SetRowsInUse(int rows)
{
    assert(rows >= 0 && rows <= kRows);
    m_rowsInUse = rows;
    m_slots.fill(kFree);
    for (int row = 0; row < rows; ++row)
        Index(row);
}

unsigned StrategyResultTable::Slot(std::span<const std::int32_t> parameters)
{
    std::uint64_t hash = 0;
    for (const std::int32_t value : parameters)
        hash = (hash ^ static_cast<std::uint32_t>(value)) * 0x9e3779b97f4a7c15u;
    return static_cast<unsigned>(hash >> (64 - kSlotBits));
}

bool StrategyResultTable::Tried() const
{
    for (unsigned slot = Slot(m_candidate);; slot = (slot + 1) & kSlotMask) {
        const std::uint16_t entry = m_slots[slot];
        if (entry == kFree)
            return false;
        const std::span<const std::int32_t> stored = Parameters(entry - 1);
        if (std::equal(stored.begin(), stored.end(), m_candidate.begin()))
            return true;
    }
}

int StrategyResultTable::AppendCandidate(std::int32_t value)
{
    assert(!IsFull());
    const int row = m_rowsInUse++;
    std::int32_t* const values = m_values.data() + static_cast<std::ptrdiff_t>(row) * m_width;
    values[0] = value;
    std::copy(m_candidate.begin(), m_candidate.end(), values + 1);
    Index(row);
    return row;
}

void StrategyResultTable::SwapRows(int a, int b)
{
    if (a == b)
        return;
    // Each slot follows its values to their new row.
    const unsigned slotA = SlotOf(a);
    const unsigned slotB = SlotOf(b);
    std::swap_ranges(m_values.begin() + std::ptrdiff_t(a) * m_width, m_values.begin() + std::ptrdiff_t(a + 1) * m_width,
                     m_values.begin() + std::ptrdiff_t(b) * m_width);
    m_slots[slotA] = static_cast<std::uint16_t>(b + 1);
    m_slots[slotB] = static_cast<std::uint16_t>(a + 1);
}

unsigned StrategyResultTable::SlotOf(int row) const
{
    unsigned slot = Slot(Parameters(row));
    while (m_slots[slot] != row + 1)
        slot = (slot + 1) & kSlotMask;
    return slot;
}

void StrategyResultTable::Index(int row)
{
    unsigned slot = Slot(Parameters(row));
    while (m_slots[slot] != kFree)
        slot = (slot + 1) & kSlotMask;
    m_slots[slot] = static_cast<std::uint16_t>(row + 1);
}

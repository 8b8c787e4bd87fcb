/*
 * Keeps the optimiser's rows in one flat array and finds parameter sets through two open-addressed
 * hash tables with linear probing, one for rows and one for reserved candidates. A slot holds the
 * position plus one, so that 0 can mean free. Both tables stay at most half full, which is what
 * ends every search for a free slot. Reserved entries can be removed singly, while the row index
 * is only added to, repointed by swaps or rebuilt by SetRowsInUse.
 */
#include "result_table.h"

#include <algorithm>
#include <cassert>

StrategyResultTable::StrategyResultTable(int parameterCount)
    : m_width(1 + parameterCount),
      m_values(static_cast<std::size_t>(kRows * m_width)),
      m_candidate(static_cast<std::size_t>(parameterCount))
{
}

// Row values are left in place; only the index is rebuilt, because emptying single slots would
// break the probe chains that run through them.
void StrategyResultTable::SetRowsInUse(int rows)
{
    assert(rows >= 0 && rows <= kRows);
    m_rowsInUse = rows;
    ReleaseAll();
    m_slots.fill(kFree);
    for (int row = 0; row < rows; ++row)
        Index(row);
}

std::uint64_t StrategyResultTable::Hash(std::span<const std::int32_t> parameters)
{
    // The values are mixed in order, so swapping two parameters normally changes the hash. Slot
    // and ReservedSlot take the top bits, where the multiplication mixes best.
    std::uint64_t hash = 0;
    for (const std::int32_t value : parameters)
        hash = (hash ^ static_cast<std::uint32_t>(value)) * 0x9e3779b97f4a7c15u;
    return hash;
}

bool StrategyResultTable::Tried() const
{
    const std::uint64_t hash = Hash(m_candidate);
    if (ReservedAt(m_candidate, hash) >= 0)
        return true;
    for (unsigned slot = Slot(hash);; slot = (slot + 1) & kSlotMask) {
        const std::uint16_t entry = m_slots[slot];
        if (entry == kFree)
            return false;
        // The row index stores no hashes, so each occupied slot on the chain is compared by value.
        const std::span<const std::int32_t> stored = Parameters(entry - 1);
        if (std::equal(stored.begin(), stored.end(), m_candidate.begin()))
            return true;
    }
}

std::ptrdiff_t StrategyResultTable::ReservedAt(std::span<const std::int32_t> parameters, std::uint64_t hash,
                                               unsigned* slot) const
{
    for (unsigned at = ReservedSlot(hash);; at = (at + 1) & kReservedSlotMask) {
        const std::uint16_t entry = m_reservedSlots[at];
        if (entry == kFree)
            return -1;
        const std::ptrdiff_t place = entry - 1;
        if (m_reservedHashes[static_cast<std::size_t>(place)] == hash && std::ranges::equal(Reserved(place), parameters)) {
            if (slot)
                *slot = at;
            return place;
        }
    }
}

// Makes no check for duplicates: a candidate reserved twice takes two places and needs two
// releases.
void StrategyResultTable::Reserve(std::span<const std::int32_t> parameters)
{
    assert(std::ssize(m_reservedHashes) < kMaxReserved);
    const std::uint64_t hash = Hash(parameters);
    unsigned slot = ReservedSlot(hash);
    while (m_reservedSlots[slot] != kFree)
        slot = (slot + 1) & kReservedSlotMask;
    // The size before the push is the new place, so the slot must be written first.
    m_reservedSlots[slot] = static_cast<std::uint16_t>(m_reservedHashes.size() + 1);
    m_reservedHashes.push_back(hash);
    m_reserved.insert(m_reserved.end(), parameters.begin(), parameters.end());
}

void StrategyResultTable::Release(std::span<const std::int32_t> parameters)
{
    unsigned slot = 0;
    const std::ptrdiff_t place = ReservedAt(parameters, Hash(parameters), &slot);
    if (place < 0)
        return;
    // Must run while m_reservedHashes is still complete, since it looks up the hashes of the
    // entries behind the slot.
    EraseReservedSlot(slot);
    // Order does not matter: the last one takes the released place.
    const auto last = std::ssize(m_reservedHashes) - 1;
    if (place != last) {
        // Found by its place: a candidate reserved twice has two entries.
        unsigned lastSlot = ReservedSlot(m_reservedHashes.back());
        while (m_reservedSlots[lastSlot] != last + 1)
            lastSlot = (lastSlot + 1) & kReservedSlotMask;
        // Releasing place 1 of four moves place 3 there, and its slot changes from 4 to 2.
        m_reservedSlots[lastSlot] = static_cast<std::uint16_t>(place + 1);
        m_reservedHashes[static_cast<std::size_t>(place)] = m_reservedHashes.back();
        const auto width = std::ssize(parameters);
        std::copy(m_reserved.end() - width, m_reserved.end(), m_reserved.begin() + place * width);
    }
    m_reserved.resize(m_reserved.size() - parameters.size());
    m_reservedHashes.pop_back();
}

void StrategyResultTable::ReleaseAll()
{
    m_reservedHashes.clear();
    m_reserved.clear();
    m_reservedSlots.fill(kFree);
}

void StrategyResultTable::EraseReservedSlot(unsigned hole)
{
    for (unsigned next = (hole + 1) & kReservedSlotMask; m_reservedSlots[next] != kFree;
         next = (next + 1) & kReservedSlotMask) {
        const std::uint64_t hash = m_reservedHashes[static_cast<std::size_t>(m_reservedSlots[next] - 1)];
        // The entry may move into the hole when the hole lies on its way from its own slot.
        const unsigned home = ReservedSlot(hash);
        // Distances are taken modulo the table size, so chains may wrap. With the hole at 6 and an
        // entry at 8, home 5 gives 3 >= 2 and the entry moves; home 7 gives 1 >= 2 and it stays,
        // as a move would put it before its home.
        if (((next - home) & kReservedSlotMask) >= ((next - hole) & kReservedSlotMask)) {
            m_reservedSlots[hole] = m_reservedSlots[next];
            hole = next;
        }
    }
    m_reservedSlots[hole] = kFree;
}

int StrategyResultTable::AppendCandidate(std::int32_t value)
{
    assert(!IsFull());
    const int row = m_rowsInUse++;
    std::int32_t* const values = m_values.data() + static_cast<std::ptrdiff_t>(row) * m_width;
    values[0] = value;
    std::copy(m_candidate.begin(), m_candidate.end(), values + 1);
    // Index hashes the values stored in the row, so they must be copied first.
    Index(row);
    return row;
}

void StrategyResultTable::SwapRows(int a, int b)
{
    if (a == b)
        return;
    // Each slot follows its values to their new row.
    const unsigned slotA = SlotOf(a);
    // Both slots are looked up before the swap, because SlotOf hashes the values a row holds at
    // that moment.
    const unsigned slotB = SlotOf(b);
    std::swap_ranges(m_values.begin() + std::ptrdiff_t(a) * m_width, m_values.begin() + std::ptrdiff_t(a + 1) * m_width,
                     m_values.begin() + std::ptrdiff_t(b) * m_width);
    m_slots[slotA] = static_cast<std::uint16_t>(b + 1);
    m_slots[slotB] = static_cast<std::uint16_t>(a + 1);
}

unsigned StrategyResultTable::SlotOf(int row) const
{
    unsigned slot = Slot(Parameters(row));
    // Compares row numbers, not values, so rows with equal parameters are told apart. A row that
    // is not indexed would keep this loop running forever.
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

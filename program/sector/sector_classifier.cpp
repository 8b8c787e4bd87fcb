/*
 * Builds a sector division bottom-up. Calculate() puts single stocks into the first n slots, then
 * lets MergeBestPair() join two clusters per step and records the figures and a copy of the
 * clusters. The query methods read these records, not the slots, so Calculate() has to run first.
 * Classification() turns one recorded step into named sectors.
 */
#include "sector_classifier.h"

#include "sector_doc.h"
#include "sector_text.h"

#include <algorithm>

ZAsrClassifier::ZAsrClassifier(const ZSectorDoc& doc, std::vector<std::string> stockNames)
    : m_doc(doc), m_names(std::move(stockNames))
{
}

std::unique_ptr<ZSector> ZAsrClassifier::SingleStock(const std::string& name) const
{
    auto cluster = std::make_unique<ZSector>();
    cluster->AddStock(name);
    // PairCorrelation() dereferences the index of both slots, so a cluster needs its index before
    // it becomes active.
    cluster->ComputeIndex(m_doc);
    return cluster;
}

void ZAsrClassifier::Calculate(unsigned maxStocks, const std::function<bool(int, int)>& stop)
{
    maxStocks = std::max(maxStocks, kSmallestMaximum);
    const std::size_t n = m_names.size();
    // Steps that are not reached keep these defaults and an empty snapshot. n stocks allow at most
    // n - 1 merges, so the last step stays uncomputed.
    m_steps.assign(n, Step{});
    m_snapshots.clear();
    m_snapshots.resize(n);
    m_slots.clear();
    m_slots.resize(2 * n);
    m_correlations.clear();
    m_computed = 0;
    for (std::size_t i = 0; i < n; ++i)
        m_slots[i] = {true, SingleStock(m_names[i])};

    for (std::size_t p = 0; p < n; ++p) {
        if (stop && stop(static_cast<int>(p), static_cast<int>(n)))
            break;
        double best = 0;
        if (!MergeBestPair(maxStocks, &best))
            break;
        m_steps[p] = Count();
        m_steps[p].correlation = best;
        // Copies are needed because later merges deactivate slots and may overwrite them.
        m_snapshots[p] = ActiveCopies();
    }
}

namespace {

std::uint64_t pairKey(std::size_t i, std::size_t j)
{
    // The smaller slot goes into the upper 32 bits, so (5, 2) and (2, 5) share one cache entry.
    return std::uint64_t(std::min(i, j)) << 32 | std::max(i, j);
}

} // namespace

void ZAsrClassifier::ForgetCorrelations(std::size_t slot)
{
    for (std::size_t other = 0; other < m_slots.size(); ++other)
        m_correlations.erase(pairKey(slot, other));
}

double ZAsrClassifier::PairCorrelation(std::size_t i, std::size_t j)
{
    const std::uint64_t key = pairKey(i, j);
    if (const auto found = m_correlations.find(key); found != m_correlations.end())
        return found->second;
    ++m_computed;
    // Both slots must hold a cluster with a computed index.
    const double value = m_doc.Correlation(*m_slots[i].cluster->index, *m_slots[j].cluster->index);
    m_correlations.emplace(key, value);
    return value;
}

bool ZAsrClassifier::MergeBestPair(unsigned maxStocks, double* best)
{
    // Only a strictly higher value wins, so of equal values the first pair
    // in slot order is merged.
    double bestValue = -10;
    std::size_t first = 0, second = 0;
    bool found = false;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        if (!m_slots[i].active)
            continue;
        const std::size_t sizeI = m_slots[i].cluster->members.size();
        for (std::size_t j = i + 1; j < m_slots.size(); ++j) {
            // The size test comes before the correlation, so a pair that cannot merge costs no
            // computation. With a maximum of 3, 1 + 2 fits and 2 + 2 does not.
            if (!m_slots[j].active || sizeI + m_slots[j].cluster->members.size() > maxStocks)
                continue;
            if (const double x = PairCorrelation(i, j); x > bestValue) {
                bestValue = x;
                first = i;
                second = j;
                found = true;
            }
        }
    }
    if (!found)
        return false;
    const std::size_t n = m_names.size();
    // The search starts behind the single stocks, whose slots are not reused. The two clusters to
    // merge are still active here, so neither can be chosen and overwritten before it is copied.
    std::size_t free = n;
    while (m_slots[free].active)
        ++free;  // every merge frees two slots and fills one: one is always left
    // A reused slot still has its old cluster's values in the cache, and the new one would inherit
    // them. With four stocks, 0 + 1 may go to slot 4, 2 + 4 to slot 5 and 3 + 5 back into slot 4.
    if (m_slots[free].cluster)
        ForgetCorrelations(free);
    auto merged = std::make_unique<ZSector>(*m_slots[first].cluster);
    for (const auto& member : m_slots[second].cluster->members)
        merged->AddStock(std::make_unique<ZSectorStock>(*member));
    // The copied sector brings no index, and the next step compares this cluster by it.
    merged->ComputeIndex(m_doc);
    m_slots[free] = {true, std::move(merged)};
    m_slots[first].active = false;
    m_slots[second].active = false;
    *best = bestValue;
    return true;
}

ZAsrClassifier::Step ZAsrClassifier::Count() const
{
    Step counts;
    // The default marks a step without results, so counting has to start from 0.
    counts.unclassified = 0;
    for (const Slot& slot : m_slots) {
        if (!slot.active)
            continue;
        const int size = static_cast<int>(slot.cluster->members.size());
        if (size > 1)
            ++counts.sectors;
        else if (size == 1)
            ++counts.unclassified;
        counts.largest = std::max(counts.largest, size);
    }
    return counts;
}

ZSectorList ZAsrClassifier::ActiveCopies() const
{
    ZSectorList copies;
    for (const Slot& slot : m_slots)
        if (slot.active)
            copies.push_back(std::make_unique<ZSector>(*slot.cluster));
    return copies;
}

const ZSectorList* ZAsrClassifier::Snapshot(int step) const
{
    // The pointer returned below refers into m_snapshots and is valid until the next Calculate().
    if (step < 0 || step >= static_cast<int>(m_snapshots.size()) || !m_snapshots[std::size_t(step)])
        return nullptr;
    return &*m_snapshots[std::size_t(step)];
}

int ZAsrClassifier::SettleStep(int step) const
{
    const int n = StockCount();
    if (step < 0 || step >= n)
        step = n * 3 / 4;
    // A correlation below -1 marks a step that was not computed. With 3 stocks, a request for 99
    // becomes 9 / 4 = 2, which is never computed, and falls back to 1 if that step was merged.
    while (step > 0 && m_steps[std::size_t(step)].correlation < -1)
        --step;
    return step;
}

std::vector<std::string> ZAsrClassifier::GroupStocks(int step, int* sectorNumber) const
{
    const ZSectorList* row = Snapshot(step);
    if (!row)
        return {};
    const int n = StockCount();
    int& number = *sectorNumber;
    number = std::clamp(number, -1, n - 1);
    // The row also counts the stocks that stand alone, so this is only an upper bound; the loop
    // below lowers the number further until a sector matches.
    while (number >= 0 && number >= static_cast<int>(row->size()))
        --number;
    for (;;) {
        std::vector<std::string> names;
        int sector = -1;
        for (const auto& cluster : *row) {
            const bool alone = cluster->members.size() == 1;
            if (number < 0 && alone)
                names.push_back(cluster->members.front()->name);
            // The counter advances only on clusters of several stocks, so sector numbers skip the
            // single ones.
            if (number >= 0 && !alone && ++sector == number)
                names = cluster->StockNames();
        }
        // The search ends at -1 at the latest, where an empty list is a valid answer: no stock
        // stands alone.
        if (number < 0 || !names.empty())
            return names;
        --number;
    }
}

ZSectorList ZAsrClassifier::Classification(int step, const ZSectorList& documentSectors) const
{
    ZSectorList list;
    const ZSectorList* row = Snapshot(step);
    if (!row)
        return list;
    auto rest = std::make_unique<ZSector>(SectorText(res_ids::IDS_ASR_REST));
    int k = 1;
    for (const auto& cluster : *row) {
        if (cluster->members.size() == 1) {
            rest->AddStock(std::make_unique<ZSectorStock>(*cluster->members.front()));
            continue;
        }
        auto sector = std::make_unique<ZSector>(*cluster);
        // The number follows slot order, while InsertSector() places the sector by the text of its
        // name.
        sector->name = SectorText(res_ids::IDS_ASR_SECTOR_N, {std::to_string(k++)});
        InsertSector(list, std::move(sector));
    }
    if (!rest->members.empty())
        InsertSector(list, std::move(rest));

    if (documentSectors.size() >= 2)
        for (const auto& sector : list) {
            const ZSector* best = nullptr;
            int bestCount = 0;
            for (const auto& old : documentSectors) {
                int count = 0;
                for (const auto& member : sector->members)
                    count += old->FindStock(member->name) ? 1 : 0;
                // Only a higher count wins, so a tie goes to the earlier document sector, and a
                // sector that shares no stock keeps its own name.
                if (count > bestCount) {
                    best = old.get();
                    bestCount = count;
                }
            }
            if (best)
                sector->name = best->name;
        }
    // Two new sectors can overlap most with the same document sector and so carry the same name
    // here.
    MakeNamesDistinct(list);
    return list;
}

void MakeNamesDistinct(ZSectorList& list)
{
    // Each change restarts the scan, because the longer name may equal another one. For X, X, X
    // the second becomes XA, then the third becomes XA, which now equals the second and grows to
    // XAA.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < list.size() && !changed; ++i)
            for (std::size_t j = i + 1; j < list.size() && !changed; ++j)
                if (list[j]->name == list[i]->name) {
                    list[j]->name += "A";
                    changed = true;
                }
    }
}

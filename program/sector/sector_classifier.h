#pragma once
// ZAsrClassifier: the automatic sector classification without its dialog.
// Every stock starts as a cluster of its own; each step merges the two
// clusters whose indexes correlate best, as long as the merged cluster holds
// no more than the maximum number of stocks. Every step's clusters are kept,
// so that the user can choose the step to apply.
//
// Clusters live in 2n slots. The correlation of a pair of slots is computed
// once and cached until a merge puts a new cluster into one of them.
#include "sector.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class ZSectorDoc;

class ZAsrClassifier {
public:
    static constexpr double kNotComputed = -100;
    static constexpr int kNoneUnclassified = 999999;
    static constexpr unsigned kSmallestMaximum = 3;

    struct Step {
        double correlation = kNotComputed;  // of the merged pair
        int sectors = 0;                    // clusters of more than one stock
        int unclassified = kNoneUnclassified;
        int largest = 0;                    // stocks of the largest cluster
    };

    ZAsrClassifier(const ZSectorDoc& doc, std::vector<std::string> stockNames);

    int StockCount() const { return static_cast<int>(m_names.size()); }

    // Runs every step; stop(step, steps) is asked before each step and ends
    // the calculation when it returns true. A maximum below 3 counts as 3.
    void Calculate(unsigned maxStocks, const std::function<bool(int step, int steps)>& stop = {});
    bool HasResults() const { return !m_steps.empty(); }
    const std::vector<Step>& Steps() const { return m_steps; }
    // The clusters after the merge of step, in slot order; null for a step
    // that was not computed.
    const ZSectorList* Snapshot(int step) const;
    // How many pair correlations were computed (the cache's misses).
    std::int64_t CorrelationsComputed() const { return m_computed; }

    // The step to show for the one asked: out of range gives n * 3 / 4, and
    // a step not computed gives the last computed one below it (or 0).
    int SettleStep(int step) const;
    // The stocks of the group sectorNumber of the step: -1 the stocks alone in
    // their cluster, 0 and up the sectors in slot order. The number settles
    // on an existing group (the last sector, or -1).
    std::vector<std::string> GroupStocks(int step, int* sectorNumber) const;

    // The division of the step: the sectors "Sector k" in slot order and
    // "Rest" for the stocks alone, named after the document's sector they
    // share most stocks with (when the document has at least two), with equal
    // names made distinct by appending "A". Empty without a snapshot.
    ZSectorList Classification(int step, const ZSectorList& documentSectors) const;

private:
    struct Slot {
        bool active = false;
        std::unique_ptr<ZSector> cluster;
    };

    std::unique_ptr<ZSector> SingleStock(const std::string& name) const;
    double PairCorrelation(std::size_t i, std::size_t j);
    void ForgetCorrelations(std::size_t slot);
    bool MergeBestPair(unsigned maxStocks, double* best);
    Step Count() const;
    ZSectorList ActiveCopies() const;

    const ZSectorDoc& m_doc;
    std::vector<std::string> m_names;
    std::vector<Slot> m_slots;
    std::vector<Step> m_steps;
    std::vector<std::optional<ZSectorList>> m_snapshots;
    std::unordered_map<std::uint64_t, double> m_correlations;
    std::int64_t m_computed = 0;
};

// Makes equal names of the list distinct: of each namesake pair the second
// sector in list order gets "A" appended, so X, X, X become X, XA, XAA.
void MakeNamesDistinct(ZSectorList& list);

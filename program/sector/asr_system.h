#pragma once
// ZAsrSystem: a sector-rotation system, a set of trading rules over the
// sectors of one sector document: weighted (strategy key, schema name)
// pairs, how the stock to trade is chosen, the correlation a sector needs to
// take part, and the portfolio the system advises. The record is here; the
// day-by-day engine that runs it is in asr_engine.cpp.
//
// Stored form (framework strings, framework string lists):
//   GUID id, name, group, GUID schema id, keys (list), schema names (list),
//   int32 weight per key, int32 selection method, double threshold,
//   int32 automatic, portfolio file.
#include "com_types.h"
#include "transaction.h"
#include "zlist.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Archive;
class ZPortfolio;
class ZSector;
class ZSectorDoc;
class ZStock;
class ZStratInfo;
struct ZStratSchema;

enum ZAsrSelection : int { kBestChi = 0, kLowestRelative = 1, kHighestRelative = 2 };

// A framework string list: a uint16 count (0xFFFF and a uint32 beyond), then the strings.
void WriteFrameworkStringList(Archive& ar, const std::vector<std::string>& list);
std::vector<std::string> ReadFrameworkStringList(Archive& ar);

// The path of a system's portfolio file: a full path as it stands, a bare
// name in the data directory.
std::string AsrPortfolioPath(const std::string& file);

class ZAsrSystem {
public:
    // A new id and the defaults: "Nieuw systeem" in "Algemeen", threshold
    // 0.8, best correlation, manual, no portfolio file.
    ZAsrSystem();
    // A new id with the source's settings.
    ZAsrSystem(const ZAsrSystem& other);
    // The settings; the target keeps its id and its portfolios.
    ZAsrSystem& operator=(const ZAsrSystem& other);
    // Moves keep the id: a system that changes place in the document's array stays itself.
    ZAsrSystem(ZAsrSystem&& other) noexcept;
    ZAsrSystem& operator=(ZAsrSystem&& other) noexcept;
    virtual ~ZAsrSystem();

    // Reads or writes the record; a read throws ArchiveException on damage
    // (a schema-name count that differs from the key count too) and then
    // leaves the record as it was.
    virtual void Serialize(Archive& ar);

    // ---- the engine
    // Simulates the system over its schema's period into a new result
    // portfolio, or (advice) the working date alone into the result portfolio
    // the caller set. False with a message naming the system when its schema
    // is missing; true also when the user stopped the run.
    bool Run(ZSectorDoc& doc, bool advice);
    // The advice of the working date for current, run on a copy of it.
    void ComputeAdvice(ZSectorDoc& doc, ZList<ZTransaction>* closeList, ZList<ZTransaction>* openList,
                       const ZPortfolio& current);

    // The engine's steps, public for tests.
    void ScoreSector(ZSectorDoc& doc, ZSector& sector, unsigned day) const;
    ZStock* SelectStock(ZSectorDoc& doc, const ZSector& sector, unsigned day, bool optionsOnly, bool bearish) const;
    // False when no position holds shares of the sector's stocks.
    bool SellSectorStocks(ZSectorDoc& doc, const ZSector& sector, unsigned day);
    void BuySectorStock(ZSectorDoc& doc, const ZSector& sector, unsigned day);
    void CloseSectorOptions(ZSectorDoc& doc, const ZSector& sector, unsigned day, bool bullish);
    void OpenSectorOption(ZSectorDoc& doc, const ZSector& sector, unsigned day, bool bearish, int side);
    // False when it found no option position open.
    bool HandleExpiries(ZSectorDoc& doc, unsigned day);
    void BookDividends(ZSectorDoc& doc, unsigned day);

    GUID id{};
    std::string name = "Nieuw systeem";
    std::string group = "Algemeen";
    GUID schemaId{};
    std::vector<std::string> keys;
    std::vector<std::string> schemaNames;
    std::vector<std::int32_t> weights;
    std::int32_t selection = kBestChi;
    double threshold = 0.8;
    std::int32_t automatic = 0;
    std::string portfolioFile;

    std::unique_ptr<ZPortfolio> result;
    std::unique_ptr<ZPortfolio> linked;
    double maxTransaction = 0;  // currency units, taken from the schema at each run

    // One strategy entry of a sector as it takes part in a pair of the system.
    struct ActiveEntry {
        const ZStratInfo* entry;
        int weight;
        int lookBack;     // days: the period of the entry's schema
        bool stockOnly;
        bool writing;
        int lastDay = -1;  // the last day before the scored one with a signal, -1 none
        int lastSignal = 0;
    };

private:
    void AssignSettings(const ZAsrSystem& other);
    // The entries of the sector in pair order, as they match the system's pairs.
    std::vector<ActiveEntry> ActiveEntries(ZSectorDoc& doc, const ZSector& sector) const;
    // What scoring takes of a sector's entries besides their signals: the
    // mean weights of its share and option entries and the side of its options.
    struct ScoreBasis {
        int stockEntries = 0;
        double stockMean = 0;
        int optionEntries = 0;
        double optionMean = 0;
        int side = 0;
    };
    static ScoreBasis BasisOf(const std::vector<ActiveEntry>& entries);
    // Sets the sector's state, action and side from its entries' signals of
    // the day, and moves each entry's most recent signal on to that day.
    void Score(ZSector& sector, std::vector<ActiveEntry>& entries, const ScoreBasis& basis, unsigned day) const;
    // Whether the entry takes part in pair i: its key and its schema's name.
    bool Matches(ZSectorDoc& doc, const ZStratInfo& entry, std::size_t pair) const;
    bool Qualifies(const ZSector& sector) const;
    void ComputeSectorSignals(ZSectorDoc& doc, ZSector& sector);
    // Runs the days start..end into the result portfolio, up to a stop request.
    void SimulateDays(ZSectorDoc& doc, unsigned start, unsigned end);
};

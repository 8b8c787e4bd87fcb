#pragma once
// The division of a sector document: ZSector, a sector with its member stocks
// and strategy entries, and ZSectorStock, one member. Derived data (relative
// series, index, correlations, option candidates) is rebuilt from the price
// document and never stored.
//
// Stored forms (inside the .asr file):
//   member: counted-string name, uint8 selected, int32 colour;
//   sector: counted-string name, uint8 selected, int32 colour, int32 k,
//           k members, int32 m, m ZStratInfo records.
#include "day_series.h"
#include "option_candidates.h"
#include "strat_records.h"
#include "win_types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Archive;
class ZSectorDoc;
class ZStock;

// COLORREF: 0x00BBGGRR.

inline constexpr COLORREF kDefaultSectorColour = 0xC8C8C8;

// The draws of the palette's random colours; the default is seeded once from
// the time. Tests install their own.
using ColourDraw = std::function<unsigned()>;
void SetColourDraw(ColourDraw draw);

// A colour of the 64-colour palette (components 0, 85, 170, 255); black is
// 0x010101, so that it stays distinguishable from "no colour".
COLORREF RandomColour();

// The two correlation measures over the days on which both series have a value.
double StandardChi(const ZDaySeries& x, const ZDaySeries& y);
double SurfaceChi(const ZDaySeries& x, const ZDaySeries& y);

class ZSectorStock {
public:
    ZSectorStock() = default;
    explicit ZSectorStock(std::string stockName) : name(std::move(stockName)) {}
    // Name, selected flag and colour; no derived data.
    ZSectorStock(const ZSectorStock& other);
    ZSectorStock& operator=(const ZSectorStock&) = delete;

    bool IsEqual(const std::string& other) const { return name == other; }
    bool Differs(const std::string& other) const { return name != other; }

    // The first selection of a member in the default colour draws a colour.
    void SetSelected(std::uint8_t flag);
    void Serialize(Archive& ar);

    // The closes of the document's window, scaled to a mean of 10000; no
    // series for a stock the price document lacks.
    void ComputeSeries(const ZSectorDoc& doc);
    // The option series a listed exchange would offer on the day.
    void UpdateOptionCandidates(const ZSectorDoc& doc, unsigned day);
    // The same with the member's stock already looked up (null: none).
    void UpdateOptionCandidates(const ZStock* stock, unsigned day);
    // The upkeep of each day from first to last.
    void UpdateOptionCandidates(const ZStock* stock, unsigned first, unsigned last);

    std::string name;
    std::uint8_t selected = 0;
    COLORREF colour = kDefaultSectorColour;
    std::unique_ptr<ZDaySeries> relative;
    double correlation = 0;
    std::unique_ptr<ZOptionCandidates> optionCandidates;
};

class ZSector {
public:
    using Members = std::vector<std::unique_ptr<ZSectorStock>>;
    using Entries = std::vector<std::unique_ptr<ZStratInfo>>;

    ZSector() = default;
    explicit ZSector(std::string sectorName) : name(std::move(sectorName)) {}
    // Name, flag, colour, copies of the members and of the strategy entries.
    ZSector(const ZSector& other);
    ZSector& operator=(const ZSector&) = delete;

    bool IsLess(const ZSector& other) const { return name < other.name; }
    std::string GetName() const { return name; }

    void SetSelected(std::uint8_t flag);
    // Reads (replacing members and entries) or writes the record; a read
    // throws ArchiveException on damage.
    void Serialize(Archive& ar);

    // Inserts a member in ascending name order (before equal names).
    ZSectorStock& AddStock(std::unique_ptr<ZSectorStock> member);
    ZSectorStock& AddStock(const std::string& stockName);
    ZSectorStock* FindStock(const std::string& stockName) const;
    std::vector<std::string> StockNames() const;

    // Member series, the index of the days on which every member has a value,
    // and each member's correlation with it.
    void ComputeIndex(const ZSectorDoc& doc);
    double GetMeanCorrelation() const;

    void AddStratInfo(const ZStratInfo& entry);
    void RemoveStratInfo(const std::string& group, const std::string& entryName);
    void ClearStratInfos() { entries.clear(); }
    ZStratInfo* FindStratInfo(const std::string& group, const std::string& entryName) const;

    std::string name;
    std::uint8_t selected = 0;
    COLORREF colour = kDefaultSectorColour;
    Members members;
    Entries entries;
    std::unique_ptr<ZDaySeries> index;

    // The engine's scratch of one simulated day.
    int state = 0;
    int action = 0;
    int side = 2;
};

using ZSectorList = std::vector<std::unique_ptr<ZSector>>;

// Inserts a sector in ascending name order (before equal names).
ZSector& InsertSector(ZSectorList& list, std::unique_ptr<ZSector> sector);
// A list of copies of every sector of source.
ZSectorList CopySectors(const ZSectorList& source);

#pragma once
// The named constructions: each name and its legs as data, so that the
// builder has one loop instead of a branch per construction. Two-way
// constructions are named "long " or "short " plus their list name; the
// short form turns every buy into a write and every write into a buy.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class ZLegKind { Shares, Buy, Write };

struct ZConstructionLeg {
    ZLegKind kind;
    int amount;       // shares for the stock leg, contracts for an option
    bool isCall;
    int strikeSteps;  // the strike is K0 plus this many strike steps
    bool farExpiry;   // expires in E2 instead of E1
};

struct ZConstructionEntry {
    const char* listName;  // the key; also the choice list's entry
    bool twoWay;           // offered as "long " and "short " + listName
    std::span<const ZConstructionLeg> legs;
};

// The entry for hand-entered positions: it builds no legs.
inline constexpr std::string_view kPortfolioEntry = "Portefeuille";
// The one construction that needs no options.
inline constexpr std::string_view kSharesOnly = "Aandelen";

// Every entry of the choice list, "Portefeuille" included, in the list's order.
std::span<const ZConstructionEntry> ConstructionEntries();
// The legs of a construction name ("Aandelen", "long Call", "short Condor"),
// in the order they are added; none for an unknown name and for "Portefeuille".
std::optional<std::vector<ZConstructionLeg>> ConstructionLegs(std::string_view name);
// The name the builder keys on for a list entry and a direction (long: true).
std::string ConstructionName(const ZConstructionEntry& entry, bool isLong);

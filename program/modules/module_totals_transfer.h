#pragma once
// The transfer between a module tree and the strategies' totals files: per
// stock and strategy the best parameter values, their result and its date.
// "Module to totals" rewrites each chosen strategy's totals file from the best
// stock module per stock; "totals to module" copies each row of the file into
// every stock module of that stock and strategy. Messages go through the
// message seam; the dialog only chooses the entries.
#include <array>
#include <string>
#include <vector>

class ZModuleDoc;
class ZStrategyCatalog;

enum ZModTotDirection : int { kModuleToTotals = 0, kTotalsToModule = 1 };

// One strategy variant that a schema of the tree uses.
struct ZModTotEntry {
    std::string schema;
    std::string display;  // the catalogue's text of the plug-in specification
    std::string key;
    std::string descriptor;

    // "<schema>@<display> (<key>)@<descriptor>"
    std::string Text() const;
    // The text of the strategy column: display and key.
    std::string StrategyText() const { return display + " (" + key + ')'; }
};

// One flag per classification letter, in the order A, S, F, O, W, P.
using ZClassFilter = std::array<bool, 6>;
inline constexpr char kClassLetters[] = "ASFOWP";
// Whether the letter that ends the entry's key is one the filter keeps.
bool PassesClassFilter(const ZModTotEntry& entry, const ZClassFilter& filter);

class ZModuleTotalsTransfer {
public:
    explicit ZModuleTotalsTransfer(ZModuleDoc& doc) : m_doc(doc) {}

    // Whether the tree has a strategy schema to transfer for.
    bool HasSchemas() const;

    // Per variant of the catalogue (null: none) and schema of the tree, in
    // catalogue order: the variants that a stock module of a listed stock uses
    // under that schema; for totals to module only those whose totals file
    // exists. A stop request keeps what was collected so far.
    std::vector<ZModTotEntry> CollectEntries(ZModTotDirection direction, const ZStrategyCatalog* catalogue) const;

    struct Outcome {
        int written = 0;  // totals files transferred
        int failed = 0;   // totals files that could not be written
    };
    // Both end with the closing message.
    Outcome ModuleToTotals(const std::vector<ZModTotEntry>& selected);
    Outcome TotalsToModule(const std::vector<ZModTotEntry>& selected);

private:
    ZModuleDoc& m_doc;
};

#pragma once
// The work of the system dialog without its widgets: what the dialog lists
// (the systems' groups, one weight row per strategy and schema the sectors
// carry), the weights as typed, the portfolio file as shown and as stored,
// the start capital a portfolio file already defines, the new portfolio
// file, and storing the dialog's values in a system.
#include "com_types.h"
#include "date.h"

#include <cstdint>
#include <string>
#include <vector>

class CQuorinDoc;
class ZAsrSystem;
class ZSectorDoc;

struct ZAsrWeightRow {
    std::string key;
    std::string schema;
    std::string weight = "0";
    bool operator==(const ZAsrWeightRow&) const = default;
};

// What the dialog shows and the user changes.
struct ZAsrSystemFields {
    std::string name;
    std::string group;
    GUID schemaId{};
    std::vector<ZAsrWeightRow> weights;
    std::int32_t selection = 0;  // ZAsrSelection
    double threshold = 0.8;
    bool automatic = false;
    std::string portfolioFile;
    double startCapital = 10000;
};

namespace asr_system_form {

// Why the document cannot hold a system yet: a message id, or 0.
unsigned MissingPrerequisite(const ZSectorDoc& doc);
// The groups of the document's systems, each once, sorted.
std::vector<std::string> Groups(const ZSectorDoc& doc);
// One row per (strategy key, schema name) the sectors' entries carry, weight
// "0", sorted by key and schema; entries whose schema is gone are left out.
std::vector<ZAsrWeightRow> WeightRows(const ZSectorDoc& doc);

// The fields of a new system (editing null: the first group, else the
// default one) or of the one being edited; a pair of the system that no row carries any more is dropped.
ZAsrSystemFields FieldsOf(const ZSectorDoc& doc, const ZAsrSystem* editing);

// A weight is taken only as its own "%ld" form: "12" and "-2", not "012", " 1" or "1.5".
bool AcceptsWeight(const std::string& text);
// Two quick presses flip "0" and "1"; other weights stay.
std::string ToggledWeight(const std::string& weight);

// The portfolio file as the dialog shows it: without the data directory in front.
std::string ShownPortfolioText(const std::string& typed);
// The full path a typed portfolio file stands for, with the extension ".pfd".
std::string PortfolioFilePath(const std::string& typed);

struct StartCapital {
    double value = 0;       // currency units, 0 when the file does not define one
    bool fromFile = false;  // the file's first transaction is a deposit: not to be typed
};
StartCapital ReadStartCapital(const std::string& typed, CQuorinDoc* prices);

// Writes a new portfolio file at path holding one deposit of startCapital
// on the working date; an existing file is left alone. False when the file
// could not be written (the user was told why).
bool CreatePortfolioFile(const std::string& path, double startCapital, ZDate working, CQuorinDoc* prices);

// The fields into system: name, group, schema, the pairs with a weight other
// than 0 in row order, selection, threshold, type and the portfolio path.
void Store(const ZAsrSystemFields& fields, const std::string& portfolioPath, ZAsrSystem& system);

}  // namespace asr_system_form

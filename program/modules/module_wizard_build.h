#pragma once
// What the module wizard builds below its target: the nodes that combine a
// set of stocks with a set of strategies under one strategy schema. Existing
// nodes are reused as they are, so a second run adds only what is missing.
#include <optional>
#include <string>
#include <vector>

class ZModule;
class ZModuleDoc;

enum ZMdlWizScheme : int {
    kNoScheme = 0,
    kByStrategy = 1,  // one sub-module per strategy, below it one stock module per stock
    kByStock = 2,     // one sub-module per stock, below it one stock module per strategy
    kStocksOnly = 3,  // one stock module per stock directly below the target
};

// One strategy of the wizard's list: "<descriptor> (<key>)".
struct ZStrategyEntry {
    std::string descriptor;
    std::string key;

    // The entry of a chosen strategy: its key from the strategy itself.
    static ZStrategyEntry For(const std::string& descriptor);
    std::string Text() const { return descriptor + " (" + key + ')'; }
    // Split at the first " ("; empty for a text without it.
    static std::optional<ZStrategyEntry> Parse(const std::string& text);
};

struct ZModuleWizardChoice {
    ZMdlWizScheme scheme = kNoScheme;
    std::string schema;
    std::vector<ZStrategyEntry> strategies;
    std::vector<std::string> stocks;
};

// Builds the choice below target and then turns every strategy descriptor of
// the document into its key.
void BuildModuleWizardTree(ZModuleDoc& doc, ZModule& target, const ZModuleWizardChoice& choice);

/*
 * Grows the module tree below a target from chosen stocks and strategies. BuildModuleWizardTree
 * first writes the schema on the target, then runs the one builder that fits the scheme, and last
 * turns descriptors into names over the whole document. The builders look for a child by name
 * before adding one, so names act as keys and existing nodes keep their contents. Until that last
 * step the new nodes carry full descriptors, which binding a strategy needs.
 */
#include "module_wizard_build.h"

#include "module_doc.h"
#include "sy_binding.h"

#include <memory>

namespace props = module_props;

namespace {

// Compares direct children only, by exact name. The result stays owned by parent; null means the
// name is still free.
ZModule* FindChildNamed(ZModule& parent, const std::string& name)
{
    for (const auto& child : parent.GetChildren())
        if (child->Name() == name)
            return child.get();
    return nullptr;
}

// The strategy's parameters at its own values, money parameters first.
std::vector<ZModuleParam> DefaultParameters(const std::string& descriptor)
{
    // Bound without a price document: just the parameter names and values are read, no back-test
    // runs.
    ZSy strategy(nullptr, descriptor);
    std::vector<ZModuleParam> parameters;
    for (int i = 0; i < strategy.MoneyParamCount(); ++i)
        parameters.push_back({strategy.MoneyParams()[i].name, strategy.MoneyParams()[i].value});
    for (int i = 0; i < strategy.StrategyParamCount(); ++i)
        parameters.push_back({strategy.StrategyParams()[i].name, strategy.StrategyParams()[i].value});
    return parameters;
}

ZModule* FindOrAddSubModule(ZModule& parent, const std::string& name, const char* property,
                            const std::string& value, std::int32_t flag)
{
    // A node found by name comes back untouched: value and flag apply to a new node only.
    if (ZModule* found = FindChildNamed(parent, name))
        return found;
    auto node = std::make_unique<ZSubModule>();
    node->SetProperty(props::kName, name);
    node->SetOrAddProperty(property, value, flag);
    return parent.AddChild(std::move(node));
}

// An empty stock or strategy is one that the parent sub-module supplies: the by-strategy scheme
// leaves the strategy empty, the by-stock scheme the stock.
void AddStockModule(ZModule& parent, const std::string& name, const std::string& stock,
                    const std::string& strategy, const std::vector<ZModuleParam>& parameters)
{
    auto node = std::make_unique<ZStockModule>();
    node->SetProperty(props::kName, name);
    node->SetProperty(props::kStock, stock);
    node->SetProperty(props::kStrategy, strategy);
    for (const ZModuleParam& parameter : parameters)
        node->AddParameter(parameter.name, parameter.value);
    parent.AddChild(std::move(node));
}

void BuildByStrategy(ZModule& target, const ZModuleWizardChoice& choice)
{
    for (const ZStrategyEntry& entry : choice.strategies) {
        ZModule* sub = FindOrAddSubModule(target, entry.key, props::kStrategy, entry.descriptor, kChosen);
        std::optional<std::vector<ZModuleParam>> parameters;  // bound once, when a stock module needs them
        for (const std::string& stock : choice.stocks) {
            // Also catches a stock listed twice in the choice, since its first occurrence is a
            // child by now.
            if (FindChildNamed(*sub, stock))
                continue;
            if (!parameters)
                parameters = DefaultParameters(entry.descriptor);
            AddStockModule(*sub, stock, stock, {}, *parameters);
        }
    }
}

void BuildByStock(ZModule& target, const ZModuleWizardChoice& choice)
{
    for (const std::string& stock : choice.stocks) {
        ZModule* sub = FindOrAddSubModule(target, stock, props::kStock, stock, kUserAdded);
        // The strategy is bound here for each missing pair: two stocks and two strategies bind
        // four times on a first run and not at all on a rerun.
        for (const ZStrategyEntry& entry : choice.strategies)
            if (!FindChildNamed(*sub, entry.key))
                AddStockModule(*sub, entry.key, {}, entry.descriptor, DefaultParameters(entry.descriptor));
    }
}

// The stock modules take the strategy the target's branch gives them.
void BuildStocksOnly(ZModuleDoc& doc, ZModule& target, const ZModuleWizardChoice& choice)
{
    for (const std::string& stock : choice.stocks) {
        if (FindChildNamed(target, stock))
            continue;
        auto node = std::make_unique<ZStockModule>();
        node->SetProperty(props::kName, stock);
        node->SetProperty(props::kStock, stock);
        // The node must hang in the tree before its parameters are reset, because its strategy
        // comes from the nodes above it. The cast holds since AddChild returns the node made here.
        doc.ResetParameters(static_cast<ZStockModule&>(*target.AddChild(std::move(node))));
    }
}

}  // namespace

ZStrategyEntry ZStrategyEntry::For(const std::string& descriptor)
{
    ZSy strategy(nullptr, descriptor);
    return {descriptor, strategy.GetName()};
}

// For "/p/x.sy|A| (Name-A)" the separator is at 10, so the descriptor is the first ten characters
// and the key "Name-A". Without a closing parenthesis the key runs to the end of the text.
std::optional<ZStrategyEntry> ZStrategyEntry::Parse(const std::string& text)
{
    const std::size_t open = text.find(" (");
    if (open == std::string::npos)
        return std::nullopt;
    const std::string rest = text.substr(open + 2);
    return ZStrategyEntry{text.substr(0, open), rest.substr(0, rest.find(')'))};
}

void BuildModuleWizardTree(ZModuleDoc& doc, ZModule& target, const ZModuleWizardChoice& choice)
{
    target.SetOrAddProperty(props::kSchema, choice.schema, kChosen);
    switch (choice.scheme) {
    case kByStrategy:
        BuildByStrategy(target, choice);
        break;
    case kByStock:
        BuildByStock(target, choice);
        break;
    case kStocksOnly:
        BuildStocksOnly(doc, target, choice);
        break;
    case kNoScheme:
        break;
    }
    // Starts at the root, so descriptors outside the target become names too.
    if (ZModule* root = doc.Root())
        doc.DescriptorsToNames(*root);
}

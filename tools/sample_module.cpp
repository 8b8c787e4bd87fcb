/*
 * Builds a module tree in memory and saves it as "sample.mdl". Build hangs a schema node, two
 * sub-modules with five and three stock modules, and a portfolio node under one root, where each
 * parent owns its children. Write then serialises the tree into an Archive and saves that. Nodes
 * refer to one another by name, so names that occur twice must stay equal.
 */
#include "sample_module.h"

#include "archive.h"
#include "module_file.h"
#include "module_tree.h"

#include <cstdio>
#include <memory>
#include <string>

namespace sample_module {
namespace {

namespace props = module_props;

// Serves both as the name of the schema node and as the schema property of the sub-modules, which
// keeps the two the same.
constexpr const char* kSchema = "Standaard";

// The strategies' descriptors without a folder: a module file reads them in
// whatever strategy folder the user has.
constexpr const char* kAverages = "ma_crossover.sy|A|Aandelen";
constexpr const char* kBreakout = "breakout.sy|A|";

// The stock's name fills both the name and the stock property. The parent takes ownership of the
// finished node.
void AddStockModule(ZModule& parent, const char* stock, const char* name1, int value1, const char* name2, int value2)
{
    auto module = std::make_unique<ZStockModule>();
    module->SetProperty(props::kName, stock);
    module->SetProperty(props::kStock, stock);
    module->AddParameter(name1, value1);
    module->AddParameter(name2, value2);
    parent.AddChild(std::move(module));
}

ZModule& AddSubModule(ZModule& root, const char* name, const char* strategy)
{
    auto sub = std::make_unique<ZSubModule>();
    sub->SetProperty(props::kName, name);
    sub->SetOrAddProperty(props::kStrategy, strategy, kUserAdded);
    sub->SetOrAddProperty(props::kSchema, kSchema, kUserAdded);
    sub->SetOrAddProperty(props::kPortfolioLabel, name, kUserAdded);
    // The tree owns the node from here on; the reference stays good only as long as the root
    // lives.
    return *root.AddChild(std::move(sub));
}

// Looks at direct children only and gives the first of the type, or null when there is none.
ZModule* ChildOfType(ZModule& node, std::int32_t type)
{
    for (const auto& child : node.GetChildren())
        if (child->Type() == type)
            return child.get();
    return nullptr;
}

std::unique_ptr<ZMainModule> Build(const std::filesystem::path& folder)
{
    auto root = std::make_unique<ZMainModule>("Voorbeeldmodule");

    auto schema = std::make_unique<ZStratModule>();
    schema->SetProperty(props::kName, kSchema);
    // A new ZMainModule must already hold this container, since the result of ChildOfType is used
    // at once. The same goes for the portfolio container below.
    ChildOfType(*root, kStratContainerModule)->AddChild(std::move(schema));

    ZModule& averages = AddSubModule(*root, "Gemiddelden", kAverages);
    for (const char* stock : {"ALDERHAVEN", "CORVELDT", "FLORIJNBANK", "KAMPERDUIN", "PELIKAAN"})
        AddStockModule(averages, stock, "Kort gemiddelde", 10, "Lang gemiddelde", 40);
    ZModule& breakout = AddSubModule(*root, "Uitbraak", kBreakout);
    for (const char* stock : {"BRUGWERF", "EEMSTAAL", "HAVIKSBERG"})
        AddStockModule(breakout, stock, "Periode hoogste koers", 20, "Periode laagste koers", 10);

    auto portfolio = std::make_unique<ZPfModule>();
    portfolio->SetProperty(props::kName, "Voorbeeld");
    portfolio->SetProperty(props::kFile, (folder / "sample.pfd").string());
    // Repeats the name of the first sub-module, so renaming that one means changing this text too.
    portfolio->SetProperty(props::kAdvice, "Gemiddelden\nGemiddelden,0,AF");
    portfolio->SetProperty(props::kCombinedSignal, "Standaard\n150,50,125,50,-125,-50");
    portfolio->SetProperty(props::kType, "Advies");
    ChildOfType(*root, kPfContainerModule)->AddChild(std::move(portfolio));
    return root;
}

}  // namespace

bool Write(const std::filesystem::path& folder)
{
    const std::filesystem::path file = folder / "sample.mdl";
    try {
        // Building, serialising and saving all lie inside the try, so an exception from any of
        // them becomes a message and false.
        Archive ar;
        module_file::Write(ar, *Build(folder), folder.string());
        ar.saveToFile(file);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), error.what());
        return false;
    }
    std::printf("%s: the sample module\n", file.c_str());
    return true;
}

}  // namespace sample_module

// The batch script's commands on a module document: /OPT optimises a node
// named by its path, /ADV writes a portfolio's advice into a file.
#include "module_doc.h"

#include "advice_lines.h"
#include "archive.h"
#include "log_file.h"
#include "message_box.h"
#include "module_text.h"
#include "portfolio.h"
#include "portfolio_storage.h"
#include "quorin_doc.h"
#include "safe_save.h"
#include "strategy_host.h"
#include "text_format.h"

#include <strings.h>

#include <ctime>
#include <filesystem>
#include <functional>

namespace {

namespace props = module_props;

// Returned when a command is refused or fails; 0 also covers unknown kinds, and 1 means that the
// call only closed an optimiser.
constexpr int kScriptError = -1;

// The portfolio node of that own name, compared ignoring case as the script does.
ZPfModule* FindScriptPortfolio(ZModule& node, const std::string& name)
{
    // Depth first in child order, so the first match wins. Only portfolio containers are entered;
    // a portfolio node below another kind of node is not found.
    for (const auto& child : node.GetChildren()) {
        if (child->Type() == kPfModule && strcasecmp(child->Name().c_str(), name.c_str()) == 0)
            return static_cast<ZPfModule*>(child.get());
        if (child->Type() == kPfContainerModule)
            if (ZPfModule* found = FindScriptPortfolio(*child, name))
                return found;
    }
    return nullptr;
}

std::string TimeOfDay()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FormatString("%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace

int ZModuleDoc::RunScriptCommand(int kind, const std::string& argument)
{
    // An open optimiser comes before any command: this call closes it and does not carry out the
    // requested command.
    if (m_optimiser) {
        m_optimiser->Close();
        return 1;
    }
    // Past this check the root exists, which writeAdvice relies on when it dereferences m_root.
    if (!m_window || !m_root)
        return kScriptError;
    m_window->Activate();
    if (kind == 1) {
        ZModule* node = m_root.get();
        std::vector<std::string> path;
        SplitString(argument, &path, '|');
        // The first name is the root's and is not compared.
        for (std::size_t i = 1; i < path.size(); ++i) {
            const auto& children = node->GetChildren();
            const auto next = std::find_if(children.begin(), children.end(),
                                           [&](const auto& child) { return child->Name() == path[i]; });
            // An unknown name ends the walk at the deepest node reached: "root|A|X" selects A and
            // still returns 0. Unlike portfolio names, these are compared with regard to case.
            if (next == children.end())
                break;
            node = next->get();
        }
        // The posted command carries no node, so the selection has to be made first.
        SelectModule(node);
        m_window->PostCommand(kOptimise);
        return 0;
    }
    if (kind == 2)
        return writeAdvice(argument);
    return 0;
}

int ZModuleDoc::writeAdvice(const std::string& argument)
{
    // Only the first comma separates: "P,geen/map/a.txt" gives "P" and "geen/map/a.txt". Later
    // commas belong to the file name, and blanks are not trimmed.
    const std::size_t comma = argument.find(',');
    if (comma == std::string::npos) {
        Alert("%s", ModuleText(res_ids::IDS_MDL_ADV_NO_FILE).c_str());
        return kScriptError;
    }
    const std::string name = argument.substr(0, comma);
    const std::string given = argument.substr(comma + 1);
    // A relative name is a file of the data folder, as for every script command.
    const std::string path = std::filesystem::path(given).is_absolute() ? given : GetStrategyHost().GetDataPath(given);
    ZPfModule* node = FindScriptPortfolio(*m_root, name);
    if (!node || !m_priceDoc) {
        Alert("%s", ModuleText(res_ids::IDS_MDL_ADV_NO_PORTFOLIO, {name}).c_str());
        return kScriptError;
    }
    ZPortfolio portfolio(m_priceDoc.get());
    const std::string portfolioFile = node->GetProperty(props::kFile);
    // Load reports failure by throwing. The log gets the reason, the message only the file.
    try {
        ZPortfolioFile(portfolio).Load(portfolioFile, true);
    } catch (const std::exception& error) {
        Log("/ADV: portfolio %s unreadable: %s", portfolioFile.c_str(), error.what());
        Alert("%s", ModuleText(res_ids::IDS_MDL_CANNOT_OPEN_PORTFOLIO, {portfolioFile}).c_str());
        return kScriptError;
    }
    ZDate d;
    m_priceDoc->CheckWorkingDate(&d, true);
    m_root->SetDate(d);
    bool valid = false;
    const std::vector<std::string> lines = ComputeAdviceTexts(*this, portfolio, node->Name(), d, &valid);
    // Lines are written even when valid is false, and a valid result without lines gives a file
    // with just the header. Only when both are lacking does the command stop, with no message from
    // here.
    if (!valid && lines.empty())
        return kScriptError;

    // The header repeats the whole argument, file name included, as in "Quorin advies voor
    // portefeuille1,advies.txt op 14:05:09".
    std::string text = "Quorin advies voor " + argument + " op " + TimeOfDay() + "\n";
    for (const std::string& line : lines)
        text += line + "\n";
    // The span only views text, so text must stay unchanged until the save returns.
    const SafeSaveResult saved = SaveFileSafely(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!saved) {
        Log("/ADV: cannot write %s: %s", path.c_str(), saved.error.c_str());
        Alert("%s", ModuleText(res_ids::IDS_MDL_ADV_CANNOT_WRITE, {path}).c_str());
        return kScriptError;
    }
    return 0;
}

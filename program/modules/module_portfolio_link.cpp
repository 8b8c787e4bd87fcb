/*
 * Links a module to a portfolio file, and offers the checks and name conversions needed for it.
 * LinkPortfolio first finds the container and, when a starting capital is given, creates the file;
 * only then does it label the target and add a portfolio node. A refusal therefore leaves the tree
 * as it was. It does not check the logical name or the extension itself, so callers do that
 * beforehand with the helpers here.
 */
#include "module_portfolio_link.h"

#include "file_utils.h"
#include "message_box.h"
#include "module_doc.h"
#include "module_file.h"
#include "module_text.h"
#include "portfolio.h"
#include "portfolio_storage.h"
#include "strategy_files.h"
#include "text_format.h"
#include "transaction.h"

#include <filesystem>
#include <limits>

namespace props = module_props;

namespace {

constexpr const char* kDefaultCombinedSignal = "Standaard\n150,50,125,50,-125,-50";
constexpr const char* kAdviceType = "Advies";
constexpr const char* kAutomaticType = "Automatisch";

// Checks the node itself and goes down into sub-modules only; labels on children of other types
// are not seen.
bool IsLogicalNameUsed(const ZModule& node, const std::string& name)
{
    if (node.GetProperty(props::kPortfolioLabel) == name)
        return true;
    for (const auto& child : node.GetChildren())
        if (child->Type() == kSubModule && IsLogicalNameUsed(*child, name))
            return true;
    return false;
}

bool HasChildNamed(const ZModule& parent, const std::string& name)
{
    for (const auto& child : parent.GetChildren())
        if (child->Name() == name)
            return true;
    return false;
}

// Looks only at the direct children of the root and returns the first match. The tree keeps
// ownership; null means no root or no container.
ZModule* PortfolioContainer(const ZModuleDoc& doc)
{
    if (const ZModule* root = doc.Root())
        for (const auto& child : root->GetChildren())
            if (child->Type() == kPfContainerModule)
                return child.get();
    return nullptr;
}

}  // namespace

// Climbs from the target to the root and puts each parent in front, giving for example
// "Hoofdmodule --> sub --> s".
std::string ModulePath(const ZModuleDoc& doc, const ZModule& target)
{
    std::string path = target.Name();
    for (const ZModule* parent = doc.FindParent(&target); parent; parent = doc.FindParent(parent))
        path = parent->Name() + " --> " + path;
    return path;
}

std::optional<std::int32_t> StartCapitalCents(const std::string& text)
{
    // Adding a half makes the later cast round to the nearest cent: 12.34 gives 1234.5 and then
    // 1234.
    const double cents = ParseNumber(text) * 100 + 0.5;
    // An amount of 0.004 gives 0.9 and is refused. The negated comparison also catches NaN, and
    // the upper limit keeps the cast within 32 bits.
    if (!(cents >= 1) || cents > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(cents);
}

std::string PortfolioPath(const std::string& name)
{
    return module_file::LoadedFileName(name, StrategyDataPath(""));
}

std::string NewPortfolioPath(std::string name)
{
    ReplaceExtension(&name, "pfd");
    return PortfolioPath(name);
}

bool HasPortfolioExtension(const std::string& path)
{
    // For a shorter path the subtraction below would wrap around, as sizes are unsigned.
    if (path.size() < 4)
        return false;
    std::string extension = path.substr(path.size() - 4);
    // The step through unsigned char is needed because tolower is undefined for negative char
    // values.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".pfd";
}

std::string InitialLogicalName(const ZModule& target)
{
    const std::string& label = target.GetProperty(props::kPortfolioLabel);
    return label.empty() ? target.Name() : label;
}

bool IsLogicalNameValid(const ZModuleDoc& doc, const ZModule& target, const std::string& name)
{
    if (name.empty())
        return false;
    // The target may keep its own label, which the search of the tree would otherwise report as
    // taken.
    return name == target.GetProperty(props::kPortfolioLabel) || !doc.Root() || !IsLogicalNameUsed(*doc.Root(), name);
}

// Takes the last four characters to be the extension: /data/Groei.pfd gives Groei, and if that is
// taken Groei (2), then Groei (3). Numbers are added to base each time, so they do not pile up.
std::string UniquePortfolioNodeName(const ZModule& container, const std::string& file)
{
    std::string base = file.size() > 4 ? file.substr(0, file.size() - 4) : std::string();
    if (const std::size_t slash = base.find_last_of("/\\"); slash != std::string::npos)
        base = base.substr(slash + 1);
    else if (const std::size_t colon = base.rfind(':'); colon != std::string::npos)
        base = base.substr(colon + 1);
    std::string name = base;
    for (int n = 2; HasChildNamed(container, name); ++n)
        name = FormatString("%s (%d)", base.c_str(), n);
    return name;
}

bool CreatePortfolioFile(const std::string& path, std::int32_t cents, ZDate date, CQuorinDoc* prices)
{
    // An existing portfolio is never replaced by a new one.
    std::error_code error;
    // An error also refuses, since it is then unknown whether a file exists.
    if (std::filesystem::exists(path, error) || error) {
        Alert("%s", ModuleText(res_ids::IDS_MPW_CANNOT_CREATE, {path}).c_str());
        return false;
    }
    ZPortfolio portfolio(prices);
    // The starting capital becomes a single deposit on the given date.
    portfolio.AddTransaction(new ZTransaction(date, kDeposit, cents));
    return ZPortfolioFile(portfolio).Save(path, ZPortfolioFile::Backup::None);
}

bool LinkPortfolio(ZModuleDoc& doc, ZModule& target, const ZPortfolioLink& link)
{
    ZModule* container = PortfolioContainer(doc);
    if (!container) {
        Alert("%s", ModuleText(res_ids::IDS_MPW_NO_CONTAINER).c_str());
        return false;
    }
    // Without a capital the file is taken as an existing portfolio and nothing is created. If
    // creation is refused because the file exists, the user sees that message and then this one.
    if (link.newCapitalCents &&
        !CreatePortfolioFile(link.file, *link.newCapitalCents, doc.WorkingDate(), doc.PriceDocument())) {
        Alert("%s", ModuleText(res_ids::IDS_MPW_NO_NEW_PORTFOLIO).c_str());
        return false;
    }
    // The tree changes from here on; the steps that can refuse lie above.
    target.SetOrAddProperty(props::kPortfolioLabel, link.logicalName, kReadOnly);
    auto node = std::make_unique<ZPfModule>();
    // For the logical name Groei the value is Groei, a line break and then "Groei,0,AF".
    node->SetProperty(props::kAdvice, link.logicalName + '\n' + link.logicalName + ",0,AF");
    node->SetProperty(props::kFile, link.file);
    node->SetProperty(props::kCombinedSignal, kDefaultCombinedSignal);
    // Chosen before the node joins the container, so it is compared with the other children only.
    node->SetProperty(props::kName, UniquePortfolioNodeName(*container, link.file));
    node->SetProperty(props::kType, link.advice ? kAdviceType : kAutomaticType);
    container->AddChild(std::move(node));
    doc.SetModifiedFlag(true);
    return true;
}

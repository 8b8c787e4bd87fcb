/*
 * Decides what a module node's properties show, which texts they accept and how an edit changes
 * the node. Nothing is remembered between calls: the state lives in the nodes and the document
 * passed in. ApplyValue does not test its text, so callers have to ask AcceptsValue first.
 * Portfolio names are kept apart by searching the tree below the given root.
 */
#include "mdl_prop_rules.h"

#include "date.h"
#include "module_doc.h"
#include "text_format.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace props = module_props;

ZShownValue ShownPropertyValue(const ZModuleDoc& doc, const ZModule& node, const std::string& name)
{
    const std::string& own = node.GetProperty(name);
    if (!own.empty())
        return {own, false};
    // An empty value counts as not set, so the walk passes over it: with "" here, "" in the parent
    // and "5" above that, the result is "5", inherited. If no ancestor has a value either, the
    // text is empty and still marked inherited.
    for (const ZModule* up = doc.FindParent(&node); up; up = doc.FindParent(up))
        if (const std::string& value = up->GetProperty(name); !value.empty())
            return {value, true};
    return {"", true};
}

bool IsRemovableProperty(const ZModule& node, std::size_t index)
{
    if (index >= node.Properties().size())
        return false;
    const ZModuleProperty& property = node.Properties()[index];
    // A user-added property can go from any node; the two named ones can go only from a portfolio
    // container, whatever their flag.
    return property.flag == kUserAdded ||
           (node.Type() == kPfContainerModule &&
            (property.name == props::kAdvice || property.name == props::kCombinedSignal));
}

bool IsModuleDateText(const std::string& text)
{
    return text.size() == 8 && IsDateText(text);
}

bool IsParameterText(const std::string& text)
{
    // Eleven characters is the length of "-2147483648", the longest 32-bit number.
    if (text.empty() || text.size() > 11)
        return false;
    // strtol sets errno on overflow but never clears it, so an old error would refuse a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno || *end || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return false;
    // Writing the number back refuses other spellings: "007" parses to 7 and comes back as "7",
    // and "+5" and " 5" fail in the same way.
    return FormatString("%ld", value) == text;
}

bool AcceptsValue(const ZModule& node, const std::string& name, bool isParameter, const std::string& text)
{
    switch (node.Type()) {
    case kStratModule:
        return !text.empty();
    case kStockModule:
        if (isParameter)
            return IsParameterText(text);
        return name != props::kDate || IsModuleDateText(text);
    default:
        return true;
    }
}

bool IsPortfolioNameUsed(const ZModule& node, const std::string& name)
{
    switch (node.Type()) {
    case kPfModule:
        return node.Name() == name;
    case kPfContainerModule:
        if (node.Name() == name)
            return true;
        // A container's own name counts as well as those below it, while for the main module only
        // the children are searched.
        [[fallthrough]];
    case kMainModule:
        for (const auto& child : node.GetChildren())
            if (IsPortfolioNameUsed(*child, name))
                return true;
        return false;
    default:
        return false;
    }
}

std::string MakeUniqueName(const ZModule& root, const std::string& name)
{
    constexpr int kLastNumber = 9999;
    std::string candidate = name;
    // The number is put after the original name each time: with "A" and "A(1)" in use, the result
    // is "A(2)", not "A(1)(1)".
    for (int number = 1; IsPortfolioNameUsed(root, candidate) && number <= kLastNumber; ++number)
        candidate = FormatString("%s(%d)", name.c_str(), number);
    return candidate;
}

std::string NameChoices(const ZModule& node, const std::vector<std::string>& shownNames)
{
    std::vector<const char*> names{props::kStock, props::kStrategy, props::kSchema, props::kPortfolioLabel};
    if (node.Type() == kPfContainerModule) {
        names.push_back(props::kAdvice);
        names.push_back(props::kCombinedSignal);
    }
    std::string choices;
    for (const char* name : names)
        if (std::find(shownNames.begin(), shownNames.end(), name) == shownNames.end())
            choices += std::string("|") + name;
    return choices;
}

std::string ApplyValue(const ZModule& root, ZModule& node, const std::string& name, std::string text, bool* changed)
{
    *changed = false;
    if ((node.Type() == kPfContainerModule || node.Type() == kPfModule) && name == props::kName)
        text = MakeUniqueName(root, text);
    // A property wins over a parameter of the same name. If neither exists, nothing is stored and
    // *changed stays false.
    if (node.FindProperty(name)) {
        node.SetProperty(name, text);
        *changed = true;
    } else if (node.IsStockModule()) {
        if (ZModuleParam* parameter = static_cast<ZStockModule&>(node).FindParameter(name)) {
            // atol reports no errors, so the text must already have passed IsParameterText.
            parameter->value = static_cast<std::int32_t>(std::atol(text.c_str()));
            *changed = true;
        }
    }
    return text;
}

void RenameProperty(ZModule& node, std::size_t index, const std::string& newName, const std::string& value)
{
    if (index >= node.Properties().size())
        return;
    const bool chosen = node.Type() == kPfContainerModule &&
                        (newName == props::kAdvice || newName == props::kCombinedSignal);
    // The old entry is gone before newName and value are read, so neither may refer to strings
    // inside it.
    node.RemovePropertyAt(index);
    node.InsertProperty(newName, value, chosen ? kChosen : kUserAdded);
}

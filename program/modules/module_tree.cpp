/*
 * Builds, orders, searches and copies the nodes of the module tree. Property lookups are binary
 * searches, so they depend on the insert methods keeping names sorted; AddChild in turn orders
 * siblings with IsLess, which reads the name, so a node should have its name before it is added.
 * Each parent owns its children: AddChild takes a node over and DetachChild hands it back. Clone
 * runs down the tree through the base copy constructor, which asks each admitted child to clone
 * itself. The free functions at the end walk a subtree recursively.
 */
#include "module_tree.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

namespace props = module_props;

// GetProperty returns a reference, so an absent property needs a string that outlives the call.
const std::string& EmptyText()
{
    static const std::string empty;
    return empty;
}

// A name that is the start of another sorts first: "Strategie" comes before "Strategieschema".
bool NameLess(const std::string& a, std::string_view b)
{
    // Byte order, as strcmp compares.
    return std::string_view(a) < b;
}

}  // namespace

std::unique_ptr<ZModule> ZModule::Create(std::int32_t type)
{
    switch (type) {
    case kSubModule:
        return std::make_unique<ZSubModule>();
    case kStratContainerModule:
        return std::make_unique<ZStratContainerModule>();
    case kStratModule:
        return std::make_unique<ZStratModule>();
    case kStockModule:
        return std::make_unique<ZStockModule>();
    case kPfContainerModule:
        return std::make_unique<ZPfContainerModule>();
    case kPfModule:
        return std::make_unique<ZPfModule>();
    // The main module has no case either, so code 1 gives null just like an unknown code.
    default:
        return nullptr;
    }
}

ZModule::ZModule(const ZModule& other, std::initializer_list<std::int32_t> childTypes)
    : m_type(other.m_type), m_properties(other.m_properties)
{
    // A type outside the list is skipped with its whole subtree, and so is a child whose Clone
    // gives null.
    for (const auto& child : other.m_children)
        if (std::find(childTypes.begin(), childTypes.end(), child->Type()) != childTypes.end())
            if (auto copy = child->Clone())
                AddChild(std::move(copy));
}

ZModuleProperty* ZModule::FindProperty(std::string_view name)
{
    return const_cast<ZModuleProperty*>(std::as_const(*this).FindProperty(name));
}

const ZModuleProperty* ZModule::FindProperty(std::string_view name) const
{
    // lower_bound may stop at a later, different name, hence the equality test. Of several equal
    // names the first is found. The pointer goes into the vector, so adding or removing a property
    // invalidates it.
    const auto at = std::lower_bound(m_properties.begin(), m_properties.end(), name,
                                     [](const ZModuleProperty& p, std::string_view n) { return NameLess(p.name, n); });
    return at != m_properties.end() && at->name == name ? &*at : nullptr;
}

const std::string& ZModule::GetProperty(std::string_view name) const
{
    const ZModuleProperty* property = FindProperty(name);
    return property ? property->value : EmptyText();
}

void ZModule::SetProperty(std::string_view name, std::string value)
{
    if (ZModuleProperty* property = FindProperty(name))
        property->value = std::move(value);
}

void ZModule::SetOrAddProperty(std::string_view name, std::string value, std::int32_t flag)
{
    // An existing property keeps its own flag; the argument counts only for a new one.
    if (ZModuleProperty* property = FindProperty(name)) {
        property->value = std::move(value);
        return;
    }
    const auto at = std::lower_bound(m_properties.begin(), m_properties.end(), name,
                                     [](const ZModuleProperty& p, std::string_view n) { return NameLess(p.name, n); });
    m_properties.insert(at, ZModuleProperty{std::string(name), std::move(value), flag});
}

void ZModule::InsertProperty(std::string name, std::string value, std::int32_t flag)
{
    // upper_bound passes the equal names, so a second "X" lands behind the first and FindProperty
    // still returns the first. The place is found before name is moved from.
    const auto at = std::upper_bound(m_properties.begin(), m_properties.end(), name,
                                     [](const std::string& n, const ZModuleProperty& p) { return NameLess(n, p.name); });
    m_properties.insert(at, ZModuleProperty{std::move(name), std::move(value), flag});
}

void ZModule::RemovePropertyAt(std::size_t index)
{
    if (index < m_properties.size())
        m_properties.erase(m_properties.begin() + static_cast<std::ptrdiff_t>(index));
}

std::string ZModule::GetPropertyChoices(std::string_view) const
{
    return {};
}

bool ZModule::IsLess(const ZModule& other) const
{
    // Type decides before name: a submodule "Z" (2) goes before a stock module "A" (5).
    if (m_type != other.m_type)
        return m_type < other.m_type;
    return std::strcmp(Name().c_str(), other.Name().c_str()) < 0;
}

ZModule* ZModule::AddChild(std::unique_ptr<ZModule> child)
{
    // The place is settled here once. Changing the name of a node later does not move it among its
    // siblings.
    const auto at = std::find_if(m_children.begin(), m_children.end(),
                                 [&](const auto& existing) { return !existing->IsLess(*child); });
    return m_children.insert(at, std::move(child))->get();
}

std::unique_ptr<ZModule> ZModule::DetachChild(const ZModule* child)
{
    const auto at =
        std::find_if(m_children.begin(), m_children.end(), [&](const auto& existing) { return existing.get() == child; });
    if (at == m_children.end())
        return nullptr;
    // Moved out before the erase, because erasing a slot that still owned the node would destroy
    // it with its subtree.
    std::unique_ptr<ZModule> detached = std::move(*at);
    m_children.erase(at);
    return detached;
}

ZModule* ZModule::FindFirstStockModule()
{
    if (IsStockModule())
        return this;
    // Children are tried in sorted order, so a stock module inside a submodule (2) is found before
    // one that is a direct child (5).
    for (const auto& child : m_children)
        if (ZModule* found = child->FindFirstStockModule())
            return found;
    return nullptr;
}

ZMainModule::ZMainModule(std::string name) : ZModule(kMainModule)
{
    SetOrAddProperty(props::kName, std::move(name), kFreeText);
    AddChild(std::make_unique<ZStratContainerModule>());
    AddChild(std::make_unique<ZPfContainerModule>());
}

void ZMainModule::SetDate(ZDate date)
{
    // Compared while m_date still holds the old date; setting the same date again keeps the advice
    // already computed.
    if (date != m_date && HasStockModule(*this))
        ResetAdvice(*this);
    m_date = date;
}

ZSubModule::ZSubModule() : ZModule(kSubModule)
{
    SetOrAddProperty(props::kName, "Nieuwe module", kFreeText);
}

std::unique_ptr<ZModule> ZSubModule::Clone() const
{
    // The copy constructor is private, which make_unique cannot reach.
    return std::unique_ptr<ZModule>(new ZSubModule(*this));
}

ZStratContainerModule::ZStratContainerModule() : ZModule(kStratContainerModule)
{
    SetOrAddProperty(props::kName, "Strategieschema's", kReadOnly);
}

ZStratModule::ZStratModule() : ZModule(kStratModule)
{
    SetOrAddProperty(props::kName, "Nieuw strategieschema", kFreeText);
    SetOrAddProperty(props::kEvaluation, "Performance", kChosen);
    SetOrAddProperty(props::kMaxTransaction, "1000", kFreeText);
    SetOrAddProperty(props::kDeposit, "10000", kFreeText);
    SetOrAddProperty(props::kPeriod, "200", kFreeText);
    SetOrAddProperty(props::kConsistency, "1", kFreeText);
}

// The name is ignored, so every property gets these choices; of the starting properties only the
// evaluation carries kChosen.
std::string ZStratModule::GetPropertyChoices(std::string_view) const
{
    return "Performance|Rendement/Risico|Gelijkmatigheid";
}

ZStockModule::ZStockModule() : ZModule(kStockModule)
{
    SetOrAddProperty(props::kName, "Nieuw fonds", kFreeText);
    SetOrAddProperty(props::kStock, "", kChosen);
    SetOrAddProperty(props::kSchema, "", kChosen);
    SetOrAddProperty(props::kStrategy, "", kChosen);
    SetOrAddProperty(props::kValue, "", kFreeText);
    SetOrAddProperty(props::kDate, "", kFreeText);
}

// Advice and parameters go along with the copy, and nested submodules and stock modules are cloned
// too.
ZStockModule::ZStockModule(const ZStockModule& other)
    : ZModule(other, {kSubModule, kStockModule}),
      advice(other.advice),
      adviceText(other.adviceText),
      recalculated(other.recalculated),
      m_parameters(other.m_parameters)
{
}

std::unique_ptr<ZModule> ZStockModule::Clone() const
{
    return std::unique_ptr<ZModule>(new ZStockModule(*this));
}

ZModuleParam* ZStockModule::FindParameter(std::string_view name)
{
    for (ZModuleParam& parameter : m_parameters)
        if (parameter.name == name)
            return &parameter;
    return nullptr;
}

void ZStockModule::AddParameter(std::string name, std::int32_t value)
{
    // Stops at the first name not less than the new one, so a repeated name goes in front and
    // FindParameter returns the one added last.
    const auto at = std::find_if(m_parameters.begin(), m_parameters.end(),
                                 [&](const ZModuleParam& p) { return !NameLess(p.name, name); });
    m_parameters.insert(at, ZModuleParam{std::move(name), value});
}

ZPfContainerModule::ZPfContainerModule() : ZModule(kPfContainerModule)
{
    SetOrAddProperty(props::kName, "Portefeuilles", kFreeText);
}

std::string ZPfContainerModule::GetPropertyChoices(std::string_view name) const
{
    return name == props::kAdvice || name == props::kCombinedSignal ? "..." : "";
}

std::unique_ptr<ZModule> ZPfContainerModule::Clone() const
{
    return std::unique_ptr<ZModule>(new ZPfContainerModule(*this));
}

ZPfModule::ZPfModule() : ZModule(kPfModule)
{
    // The array has no initializer, so without this the measures would hold indeterminate values.
    measures.fill(kNotComputed);
    SetOrAddProperty(props::kName, "Nieuwe portefeuille", kFreeText);
    SetOrAddProperty(props::kFile, "", kChosen);
    SetOrAddProperty(props::kAdvice, "", kChosen);
    SetOrAddProperty(props::kCombinedSignal, "", kChosen);
    SetOrAddProperty(props::kType, "", kChosen);
}

// The empty list leaves out all children, and the measures start as not computed instead of being
// taken from the source.
ZPfModule::ZPfModule(const ZPfModule& other) : ZModule(other, {})
{
    measures.fill(kNotComputed);
}

std::string ZPfModule::GetPropertyChoices(std::string_view name) const
{
    if (name == props::kFile || name == props::kAdvice || name == props::kCombinedSignal)
        return "...";
    if (name == props::kType)
        return "Advies|Automatisch";
    return {};
}

std::unique_ptr<ZModule> ZPfModule::Clone() const
{
    return std::unique_ptr<ZModule>(new ZPfModule(*this));
}

void ResetAdvice(ZModule& node)
{
    if (auto* stock = dynamic_cast<ZStockModule*>(&node))
        stock->advice = ZStockModule::kNoAdvice;
    // Goes on below a stock module as well, since one can hold further stock modules. Only advice
    // changes; adviceText and recalculated stay.
    for (const auto& child : node.GetChildren())
        ResetAdvice(*child);
}

bool HasStockModule(ZModule& node)
{
    return node.FindFirstStockModule() != nullptr;
}

void ForEachNode(ZModule& node, const std::function<void(ZModule&)>& visit)
{
    // The node comes before its children, so visit may change the children of the node it is
    // given. It must not add or remove siblings of that node, because the loop one level up is
    // still iterating over that list.
    visit(node);
    for (const auto& child : node.GetChildren())
        ForEachNode(*child, visit);
}

bool Contains(const ZModule& ancestor, const ZModule* node)
{
    // Compares addresses, not names or types; a null node is never found.
    if (&ancestor == node)
        return true;
    return std::any_of(ancestor.GetChildren().begin(), ancestor.GetChildren().end(),
                       [&](const auto& child) { return Contains(*child, node); });
}

#pragma once
// The module tree: typed nodes, each with a sorted list of named text
// properties and sorted children. A node that leaves a property empty
// inherits it from its nearest ancestor with a value (the document's
// effective property). Stock modules also hold the parameter values of
// their strategy and the advice computed from it.
#include "date.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum ZModuleType : std::int32_t {
    kMainModule = 1,
    kSubModule = 2,
    kStratContainerModule = 3,
    kStratModule = 4,
    kStockModule = 5,
    kPfContainerModule = 6,
    kPfModule = 7,
};

// How the property view offers a property.
enum ZPropertyFlag : std::int32_t {
    kFreeText = -1,
    kReadOnly = 0,
    kChosen = 1,
    kUserAdded = 2,
};

struct ZModuleProperty {
    std::string name;
    std::string value;
    std::int32_t flag = kFreeText;
};

struct ZModuleParam {
    std::string name;
    std::int32_t value = 0;
};

// The property names that the file and every rule share.
namespace module_props {
inline constexpr const char* kName = "Naam";
inline constexpr const char* kStock = "Fonds";
inline constexpr const char* kStrategy = "Strategie";
inline constexpr const char* kSchema = "Strategieschema";
inline constexpr const char* kValue = "Waarde";
inline constexpr const char* kDate = "Datum";
inline constexpr const char* kEvaluation = "Evaluatie";
inline constexpr const char* kMaxTransaction = "Max. transactie";
inline constexpr const char* kDeposit = "Beginstorting";
inline constexpr const char* kPeriod = "Periode";
inline constexpr const char* kConsistency = "Consistentie";
inline constexpr const char* kFile = "Bestand";
inline constexpr const char* kAdvice = "Advies";
inline constexpr const char* kCombinedSignal = "CombiSignaal";
inline constexpr const char* kType = "Type";
inline constexpr const char* kPortfolioLabel = "Portefeuille";
}  // namespace module_props

class ZModule {
public:
    using Children = std::vector<std::unique_ptr<ZModule>>;

    virtual ~ZModule() = default;
    ZModule& operator=(const ZModule&) = delete;

    // An empty node of a stored type (2 to 7); null for any other code.
    static std::unique_ptr<ZModule> Create(std::int32_t type);

    std::int32_t Type() const { return m_type; }
    bool IsStockModule() const { return m_type == kStockModule; }

    // ---- properties, ascending by name (byte order)
    const std::vector<ZModuleProperty>& Properties() const { return m_properties; }
    ZModuleProperty* FindProperty(std::string_view name);
    const ZModuleProperty* FindProperty(std::string_view name) const;
    // The value; empty when the node has no such property.
    const std::string& GetProperty(std::string_view name) const;
    // Sets an existing property; nothing when absent.
    void SetProperty(std::string_view name, std::string value);
    void SetOrAddProperty(std::string_view name, std::string value, std::int32_t flag);
    // Adds a property also when one of that name exists (after it).
    void InsertProperty(std::string name, std::string value, std::int32_t flag);
    // Removes the property at that place of Properties(); nothing outside it.
    void RemovePropertyAt(std::size_t index);
    void ClearProperties() { m_properties.clear(); }
    const std::string& Name() const { return GetProperty(module_props::kName); }

    // The values the property view offers: empty for free text, "..." for an
    // editor, else the choices joined by '|'.
    virtual std::string GetPropertyChoices(std::string_view name) const;

    // ---- children, by type and then name; a new child goes before equal ones
    const Children& GetChildren() const { return m_children; }
    ZModule* AddChild(std::unique_ptr<ZModule> child);
    // Takes the very node out of the children; null when it is not one.
    std::unique_ptr<ZModule> DetachChild(const ZModule* child);
    void ClearChildren() { m_children.clear(); }
    bool IsLess(const ZModule& other) const;

    // A copy for copy and move in the tree; null for the types that are not
    // copied (main module, schema container, schema).
    virtual std::unique_ptr<ZModule> Clone() const { return nullptr; }

    // This node when it is a stock module, else the first one depth first below.
    ZModule* FindFirstStockModule();

protected:
    explicit ZModule(std::int32_t type) : m_type(type) {}
    // Copies the properties and the children of the given types.
    ZModule(const ZModule& other, std::initializer_list<std::int32_t> childTypes);

private:
    std::int32_t m_type;
    std::vector<ZModuleProperty> m_properties;
    Children m_children;
};

class ZMainModule final : public ZModule {
public:
    // A root with its schema container and portfolio container.
    explicit ZMainModule(std::string name);

    // The date the tree's advice holds for.
    ZDate Date() const { return m_date; }
    // Stores the date; when it changes, every stock module's advice is reset.
    void SetDate(ZDate date);

private:
    ZDate m_date;
};

class ZSubModule final : public ZModule {
public:
    ZSubModule();
    std::unique_ptr<ZModule> Clone() const override;

private:
    ZSubModule(const ZSubModule& other) : ZModule(other, {kSubModule, kStockModule}) {}
};

class ZStratContainerModule final : public ZModule {
public:
    ZStratContainerModule();
};

class ZStratModule final : public ZModule {
public:
    ZStratModule();
    std::string GetPropertyChoices(std::string_view name) const override;
};

class ZStockModule final : public ZModule {
public:
    static constexpr int kNoAdvice = 100;

    ZStockModule();
    std::unique_ptr<ZModule> Clone() const override;

    // ---- parameters, ascending by name
    const std::vector<ZModuleParam>& Parameters() const { return m_parameters; }
    ZModuleParam* FindParameter(std::string_view name);
    void AddParameter(std::string name, std::int32_t value);
    void ClearParameters() { m_parameters.clear(); }

    // 100 not computed; else 0, 1, -1, 3 or -3.
    int advice = kNoAdvice;
    // The one-line text of the opening transaction on the working date.
    std::string adviceText;
    bool recalculated = false;

private:
    ZStockModule(const ZStockModule& other);

    std::vector<ZModuleParam> m_parameters;
};

class ZPfContainerModule final : public ZModule {
public:
    ZPfContainerModule();
    std::string GetPropertyChoices(std::string_view name) const override;
    std::unique_ptr<ZModule> Clone() const override;

private:
    ZPfContainerModule(const ZPfContainerModule& other) : ZModule(other, {kPfContainerModule, kPfModule}) {}
};

class ZPfModule final : public ZModule {
public:
    static constexpr std::int32_t kNotComputed = 2147483647;

    ZPfModule();
    std::string GetPropertyChoices(std::string_view name) const override;
    std::unique_ptr<ZModule> Clone() const override;

    // The portfolio measures of the information view; never stored.
    std::array<std::int32_t, 7> measures;

private:
    ZPfModule(const ZPfModule& other);
};

// Sets the advice of every stock module of the subtree back to not computed.
void ResetAdvice(ZModule& node);
// Whether the subtree holds a stock module.
bool HasStockModule(ZModule& node);

// Calls visit on the node and every node below it, depth first.
void ForEachNode(ZModule& node, const std::function<void(ZModule&)>& visit);
// Whether node is ancestor itself or lies below it.
bool Contains(const ZModule& ancestor, const ZModule* node);

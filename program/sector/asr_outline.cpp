#include "asr_outline.h"

#include "sector_doc.h"
#include "sector_text.h"
#include "text_format.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace {

using namespace res_ids;

constexpr COLORREF kParameterColour = 0x208020;
constexpr COLORREF kGraphRowColour = 0xC8C8C8;

ZAsrRow Node(ZAsrRowKind kind, int level, const std::string& name, bool bold = false)
{
    ZAsrRow row;
    row.kind = kind;
    row.level = level;
    row.texts[0] = name;
    row.bold = bold;
    return row;
}

ZAsrRow Leaf(ZAsrRowKind kind, const std::string& label, const std::string& value)
{
    ZAsrRow row;
    row.kind = kind;
    row.texts[2] = label;
    row.texts[3] = value;
    return row;
}

std::string Whole(long value)
{
    return FormatString("%ld", value);
}

// Names ascending byte by byte; equal names keep their order.
template <typename T, typename Name>
std::vector<const T*> SortedByName(const std::vector<const T*>& items, Name name)
{
    std::vector<const T*> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const T* a, const T* b) { return name(*a) < name(*b); });
    return sorted;
}

void AddStrategyEntries(const ZSectorDoc& doc, const ZSector& sector, std::vector<ZAsrRow>& rows)
{
    // Per group, per name: the first entry in the sector's order.
    std::map<std::string, std::map<std::string, const ZStratInfo*>> groups;
    for (const auto& entry : sector.entries)
        groups[entry->secondName].emplace(entry->name, entry.get());
    for (const auto& [group, entries] : groups) {
        rows.push_back(Node(ZAsrRowKind::StrategyGroupNode, 3, group));
        for (const auto& [name, entry] : entries) {
            rows.push_back(Node(ZAsrRowKind::StrategyEntry, 4, name));
            const ZStratSchema* schema = doc.FindSchema(entry->schemaGuid);
            rows.push_back(Leaf(ZAsrRowKind::Plain, SectorWindowText(IDS_ASRW_STRATEGY), entry->key));
            rows.push_back(Leaf(ZAsrRowKind::Plain, SectorWindowText(IDS_ASRW_SCHEMA), schema ? schema->name : ""));
            rows.push_back(Leaf(ZAsrRowKind::Plain, SectorWindowText(IDS_ASRW_DATE), Whole(entry->date)));
            rows.push_back(Leaf(ZAsrRowKind::Plain, SectorWindowText(IDS_ASRW_VALUE), Whole(entry->value)));
            for (std::size_t i = 0; i < entry->paramNames.size() && i < entry->paramValues.size(); ++i) {
                ZAsrRow parameter = Leaf(ZAsrRowKind::EditParameter, entry->paramNames[i], Whole(entry->paramValues[i]));
                parameter.labelColour = kParameterColour;
                rows.push_back(std::move(parameter));
            }
        }
    }
}

void AddSectors(const ZSectorDoc& doc, std::vector<ZAsrRow>& rows)
{
    rows.push_back(Node(ZAsrRowKind::SectorsRoot, 0, SectorWindowText(IDS_ASRW_SECTORS)));
    for (const auto& sector : doc.sectors) {
        rows.push_back(Node(ZAsrRowKind::SectorNode, 1, sector->name, true));
        ZAsrRow colour;
        colour.kind = ZAsrRowKind::SectorColourRow;
        colour.swatch = sector->colour;
        colour.tick = sector->selected != 0;
        if (!sector->members.empty())
            colour.texts[2] = FormatString("%1.3f", sector->GetMeanCorrelation());
        rows.push_back(std::move(colour));
        rows.push_back(Node(ZAsrRowKind::Plain, 2, SectorWindowText(IDS_ASRW_STOCKS)));
        for (const auto& member : sector->members) {
            ZAsrRow stock = Leaf(ZAsrRowKind::SectorStockRow, member->name, FormatString("%1.3f", member->correlation));
            stock.swatch = member->colour;
            stock.tick = member->selected != 0;
            rows.push_back(std::move(stock));
        }
        rows.push_back(Node(ZAsrRowKind::StrategiesNode, 2, SectorWindowText(IDS_ASRW_STRATEGIES)));
        AddStrategyEntries(doc, *sector, rows);
    }
}

void AddSchemas(const ZSectorDoc& doc, std::vector<ZAsrRow>& rows)
{
    rows.push_back(Node(ZAsrRowKind::SchemasRoot, 0, SectorWindowText(IDS_ASRW_SCHEMAS)));
    std::vector<const ZStratSchema*> schemas;
    for (const ZStratSchema& schema : doc.schemas)
        schemas.push_back(&schema);
    for (const ZStratSchema* schema : SortedByName(schemas, [](const ZStratSchema& s) { return s.name; })) {
        rows.push_back(Node(ZAsrRowKind::Plain, 1, schema->name, true));
        const auto number = [&](unsigned label, ZSchemaField field, const std::string& value) {
            ZAsrRow row = Leaf(ZAsrRowKind::EditNumber, SectorWindowText(label), value);
            row.field = field;
            rows.push_back(std::move(row));
        };
        number(IDS_ASRW_INITIAL_DEPOSIT, ZSchemaField::InitialDeposit, Whole(schema->initialDeposit));
        number(IDS_ASRW_CONSISTENCY, ZSchemaField::Consistency, Whole(schema->consistency));
        rows.push_back(Leaf(ZAsrRowKind::EditChoice, SectorWindowText(IDS_ASRW_EVALUATION),
                            EvaluationName(schema->evaluation)));
        number(IDS_ASRW_MAX_TRANSACTION, ZSchemaField::MaxTransaction, FormatString("%1.0f", schema->maxTransaction));
        rows.push_back(Leaf(ZAsrRowKind::EditName, SectorWindowText(IDS_ASRW_NAME), schema->name));
        number(IDS_ASRW_PERIOD, ZSchemaField::Period, Whole(schema->period));
    }
}

void AddSystems(const ZSectorDoc& doc, std::vector<ZAsrRow>& rows)
{
    rows.push_back(Node(ZAsrRowKind::SystemsRoot, 0, SectorWindowText(IDS_ASRW_SYSTEMS)));
    std::set<std::string> groups;
    for (const ZAsrSystem& system : doc.systems)
        groups.insert(system.group);
    for (const std::string& group : groups) {
        rows.push_back(Node(ZAsrRowKind::SystemGroupNode, 1, group, true));
        for (std::size_t i = 0; i < doc.systems.size(); ++i) {
            if (doc.systems[i].group != group)
                continue;
            ZAsrRow system = Node(ZAsrRowKind::SystemNode, 2, doc.systems[i].name);
            system.systemIndex = static_cast<int>(i);
            rows.push_back(std::move(system));
            for (const auto& [kind, label] : {std::pair{ZAsrRowKind::SystemGraphRow, IDS_ASRW_SYSTEM_GRAPH},
                                              std::pair{ZAsrRowKind::PortfolioGraphRow, IDS_ASRW_PORTFOLIO_GRAPH}}) {
                ZAsrRow graph = Leaf(kind, SectorWindowText(label), "");
                graph.swatch = kGraphRowColour;
                graph.tick = false;
                rows.push_back(std::move(graph));
            }
        }
    }
}

bool HasOuterBlanks(const std::string& text)
{
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    return text.empty() || blank(text.front()) || blank(text.back());
}

bool SchemaNamed(const ZSectorDoc& doc, const std::string& name)
{
    return doc.FindSchemaByName(name) != nullptr;
}

}  // namespace

std::vector<ZAsrRow> BuildSectorOutline(const ZSectorDoc& doc)
{
    std::vector<ZAsrRow> rows;
    AddSectors(doc, rows);
    AddSchemas(doc, rows);
    AddSystems(doc, rows);
    return rows;
}

std::string EvaluationName(int criterion)
{
    switch (criterion) {
    case 1: return SectorWindowText(IDS_ASRW_EVAL_RETURN_RISK);
    case 2: return SectorWindowText(IDS_ASRW_EVAL_EVENNESS);
    default: return SectorWindowText(IDS_ASRW_EVAL_PERFORMANCE);
    }
}

int EvaluationOfName(const std::string& name)
{
    for (int criterion : {1, 2})
        if (name == EvaluationName(criterion))
            return criterion;
    return 0;
}

std::string EvaluationChoices()
{
    return EvaluationName(0) + "|" + EvaluationName(1) + "|" + EvaluationName(2);
}

bool IsEditableCell(ZAsrRowKind kind, int level, int col)
{
    if (kind == ZAsrRowKind::SystemGroupNode)
        return true;
    return col == 3 && level == ZAsrRow::kLeaf && kind != ZAsrRowKind::Plain;
}

bool AcceptsEdit(ZAsrRowKind kind, const std::string& text)
{
    switch (kind) {
    case ZAsrRowKind::EditChoice:
        return true;
    case ZAsrRowKind::EditNumber:
    case ZAsrRowKind::EditParameter:
        return ParseWholeNumber(text).has_value();
    case ZAsrRowKind::EditName:
    case ZAsrRowKind::SystemGroupNode:
        return !HasOuterBlanks(text);
    default:
        return false;
    }
}

std::string FreeSchemaName(const ZSectorDoc& doc, const std::string& typed)
{
    if (!SchemaNamed(doc, typed))
        return typed;
    for (long n = 1;; ++n) {
        std::string candidate = FormatString("%s (%ld)", typed.c_str(), n);
        if (!SchemaNamed(doc, candidate))
            return candidate;
    }
}

std::string NewSchemaName(const ZSectorDoc& doc)
{
    std::string name = SectorWindowText(IDS_ASRW_NEW_SCHEMA);
    for (long n = 1; SchemaNamed(doc, name); ++n)
        name = SectorWindowText(IDS_ASRW_NEW_SCHEMA_N, {Whole(n)});
    return name;
}

#pragma once
// The sector document as the property grid shows it: one outline of three
// branches (sectors, strategy schemas, systems), built here without widgets,
// and the rules by which the grid accepts in-place edits.
#include "win_types.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class ZSectorDoc;

// What a row of the outline stands for; the values are kept in the grid.
enum class ZAsrRowKind : int {
    Plain = 0,
    EditChoice = 3,
    EditNumber = 4,
    EditName = 5,
    EditParameter = 6,
    StrategyEntry = 7,
    StrategiesNode = 8,
    SchemasRoot = 9,
    SectorNode = 10,
    SectorsRoot = 11,
    SystemsRoot = 12,
    SystemGroupNode = 13,
    SystemNode = 14,
    SectorColourRow = 15,
    SectorStockRow = 16,
    SystemGraphRow = 17,
    PortfolioGraphRow = 18,
    StrategyGroupNode = 19,
};

// The schema property a number row edits.
enum class ZSchemaField : int { None, InitialDeposit, Consistency, MaxTransaction, Period };

struct ZAsrRow {
    static constexpr int kLeaf = -1;
    static constexpr int kColumns = 5;

    ZAsrRowKind kind = ZAsrRowKind::Plain;
    int level = kLeaf;  // outline level of a node, kLeaf for a leaf
    std::array<std::string, kColumns> texts;
    bool bold = false;                      // column 0
    std::optional<COLORREF> labelColour;    // column 2
    std::optional<COLORREF> swatch;         // column 1 filled
    std::optional<bool> tick;               // column 1
    int systemIndex = -1;                   // a system row's index in the document's array
    ZSchemaField field = ZSchemaField::None;
};

// The whole outline of the document, in row order.
std::vector<ZAsrRow> BuildSectorOutline(const ZSectorDoc& doc);

// The evaluation criterion's name and back; an unknown name is Performance (0).
std::string EvaluationName(int criterion);
int EvaluationOfName(const std::string& name);
// The three names in the order the drop-down lists them, '|'-joined.
std::string EvaluationChoices();

// Whether the grid lets the user edit the cell at all.
bool IsEditableCell(ZAsrRowKind kind, int level, int col);
// Whether the typed text may stand in a row of that kind.
bool AcceptsEdit(ZAsrRowKind kind, const std::string& text);

// The name a schema renamed to typed gets: typed when no schema bears it,
// else the first free "typed (n)".
std::string FreeSchemaName(const ZSectorDoc& doc, const std::string& typed);
// The name of a new schema: "Nieuw strategieschema", then "... (n)".
std::string NewSchemaName(const ZSectorDoc& doc);

#pragma once
// The rows of the module information pane, free of widgets: one per
// distinct (stock, strategy, schema) of the stock modules below a node, or
// one per portfolio node with its measures; the measures' computation; and
// the grid as export text.
#include "date.h"

#include <array>
#include <string>
#include <vector>

class ZExportFormat;
class ZModule;
class ZModuleDoc;
class ZPfModule;
class ZPortfolio;
class ZStockModule;

struct ZInfoStockRow {
    std::string stock, strategy, schema, date, value;
    ZStockModule* module = nullptr;
};
// The stock rows of node (a stock module stands for its parent), in tree
// order, each triple once.
std::vector<ZInfoStockRow> CollectStockRows(const ZModuleDoc& doc, const ZModule* node);

struct ZSignalCells {
    std::string signal, word, transaction;
    int highlight = 0;  // 3 go long, -3 go short, else 0
};
// words: neutral, stay long, go long, go short, stay short.
ZSignalCells SignalCellsOf(const ZStockModule& module, const std::vector<std::string>& words);

std::vector<ZPfModule*> CollectPortfolioNodes(const ZModule* node);

// The measures' cells: value, profit, return, performance, return/risk,
// evenness, day return; empty when not computed.
std::array<std::string, 7> MeasureCells(const ZPfModule& node);

enum ZMeasureKind { kMeasureAll = -1, kMeasureValue = 0, kMeasurePerformance = 1, kMeasureReturnRisk = 2,
                    kMeasureDayReturn = 3, kMeasureEvenness = 4 };
// Computes the kind's measures of portfolio on w into node; dayCount trading
// days back for the day return.
void ComputeMeasures(ZPfModule& node, ZPortfolio& portfolio, ZDate w, int kind, int dayCount);

// The rows as the export writes them: cells joined by the separator, each
// number with the format's decimal sign, one line per row.
std::string InfoExportText(const std::vector<std::vector<std::string>>& rows, const ZExportFormat& format);

#pragma once
// Merging a second price file into the open one: which stock of the second
// file goes with which stock of the main file, and the copy of names, closes,
// dividends and option prices that asks before it overwrites a price that
// differs. Plain C++ on the two documents; the merge dialog shows the links.
#include "date.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class CQuorinDoc;
class ZStock;

// One row of the link table: a main-file stock (empty for a stock that the
// second file adds) and the second-file stock linked to it (empty for none).
struct ZMergeSide {
    std::string name;
    std::string importNames;    // joined with ","
    std::string abbreviations;  // joined with ","
    bool IsEmpty() const { return name.empty(); }
};
struct ZMergeRow {
    ZMergeSide main;
    ZMergeSide second;
};

// One side's texts of a stock.
ZMergeSide MergeSideOf(const ZStock& stock);

// Links every second-file stock to each main row that has its name (any
// case), one of its import names or one of its abbreviations. A later stock
// takes a row over from an earlier one; one that ends up linked nowhere, and
// every stock that matched nothing, gets a row of its own after the main rows.
// step(done, total) is called per second-file stock; true stops the linking
// there, and the stocks not yet linked get no row.
std::vector<ZMergeRow> LinkStocks(const CQuorinDoc& main, const CQuorinDoc& second,
                                  const std::function<bool(std::size_t, std::size_t)>& step = {});
// Moves the link of row to a new row at the end (which makes a new stock).
void RemoveLink(std::vector<ZMergeRow>& rows, std::size_t row);
// Links row's second-file stock to the row of the main stock mainName; a
// link that row held moves to a new row at the end, and a row left without
// either stock goes. False when there is no such row or it is row itself.
bool MoveLink(std::vector<ZMergeRow>& rows, std::size_t row, const std::string& mainName);

enum class ZMergeKind { Price, Dividend, Put, Call };
// One differing value the merge asks about (cents).
struct ZMergeQuestion {
    ZMergeKind kind;
    ZDate date;
    std::string stock;
    int mainValue;
    int secondValue;
    ZDate expiry;
    int strike;
};
// The ZAskAnswer to one question.
using ZMergeAsk = std::function<int(const ZMergeQuestion&)>;

enum class ZMergeResult { Merged, Stopped, MissingStock, NameTaken };
// The name of the first stock the merge would add that main already holds
// (a file holds one stock of a name); empty when there is none.
std::string TakenStockName(const CQuorinDoc& main, const std::vector<ZMergeRow>& rows);
// Copies every linked second-file stock into main: a new stock for a row
// without a main stock; nothing when such a name is taken (NameTaken). A price that differs from the main one by more than
// toleranceCents, and a dividend that differs at all, is asked about.
ZMergeResult MergeStocks(CQuorinDoc& main, const CQuorinDoc& second, const std::vector<ZMergeRow>& rows,
                         int toleranceCents, const ZMergeAsk& ask);

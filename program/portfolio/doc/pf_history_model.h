#pragma once
// The transaction history of a portfolio since the period start: one row per
// transaction and, with results on, the gross and net result of every close,
// sale and expiry and the amounts of the cash rows. The results come from
// replaying the transactions into a scratch engine.
#include "date.h"
#include "pf_grid_model.h"

#include <string>
#include <vector>

class ZPortfolio;

// The column of the rows' stored action word.
inline constexpr int kHistoryActionColumn = 2;

struct ZPfHistoryModel {
    std::vector<std::string> headers;  // 10 columns with results, 6 without
    std::vector<ZPfRow> rows;
    // The scratch engine's messages, shown together after the update.
    std::vector<std::string> errors;
    bool stopped = false;  // the user stopped the replay
};

// The history of engine from periodStart on, with the settings Depot\Gainshow
// and Depot\DivCorr; sorted oldest first.
ZPfHistoryModel BuildHistoryModel(const ZPortfolio& engine, ZDate periodStart, const ZLanguageLookup& text);

// The history of every transaction of an engine, with the date of the
// transaction whose replay reported each error: cut to a period, it is the
// history of the engine as it stood on any date, without a replay per date.
struct ZPfDatedHistory {
    ZPfHistoryModel model;
    std::vector<ZDate> errorDates;  // one per line of model.errors
};

ZPfDatedHistory BuildDatedHistory(const ZPortfolio& engine, const ZLanguageLookup& text);
// What BuildHistoryModel gives from periodStart on for the engine as it
// stood at the end of asOf; a null asOf keeps every later row.
ZPfHistoryModel CutHistory(const ZPfDatedHistory& history, ZDate periodStart, ZDate asOf);
// The history's column headers under the setting Depot\Gainshow.
std::vector<std::string> HistoryHeaders(const ZLanguageLookup& text);

// The order of the history's rows: date, then the action's rank, then the
// stock; negative, zero or positive.
int CompareHistoryRows(const ZPfRow& a, const ZPfRow& b);
int HistoryActionRank(const std::string& actionName);

// The date whose portfolio the history shows: the working date, moved past
// the non-trading days that follow it but never beyond today.
ZDate HistoryAsOfDate(ZDate workingDate, ZDate today);

#pragma once
// The current positions of a portfolio on the working date: one row per open
// position with its value and results, the totals and the four summary lines,
// and the result since the start of the PfPeriod period.
#include "date.h"
#include "pf_grid_model.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ZPortfolio;

struct ZPfCurrentTotals {
    double cash = 0;          // Liquide
    double stockValue = 0;    // Fondswaarde
    double total = 0;         // Totaal
    double invested = 0;      // Geïnvesteerd
    double maxCommitted = 0;  // MaxBelegd
    double result = 0;        // Resultaat
    double realised = 0;      // Gerealiseerd
    double unrealised = 0;    // Ongerealiseerd
    double margin = 0;
    std::int32_t performance = 0;
    std::int32_t returnRisk = 0;  // times 1000
    std::int32_t evenness = 0;
};

struct ZPfCurrentModel {
    static constexpr int kColumns = 11;
    static constexpr int kActionColumn = 1;
    static constexpr int kFirstNumberColumn = 2;  // "Aantal" and the columns after it align right

    std::vector<std::string> headers;
    std::vector<ZPfRow> rows;
    ZPfCurrentTotals totals;
    std::array<std::string, 4> summary;
    std::string periodStart;  // yyyymmdd
    std::string periodText;
    // A message for each position that could not be valued; its row stays empty.
    std::vector<std::string> messages;
};

// Values engine (a portfolio as of workingDate) on workingDate, with the
// settings Depot\DivCorr and the PfPeriod period.
ZPfCurrentModel BuildCurrentModel(ZPortfolio& engine, ZDate workingDate, const ZLanguageLookup& text);

// The start of the "Winst sinds" period as the button shows it, before the
// trading-day adjustment.
std::string CurrentPeriodStartText(ZDate workingDate);

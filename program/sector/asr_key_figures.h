#pragma once
// The key figures the sector window's information pane shows for a system's
// portfolio on the working date, as the texts of its columns.
#include "date.h"

#include <string>

class ZPortfolio;

struct ZAsrKeyFigures {
    std::string value;        // "Waarde"
    std::string profit;       // "Winst"
    std::string returnPct;    // "Rend. (%)"; empty when nothing is invested
    std::string performance;  // "Performance"
    std::string returnRisk;   // "Rend./Risico"
    std::string evenness;     // "Gelijkmatigheid"
    std::string dayReturn;    // "DagR (%)" over the last days trading days
};

ZAsrKeyFigures ComputeKeyFigures(ZPortfolio& portfolio, ZDate working, int days);

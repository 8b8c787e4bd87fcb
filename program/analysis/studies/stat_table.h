#pragma once
// The statistics of all stocks as plain data: the reference days derived
// from the working date, one row of 18 texts per stock, the two header rows,
// which columns a mask shows, and the export text of the shown columns.
#include "date.h"

#include <array>
#include <string>
#include <vector>

class ZExportFormat;
class ZStock;

inline constexpr int kStatColumns = 18;
inline constexpr int kStatNameColumn = 9;
inline constexpr int kStatHeaderRows = 2;

using ZStatRow = std::array<std::string, kStatColumns>;

// Each a trading day: moved back from its calendar day until it is one.
struct ZStatReferenceDays {
    ZDate working;
    ZDate week;      // seven calendar days back
    ZDate previous;  // one calendar day back
    ZDate month;     // one month back
    ZDate year;      // twelve months back
    ZDate yearEnd;   // 31 December of the previous year

    static ZStatReferenceDays From(ZDate working);
};

// The words of the header rows, Dutch unless the window's language says otherwise.
struct ZStatWords {
    std::string high = "hoog";
    std::string low = "laag";
    std::string price = "koers";
    std::string date = "datum";
    std::string yearEnd = "ultimo";
    std::string stock = "fonds";
    std::string change = "verschil in %";
    std::string year = "jaar";
    std::string month = "maand";
    std::string week = "week";
    std::string day = "dag";
};

// The two header rows for the working date's year and reference days.
std::array<ZStatRow, kStatHeaderRows> StatHeaderRows(const ZStatReferenceDays& days, const ZStatWords& words = {});

// The row of a stock that has a close on the working date; a missing value
// leaves its cell empty, and a reference close of 0 or less counts as
// missing.
ZStatRow ComputeStatRow(const ZStock& stock, const ZStatReferenceDays& days);

// The mask bit that shows column col; -1 for the name column, always shown.
int StatColumnBit(int col);
bool IsStatColumnShown(int mask, int col);
// The price column of each price and date pair, and its date column.
inline constexpr std::array<std::pair<int, int>, 4> kStatPriceDatePairs{{{0, 1}, {2, 3}, {4, 5}, {6, 7}}};

// The date the export is "of": the latest day, over all stocks, among the
// working date and the six days before it that has a positive close; the
// working date when none lies after 1996.
ZDate StatReportDate(const std::vector<const ZStock*>& stocks, ZDate working);

// The export file's text: the title line, then every row (headers first) with
// the shown columns joined by the format's separator, numbers with its
// decimal sign.
std::string StatExportText(const std::vector<ZStatRow>& rows, int mask, ZDate reportDate,
                           const ZExportFormat& format);

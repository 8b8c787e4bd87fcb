#pragma once
// The Black & Scholes dialog's work without widgets: one option's value from
// the texts the user typed, and the stock's implied volatility over its
// whole history with its exponentially smoothed line.
#include <functional>
#include <string>
#include <vector>

class CQuorinDoc;
class ZStock;

struct ZOptionStudyInput {
    std::string stock;
    std::string underlying;  // currency units; empty or 0 takes the close of the date
    bool isCall = true;
    std::string month;       // "JAN" ... "DEC"
    std::string year;
    std::string strike;      // currency units
    std::string date;        // yyyymmdd
};

struct ZOptionStudyResult {
    enum Problem { kNone, kBadDate, kNoStock, kNoUnderlying, kBadMonth, kNoStrike };
    Problem problem = kNone;
    // Set once the volatility is known, also when a later check fails.
    bool hasVolatility = false;
    double volatility = 0;
    int valueCents = 0;
};

// The twelve month abbreviations, "JAN" ... "DEC".
const std::vector<std::string>& OptionMonthNames();

ZOptionStudyResult ValueOption(CQuorinDoc& doc, const ZOptionStudyInput& input);

// The stock's close at or before the date text, in cents; -1 without one.
int UnderlyingCloseAtOrBefore(const ZStock& stock, const std::string& dateText);

// One point of the volatility chart.
struct ZVolatilityPoint {
    unsigned day;
    double volatility;
    double smoothed;  // 0.9 of the previous smoothed value plus 0.1 of this one
};

// Over every day of the stock's close window that has a close and a non-zero
// implied volatility; step(done, total) is asked before each day and a true
// answer ends the walk with the points so far.
std::vector<ZVolatilityPoint> VolatilityHistory(ZStock& stock, const std::function<bool(int done, int total)>& step);

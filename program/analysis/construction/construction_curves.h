#pragma once
// The curves of a construction: for every shown scenario the value of the
// positions, less what entering them cost, against the underlying price (on
// the scenario's valuation date) or against the calendar date (along the
// scenario's path of price and volatility). A chart only draws the points.
#include "construction.h"
#include "option_series.h"

#include <array>
#include <vector>

class ZDatedSeries;

struct ZCurvePoint {
    double x;  // currency units, or a day number on the date axis
    double y;  // currency units
};

struct ZConstructionCurves {
    std::array<std::vector<ZCurvePoint>, ZConstruction::kScenarioCount> lines;  // empty when not shown
    // The span of every point drawn: the zero line runs across it.
    bool hasPoints = false;
    double xmin = 0;
    double xmax = 0;
};

// The positions of a construction prepared once for many valuations.
class ZPositionValuer {
public:
    explicit ZPositionValuer(const ZConstruction& construction);

    // The result in cents at underlying S on date at volatility: shareCents
    // values the shares (the price axis keeps its fraction of a cent),
    // optionCents the options.
    std::int64_t Value(double shareCents, int optionCents, const ZDate& date, double volatility) const;

private:
    struct Shares {
        std::int64_t amount;
        std::int32_t fraction;
    };
    struct Option {
        ZOptionSeries series;  // expiry and strike, no prices
        short isCall;
        int sign;  // +1 long, -1 written
        std::int64_t units;  // contracts x 100 underlying
    };
    const CQuorinDoc* m_document;
    const ZDatedSeries* m_dividends;
    std::int64_t m_cost;
    std::vector<Shares> m_shares;
    std::vector<Option> m_options;
};

// Fills curves from scratch, reusing its memory.
void ComputeCurves(const ZConstruction& construction, ZConstructionCurves& curves);

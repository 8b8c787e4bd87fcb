#pragma once
// What the price chart shows of one stock, computed without any window: the
// period, the price line or candles, the moving averages and the strokes of
// portfolio transactions. ZQuorinGraphView hands the plan to the chart.
#include "date.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class ZDaySeries;

using ChartColour = std::uint32_t;  // 0x00BBGGRR

inline constexpr ChartColour kChartBlack = 0x000000;
inline constexpr ChartColour kChartWhite = 0xffffff;
inline constexpr ChartColour kChartRed = 0x0000ff;
inline constexpr ChartColour kChartGreen = 0x00ff00;
inline constexpr ChartColour kChartBlue = 0xff0000;

// The ShowVal, Graph and Depot settings of the price chart.
struct PriceChartSettings {
    struct MovingAverage {
        bool active = false;
        int days = 20;
        ChartColour colour = kChartRed;
        bool operator==(const MovingAverage&) const = default;
    };

    int count = 100;   // length of the period, in units of period
    int period = 3;    // 0 days, 1 weeks, 2 months, 3 years
    int count2 = 1;    // distance between two points, in units of period2
    int period2 = 0;   // 0 one day, 1 five days, 2 twenty days, 3 255 days
    bool candle = false;
    MovingAverage averages[2];
    bool showTransactions = false;

    static PriceChartSettings Read();
    // Calendar days between two points.
    int Step() const;
    bool operator==(const PriceChartSettings&) const = default;
};

// One portfolio transaction as the chart marks it.
struct ChartTransaction {
    std::string stock;
    ZDate date;
    int action = 0;  // 0 buy, 1 sell, 2-5 option trades, 6 expiration
    bool isCall = true;
    bool operator==(const ChartTransaction&) const = default;
};

struct ChartPoint {
    double x;
    double y;
    bool operator==(const ChartPoint&) const = default;
};

struct ChartLine {
    std::string name;
    std::vector<ChartPoint> points;
    ChartColour colour = kChartBlack;
};

struct PriceChartPlan {
    std::vector<ChartPoint> basePoints;  // the chart's unnamed price line
    std::vector<ChartLine> lines;
    std::string horizontalTitle;

    const ChartLine* FindLine(const std::string& name) const;
};

// The first day number of the period that ends now (never before day 0).
unsigned PeriodStartDay(std::time_t now, int count, int period);

// Chart mode 0: closes of the days first..last as a line or candles, with
// the moving averages and, from transactions in date order, one stroke per
// day of the stock.
PriceChartPlan PlanPrices(const std::string& stockName, const ZDaySeries& closes, unsigned first, unsigned last,
                          const PriceChartSettings& settings, const std::vector<ChartTransaction>& transactions);
// Chart mode 1: the day-to-day percentage changes from first on.
PriceChartPlan PlanPercentChanges(const std::string& stockName, const ZDaySeries& closes, unsigned first);

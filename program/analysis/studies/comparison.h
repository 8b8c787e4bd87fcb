#pragma once
// The compare window's state without widgets: up to 100 stocks with their
// line colours, the 100% date, the drawn range and the period of percent
// mode; the series it draws, the five best stocks, and its configuration
// string.
#include "date.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ZStock;

using ZColour = std::uint32_t;  // 0x00BBGGRR

inline constexpr int kCompareSlots = 100;

enum ZPeriodUnit : int { kPeriodDays = 0, kPeriodWeeks = 1, kPeriodMonths = 2, kPeriodYears = 3 };

struct ZCompareSlot {
    const ZStock* stock = nullptr;  // null: an empty slot
    ZColour colour = 0;
};

// One drawn line of the chart.
struct ZCompareLine {
    std::string name;
    ZColour colour = 0;
    std::vector<std::pair<double, double>> points;
};

struct ZCompareChart {
    std::vector<ZCompareLine> lines;
    std::vector<std::pair<double, double>> base;  // the vertical line at the 100% date
};

class ZComparison {
public:
    // All three dates today, no stock, price mode with the unit years.
    ZComparison();

    // The compared stocks by slot (Qt's moc reserves the word slots).
    std::array<ZCompareSlot, kCompareSlots> entries;
    ZDate date100;
    ZDate begin;
    ZDate end;
    int periodCount = 0;  // 0: price mode, indexed to 100 on date100
    int periodUnit = kPeriodYears;

    // The slot holding stock, or -1.
    int SlotOf(const ZStock* stock) const;
    // Puts stock into the first empty slot; false when all are taken.
    bool Add(const ZStock* stock, ZColour colour);
    void RemoveAll();

    // The day number one period before day; never before 1996-03-01 (day 0).
    unsigned PeriodStart(unsigned day) const;

    // The lines of the current mode, from begin to end.
    ZCompareChart Series() const;

    // The five stocks of stocks with the largest change over the period that
    // ends at end, each quoted within five days of end, ranked into slots
    // 0-4 with the fixed colours; the other slots emptied.
    void SelectBest5(const std::vector<const ZStock*>& stocks, ZDate newBegin, ZDate newEnd);
};

// The configuration string: begin, end and 100% date ("*" for the working
// date), period count and unit, then name and colour of each compared stock
// in slot order. A name holding ',' (or beginning with '"') is written quoted.
std::string ConfigurationText(const ZComparison& comparison, ZDate workingDate);

struct ZCompareConfiguration {
    ZDate begin;
    ZDate end;
    ZDate date100;
    int periodCount = 0;
    int periodUnit = kPeriodYears;
    std::vector<std::pair<std::string, ZColour>> stocks;  // empty name: a malformed pair, an empty slot
};

// Reads a configuration string; false for text that does not hold the five
// leading fields. Pairs past the 100th are ignored.
bool ParseConfiguration(const std::string& text, ZDate workingDate, ZCompareConfiguration* out);

// Why a configuration name cannot be used; kNameOk when it can. "List" and
// "LastUsed" (in any case: registry names ignore case) are the store's own.
enum class ZConfigurationName { kNameOk, kEmpty, kHasBar, kReserved };
ZConfigurationName CheckConfigurationName(const std::string& name);

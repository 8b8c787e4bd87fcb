#pragma once
// The ten texts of the statistics bar for one stock: its name, last year's and
// this year's highest and lowest closes with their dates, the latest close and
// its change over a year, a month, a week and a day.
#include "date.h"

#include <array>
#include <string>

class ZDaySeries;

using StatTexts = std::array<std::string, 10>;
// The labels of the changes over a year, a month, a week and a day, in the
// user's language ("Jaar:" ...).
using StatLabels = std::array<std::string, 4>;
const StatLabels& DutchStatLabels();

// today is the calendar's today, read once by the caller; the changes are
// left empty when the latest close is more than five days before it.
StatTexts ComputeStatTexts(const std::string& stockName, const ZDaySeries& closes, ZDate today,
                           const StatLabels& labels = DutchStatLabels());

/*
 * Holds the table of named constructions and translates between names and legs. A row stores one
 * form of a construction; ConstructionLegs strips the direction prefix, finds the row and swaps
 * buys and writes for the short form. ConstructionName goes the other way and adds the prefix, so
 * both must use the same two prefixes. Strikes remain relative step counts here, so no stock or
 * price is needed.
 */
#include "construction_legs.h"

#include <array>

namespace {

// 100 shares match the 100 units of one option contract, so one written call is exactly covered by
// this leg.
constexpr ZConstructionLeg Shares{ZLegKind::Shares, 100, false, 0, false};

constexpr ZConstructionLeg Buy(int amount, bool isCall, int steps, bool far = false)
{
    return {ZLegKind::Buy, amount, isCall, steps, far};
}

constexpr ZConstructionLeg Write(int amount, bool isCall, int steps, bool far = false)
{
    return {ZLegKind::Write, amount, isCall, steps, far};
}

constexpr bool kCall = true;
constexpr bool kPut = false;

// The table below only refers to these arrays through spans, so they must exist as long as the
// program runs. Their sizes follow from the legs listed.
constexpr std::array kSharesLegs{Shares};
constexpr std::array kProtected{Shares, Buy(1, kPut, 0)};
constexpr std::array kSharesBull{Shares, Buy(1, kPut, 0), Write(1, kCall, 1)};
constexpr std::array kSharesBear{Shares, Write(1, kCall, 0), Buy(1, kPut, 1)};
// Two written calls stand for 200 shares against the 100 held, so one of them is uncovered.
constexpr std::array kSharesHedge{Shares, Write(2, kCall, 0)};
constexpr std::array kCovered{Shares, Write(1, kCall, 0)};
constexpr std::array kRatioCall{Buy(1, kCall, 0), Write(2, kCall, 1)};
// The same strikes as the ratio spread with buys and writes swapped. It needs its own row because
// it has its own name instead of a "short " form.
constexpr std::array kRatioCallBack{Write(1, kCall, 0), Buy(2, kCall, 1)};
constexpr std::array kRatioPut{Write(2, kPut, 0), Buy(1, kPut, 1)};
constexpr std::array kRatioPutBack{Buy(2, kPut, 0), Write(1, kPut, 1)};

constexpr std::array kCallLegs{Buy(1, kCall, 0)};
constexpr std::array kPutLegs{Buy(1, kPut, 0)};
constexpr std::array kCallSpread{Buy(1, kCall, 0), Write(1, kCall, 1)};
constexpr std::array kPutSpread{Write(1, kPut, 0), Buy(1, kPut, 1)};
constexpr std::array kStraddle{Buy(1, kCall, 0), Buy(1, kPut, 0)};
constexpr std::array kStraddleSpread{Buy(1, kCall, 0), Write(1, kCall, 1), Buy(1, kPut, 0), Write(1, kPut, -1)};
// Both legs one step in the money.
constexpr std::array kStrangle{Buy(1, kCall, -1), Buy(1, kPut, 1)};
// Unlike in the strangle, the bought legs lie one step out of the money here, with the written
// legs one step further out.
constexpr std::array kStrangleSpread{Buy(1, kCall, 1), Write(1, kCall, 2), Buy(1, kPut, -1), Write(1, kPut, -2)};
constexpr std::array kStrap{Buy(2, kCall, 0), Buy(1, kPut, 0)};
constexpr std::array kStrip{Buy(1, kCall, 0), Buy(2, kPut, 0)};
constexpr std::array kCallButterfly{Buy(1, kCall, -1), Write(2, kCall, 0), Buy(1, kCall, 1)};
constexpr std::array kPutButterfly{Buy(1, kPut, -1), Write(2, kPut, 0), Buy(1, kPut, 1)};
constexpr std::array kCondor{Buy(1, kCall, -1), Write(1, kCall, 0), Write(1, kCall, 1), Buy(1, kCall, 2)};
// At expiry this gains and loses like the underlying itself: with strike 25.00 it yields 3.00 at a
// price of 28.00 and -3.00 at 22.00.
constexpr std::array kOptionFuture{Buy(1, kCall, 0), Write(1, kPut, 0)};
// In the calendar and diagonal spreads the written leg expires first and the bought one later.
constexpr std::array kCalendarBull{Write(1, kCall, 0), Buy(1, kCall, 0, true)};
constexpr std::array kCalendarBear{Write(1, kPut, 0), Buy(1, kPut, 0, true)};
constexpr std::array kDiagonalBull{Write(1, kCall, 1), Buy(1, kCall, 0, true)};
constexpr std::array kDiagonalBear{Write(1, kPut, 1), Buy(1, kPut, 0, true)};

// Names stand here without a prefix, as the lookup removes it before comparing. A row with empty
// legs can be listed but is not found by ConstructionLegs.
constexpr ZConstructionEntry kEntries[] = {
    {"Call", true, kCallLegs},
    {"Aandelen", false, kSharesLegs},
    {"Aandelen beschermd", false, kProtected},
    {"Aandelen Hausse-spread", false, kSharesBull},
    {"Aandelen Baisse-spread", false, kSharesBear},
    {"Aandelen Hedge", false, kSharesHedge},
    {"Gedekt schrijven", false, kCovered},
    {"Put", true, kPutLegs},
    {"Call-spread", true, kCallSpread},
    {"Put-spread", true, kPutSpread},
    {"Variabele Call-spread", false, kRatioCall},
    {"Variabele Put-spread", false, kRatioPut},
    {"Variabele Call-backspread", false, kRatioCallBack},
    {"Variabele Put-backspread", false, kRatioPutBack},
    {"Straddle", true, kStraddle},
    {"Straddle-spread", true, kStraddleSpread},
    {"Strangle", true, kStrangle},
    {"Strangle-spread", true, kStrangleSpread},
    {"Call-Butterfly", true, kCallButterfly},
    {"Put-Butterfly", true, kPutButterfly},
    {"Optie-future", true, kOptionFuture},
    {"Portefeuille", false, {}},
    {"Calender Hausse-spread", true, kCalendarBull},
    {"Calender Baisse-spread", true, kCalendarBear},
    {"Strap", true, kStrap},
    {"Strip", true, kStrip},
    {"Diagonal Hausse-spread", true, kDiagonalBull},
    {"Diagonal Baisse-spread", true, kDiagonalBear},
    {"Condor", true, kCondor},
};

// A share leg comes back unchanged; the two-way rows contain none.
ZConstructionLeg Reversed(ZConstructionLeg leg)
{
    if (leg.kind == ZLegKind::Buy)
        leg.kind = ZLegKind::Write;
    else if (leg.kind == ZLegKind::Write)
        leg.kind = ZLegKind::Buy;
    return leg;
}

}  // namespace

std::span<const ZConstructionEntry> ConstructionEntries()
{
    return kEntries;
}

std::optional<std::vector<ZConstructionLeg>> ConstructionLegs(std::string_view name)
{
    constexpr std::string_view kLong = "long ";
    constexpr std::string_view kShort = "short ";
    const bool isLong = name.starts_with(kLong);
    const bool isShort = name.starts_with(kShort);
    const std::string_view listName = isLong ? name.substr(kLong.size()) : isShort ? name.substr(kShort.size()) : name;
    for (const ZConstructionEntry& entry : kEntries) {
        // The prefix must fit the row: "long Call" is found, but a bare "Call" and "long Aandelen"
        // are not. The comparison is exact, including upper and lower case.
        if (listName != entry.listName || entry.legs.empty() || entry.twoWay != (isLong || isShort))
            continue;
        // A copy, because the table is constant and the short form changes the legs.
        std::vector<ZConstructionLeg> legs(entry.legs.begin(), entry.legs.end());
        if (isShort)
            for (ZConstructionLeg& leg : legs)
                leg = Reversed(leg);
        return legs;
    }
    return std::nullopt;
}

// The direction is ignored for a one-way entry: "Aandelen" gives the same name for either value.
std::string ConstructionName(const ZConstructionEntry& entry, bool isLong)
{
    if (!entry.twoWay)
        return entry.listName;
    return std::string(isLong ? "long " : "short ") + entry.listName;
}

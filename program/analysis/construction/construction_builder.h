#pragma once
// Building a named construction into a ZConstruction: the deposit and the
// construction's legs, all dated today, options at the strike nearest the
// price or whole strike steps from it, expiring in the first quarter month
// at least three months ahead (far legs three months later), priced at
// their Black & Scholes value.
#include "date.h"

#include <string_view>

class ZConstruction;

enum class ZBuildOutcome {
    Built,       // the construction was replaced
    Refused,     // a message said why; nothing changed
    ByHand,      // "Portefeuille": the user adds positions through the add dialog
    UnknownName  // nothing changed
};

// The working values of one build.
struct ZBuildPlan {
    ZDate nearExpiry;  // E1, day 1 of its month
    ZDate farExpiry;   // E2
    int underlying;    // S, cents
    int strikeStep;    // cents
    int atTheMoney;    // K0, cents
};

// The first quarter month (January, April, July, October) at least three months after today's.
ZDate FirstExpiry(ZDate today);
// The multiple of step nearest to underlying; a tie keeps the lower strike.
int AtTheMoneyStrike(int underlying, int step);

ZBuildOutcome BuildConstruction(ZConstruction& construction, std::string_view name);

#pragma once
// ZStratSchema: a named set of evaluation settings that strategies take
// over with ZStrategy::ApplySchema.
#include <string>

struct ZStratSchema {
    std::string name;
    double maxTransaction = 500.0;  // currency units
    int initialDeposit = 2500;      // currency units
    int period = 100;               // calendar days
    int consistency = 1;
    int evaluation = 0;             // ZEvaluationCriterion
};

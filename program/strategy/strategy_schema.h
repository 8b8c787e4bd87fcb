#pragma once
// ZStratSchema: a named set of evaluation settings that strategies take
// over with ZStrategy::ApplySchema. Sector files store it:
//   GUID (16 bytes), framework-string name, double maximum transaction,
//   int32 initial deposit, period, consistency, evaluation criterion.
#include "com_types.h"

#include <string>

class Archive;

struct ZStratSchema {
    // An empty name and a new GUID.
    ZStratSchema();
    virtual ~ZStratSchema() = default;
    ZStratSchema(const ZStratSchema&) = default;
    ZStratSchema& operator=(const ZStratSchema&) = default;

    // Reads or writes the record; a read throws ArchiveException on damage
    // and then leaves the record as it was.
    virtual void Serialize(Archive& ar);

    std::string name;
    GUID guid{};
    double maxTransaction = 500.0;  // currency units
    int initialDeposit = 2500;      // currency units
    int period = 100;               // calendar days
    int consistency = 1;
    int evaluation = 0;             // ZEvaluationCriterion
};

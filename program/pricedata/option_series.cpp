/*
 * Stores or loads one option series; both directions share one field order, which the format
 * depends on.
 */
#include "option_series.h"

#include "archive.h"

void ZOptionSeries::Serialize(Archive& ar, short version)
{
    if (ar.IsStoring()) {
        WriteDate(ar, expiry);
        ar.writeInt32(strike);
    } else {
        expiry = ReadDate(ar);
        strike = ar.readInt32();
    }
    prices.Serialize(ar, version);
}

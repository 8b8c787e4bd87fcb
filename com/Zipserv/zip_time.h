#pragma once
// Time stamps in ZIP headers. A DOS date and time holds local wall-clock time;
// the "UT" extra field holds true seconds since 1970-01-01 00:00 UTC.
#include <cstdint>
#include <ctime>

// One 32-bit value: the DOS time in the low half, the DOS date in the high half.
// Times before 1980 become 1980-01-01 00:00, times after 2107 the last DOS day.
std::uint32_t dosDateTimeFromTime(std::time_t t);
std::time_t timeFromDosDateTime(std::uint32_t dosDateTime);

// The 4-byte Unix time written to an archive: a time before 1970 becomes
// 1 January 1970 and one after 2037 becomes 31 December 2037, each keeping its
// time of day, so the value always fits a signed 32-bit field.
std::int32_t unixTimeForArchive(std::time_t t);

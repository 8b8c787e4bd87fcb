#pragma once
// The import file of a day, derived from the last one used, in whose name
// the date of the last import stands as digits.
#include "date.h"

#include <string>

// lastFile unchanged when it names today already; with the last trading day
// before today in it, that date replaced by today's (the eight digits at
// once, without checking that the file exists; shorter forms of the date
// only when the file so named exists); else lastFile.
std::string CurrentDateFile(const std::string& lastFile, const ZDate& today);

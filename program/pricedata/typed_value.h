#pragma once
// Values typed into dialog fields: taken as typed, or refused with a message
// that names the field and what it takes. Nothing is rounded into range or
// moved to another day behind the user's back.
#include "date.h"
#include "strings_messages.h"

#include <string>

namespace typed_value {

// The largest amount a money field takes, in currency units: its cents stay well inside an int.
inline constexpr double kMaxUnits = 20'000'000;
// The largest quantity of shares or contracts.
inline constexpr double kMaxQuantity = 1'000'000'000;

// Each check stores the value and returns an empty text when the text is
// accepted; otherwise it returns the message for fieldId (a field name's
// string id) and leaves the value alone. A blank number is 0.
std::string Number(unsigned fieldId, const std::string& text, double minimum, double maximum, double* value);
std::string Cents(unsigned fieldId, const std::string& text, int* cents, double maxUnits = kMaxUnits);
std::string Date(unsigned fieldId, const std::string& text, ZDate* date);

}  // namespace typed_value

/*
 * Turns the text of a dialog field into a number, an amount in cents or a date. Number parses and
 * checks the range, Cents builds on it, and Date takes only what the exact date parser accepts.
 * The caller's variable is written only on the path that returns an empty text.
 */
#include "typed_value.h"

#include "message_text.h"
#include "text_format.h"

#include <cmath>

namespace typed_value {

namespace {

std::string RangeText(double value)
{
    // The bounds are whole units; the text stays free of the C locale.
    return std::to_string(static_cast<long long>(value));
}

}  // namespace

std::string Number(unsigned fieldId, const std::string& text, double minimum, double maximum, double* value)
{
    const std::optional<double> number = ParseTypedNumber(text);
    // The negated form also refuses a NaN, which fails both comparisons.
    if (!number || !(*number >= minimum && *number <= maximum))
        return MessageText(res_ids::IDS_TYPED_NOT_IN_RANGE,
                           {MessageText(fieldId), text, RangeText(minimum), RangeText(maximum)});
    *value = *number;
    return {};
}

std::string Cents(unsigned fieldId, const std::string& text, int* cents, double maxUnits)
{
    double units = 0;
    std::string error = Number(fieldId, text, 0, maxUnits, &units);
    // Rounding follows the range check: 12,345 is 1234.5 cents and becomes 1235.
    if (error.empty())
        *cents = static_cast<int>(std::llround(units * 100));
    return error;
}

std::string Date(unsigned fieldId, const std::string& text, ZDate* date)
{
    const std::optional<ZDate> exact = ZDate::ParseExact(text);
    if (!exact)
        return MessageText(res_ids::IDS_TYPED_NOT_A_DATE, {MessageText(fieldId), text});
    *date = *exact;
    return {};
}

}  // namespace typed_value

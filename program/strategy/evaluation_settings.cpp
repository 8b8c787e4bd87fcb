/*
 * Reads the evaluation settings from the profile's "Strategy" section, with a default for each,
 * and takes new ones from a caller. Read leaves the deposit at 0, while Set derives it.
 */
#include "evaluation_settings.h"

#include "profile.h"

#include <charconv>
#include <string>

namespace {

// Settings stored as text: the number at the start, else the default.
double profileNumber(const char* entry, const char* defaultText, double defaultValue)
{
    const std::string text = GetProfileString("Strategy", entry, defaultText);
    double value = defaultValue;
    const char* begin = text.c_str();
    // std::from_chars does not skip leading blanks, so they are passed over here. It stops at the
    // first character that does not fit, so "500.0 x" still reads as 500.
    while (*begin == ' ')
        ++begin;
    const auto result = std::from_chars(begin, text.c_str() + text.size(), value);
    return result.ec == std::errc() ? value : defaultValue;
}

} // namespace

ZEvaluationSettings ZEvaluationSettings::Read()
{
    ZEvaluationSettings s;
    // The cast drops a fraction: "2.9" gives 2 runs.
    s.consistency = static_cast<int>(profileNumber("Consistency", "1", 1));
    s.criterion = GetProfileInt("Strategy", "Evaluation", 0);
    s.maxTransaction = profileNumber("TRANSMAX", "500.0", 500.0);
    s.amountStart = GetProfileInt("Strategy", "AmountStart", 2500);
    s.days = GetProfileInt("Strategy", "Days", 100);
    return s;
}

void ZEvaluationSettings::Set(int newCriterion, double newMaxTransaction, int newAmountStart, int newDays,
                              int newConsistency)
{
    criterion = newCriterion;
    maxTransaction = newMaxTransaction;
    amountStart = newAmountStart;
    days = newDays;
    consistency = newConsistency;
    // Whole units to cents: 2500 gives 250000.
    deposit = newAmountStart * 100;
}

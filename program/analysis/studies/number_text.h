#pragma once
// Numbers as the analysis windows show and export them: fixed decimals with
// a '.' in every locale, so that the export's decimal sign replaces the
// right character.
#include <string>

// "%1.<decimals>f" in the C locale.
std::string FixedText(double value, int decimals);

/*
 * Maps a classification letter to its flags through a switch; lower-case letters match no case and
 * give an empty result.
 */
#include "classification.h"

std::optional<ZClassification> ZClassification::FromLetter(char letter)
{
    // The braces fill stockOnly, optionWriting and moneyParameters, in that order.
    switch (letter) {
    case 'A': return ZClassification{true, false, false};
    case 'S': return ZClassification{true, false, true};
    case 'F': return ZClassification{false, false, false};
    case 'O': return ZClassification{false, false, true};
    case 'W': return ZClassification{false, true, false};
    case 'P': return ZClassification{false, true, true};
    default: return std::nullopt;
    }
}

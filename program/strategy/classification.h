#pragma once
// The classification letter of a strategy descriptor: what the strategy
// trades and whether it has the four money parameters.
#include <optional>

struct ZClassification {
    bool stockOnly;
    bool optionWriting;
    bool moneyParameters;

    // The flags of letter A, S, F, O, W or P; empty for any other letter.
    static std::optional<ZClassification> FromLetter(char letter);
};

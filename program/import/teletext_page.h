#pragma once
// Reading a captured teletext financial page: its page number, a stock's
// line with its one or two closes, and the option lines below it. Every
// read stays inside its line; a number that does not fit is refused.
#include "date.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The page number (501-599) from the page's head lines; 0 when there is none.
int TeletextPageNumber(const std::vector<std::string>& lines);

// A price written "21,35" or "21.35" (or ",35") at pos, in cents; pos moves
// past it. Empty when the text is no price or does not fit.
std::optional<int> ReadTeletextPrice(std::string_view line, std::size_t& pos);

// One option line of a stock, as far as it can be read on its own.
struct TeletextOption {
    bool call = true;
    int month = 0;      // 1-12
    int year = 0;       // 0: the line gives no year
    int strike = 0;     // cents, with the decimals or (old style) the '*' step
    char suffix = 0;    // '*', '-', '+' or 0 (new style only)
    int price = 0;      // cents, > 0
};

// The kind of an option line: 'c', 'p', or 0 for any other line.
char TeletextOptionKind(std::string_view line);
// True when the line closes its kind ("c o1 ...").
bool TeletextKindEnds(std::string_view line);
// Parses an option line; modernStrikes reads the strike suffixes that came
// into use in 1999. Empty when the line holds no usable option price.
std::optional<TeletextOption> ParseTeletextOption(std::string_view line, bool modernStrikes);

/*
 * Reads the text of a captured teletext page: its page number, the prices in a line and the
 * options below a stock. The functions keep no state; those that read numbers move a position
 * through the line, and the caller goes on from there. Prices and strikes come out as whole
 * hundredths. TeletextOptionKind has to accept a line before TeletextKindEnds or
 * ParseTeletextOption gets it, as both step over the letter and space it found.
 */
#include "teletext_page.h"

#include "text_format.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::string Upper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The digits at pos as a number, at most maxDigits of them; pos moves past
// every digit. Empty when there are more digits than fit.
std::optional<int> ReadDigits(std::string_view line, std::size_t& pos, std::size_t maxDigits)
{
    // Without a digit at pos the result is 0 and not empty. The limit also keeps the value within
    // an int.
    const std::size_t start = pos;
    int value = 0;
    while (pos < line.size() && IsDigit(line[pos])) {
        if (pos - start >= maxDigits)
            return std::nullopt;
        value = value * 10 + (line[pos] - '0');
        ++pos;
    }
    return value;
}

int LeadingNumber(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    return ReadDigits(text, pos, 6).value_or(0);
}

// Both tables run from January to December, so an index plus one is the month in either language.
constexpr const char* kDutchMonths[] = {"JAN", "FEB", "MRT", "APR", "MEI", "JUN",
                                        "JUL", "AUG", "SEP", "OKT", "NOV", "DEC"};
constexpr const char* kEnglishMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

}  // namespace

int TeletextPageNumber(const std::vector<std::string>& lines)
{
    // Only the top lines are searched, so a number further down cannot pass for the page number.
    const std::size_t count = std::min<std::size_t>(lines.size(), 10);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string line = Upper(lines[i]);
        int number = 0;
        if (const std::size_t at = line.find("NOS-TT "); at != std::string::npos) {
            number = LeadingNumber(std::string_view(line).substr(at + 7));
        } else if (line.find("TELETEKST") != std::string::npos) {
            if (const std::size_t at = line.find("PAGINA"); at != std::string::npos) {
                std::size_t pos = line.find_first_of("0123456789", at + 6);
                if (pos != std::string::npos)
                    number = ReadDigits(line, pos, 6).value_or(0);
            }
        }
        // A number outside this range does not end the search; the next line may still hold the
        // right one.
        if (number >= 501 && number <= 599)
            return number;
    }
    return 0;
}

// 12,50 gives 1250, ",85" gives 85 and a bare 12 gives 1200. Seven digits before the comma still
// fit an int after the multiplication.
std::optional<int> ReadTeletextPrice(std::string_view line, std::size_t& pos)
{
    int whole = 0;
    if (pos >= line.size())
        return std::nullopt;
    if (line[pos] != ',') {
        const auto digits = ReadDigits(line, pos, 7);
        if (!digits)
            return std::nullopt;
        whole = *digits;
    }
    if (pos < line.size() && (line[pos] == ',' || line[pos] == '.')) {
        ++pos;
        const auto cents = ReadDigits(line, pos, 2);
        if (!cents)
            return std::nullopt;
        // One character after the decimals is skipped whatever it is, then letters and signs, so
        // that pos comes closer to the next value.
        if (pos < line.size())
            ++pos;
        while (pos < line.size() &&
               (std::isalpha(static_cast<unsigned char>(line[pos])) || line[pos] == '+' || line[pos] == '-'))
            ++pos;
        return whole * 100 + *cents;
    }
    return whole * 100;
}

char TeletextOptionKind(std::string_view line)
{
    std::size_t pos = line.find_first_not_of(' ');
    // The letter must stand alone: "c jan" is an option line, while a word such as "Call" is not.
    if (pos == std::string_view::npos || pos + 1 >= line.size() || line[pos + 1] != ' ')
        return 0;
    const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(line[pos])));
    return kind == 'c' || kind == 'p' ? kind : 0;
}

// The list of a kind ends at a line with an 'o' and a digit where an option has its month.
bool TeletextKindEnds(std::string_view line)
{
    const std::size_t pos = line.find_first_not_of(' ') + 2;
    return pos + 1 < line.size() && (line[pos] == 'o' || line[pos] == 'O') && IsDigit(line[pos + 1]);
}

std::optional<TeletextOption> ParseTeletextOption(std::string_view line, bool modernStrikes)
{
    TeletextOption option;
    option.call = TeletextOptionKind(line) == 'c';
    std::size_t pos = line.find_first_not_of(' ') + 2;
    if (pos + 3 > line.size())
        return std::nullopt;
    const std::string month = Upper(line.substr(pos, 3));
    for (int m = 0; m < 12 && !option.month; ++m)
        if (month == kDutchMonths[m] || month == kEnglishMonths[m])
            option.month = m + 1;
    if (!option.month)
        return std::nullopt;
    pos += 3;
    // Exactly two digits directly behind the month are a year, so jan05 gives 2005. With a third
    // digit they are the strike, and the year is left for the caller to work out.
    if (pos + 1 < line.size() && IsDigit(line[pos]) && IsDigit(line[pos + 1]) &&
        (pos + 2 >= line.size() || !IsDigit(line[pos + 2]))) {
        option.year = 2000 + (line[pos] - '0') * 10 + (line[pos + 1] - '0');
        pos += 2;
    }
    // Strike.
    while (pos < line.size() && !IsDigit(line[pos]))
        ++pos;
    if (pos >= line.size())
        return std::nullopt;
    const auto strike = ReadDigits(line, pos, 6);
    if (!strike)
        return std::nullopt;
    option.strike = *strike * 100;
    if (pos < line.size()) {
        const char after = line[pos];
        if (modernStrikes) {
            if (after == '*' || after == '-' || after == '+')
                option.suffix = after;
        } else if (after == '*') {
            // In the old notation the last digit of the strike decides what '*' adds: 12 and 17
            // both give index 2, so they become 1250 and 1750.
            constexpr int kOldSteps[] = {70, 30, 50, 80, 20};
            option.strike += kOldSteps[(*strike % 10) % 5];
        }
    }
    if (pos < line.size() && (line[pos] == ',' || line[pos] == '.')) {
        ++pos;
        const auto cents = ReadDigits(line, pos, 2);
        if (!cents)
            return std::nullopt;
        option.strike += *cents;
    } else {
        // The first number with a decimal comma after the strike is no price.
        const std::size_t comma = line.find(',', pos);
        if (comma == std::string_view::npos || comma + 3 > line.size())
            return std::nullopt;
        // Steps over the comma and two decimals. In "c jan 12 1,20 0,85" this passes 1,20, and
        // 0,85 is read as the price.
        pos = comma + 3;
    }
    // Price.
    while (pos < line.size() && !IsDigit(line[pos]) && !(line[pos] == ',' && line[pos - 1] == ' '))
        ++pos;
    std::string text;
    while (pos < line.size() && (IsDigit(line[pos]) || line[pos] == ',' || line[pos] == '.')) {
        if (text.size() >= 9)
            return std::nullopt;
        text += line[pos++];
    }
    if (const std::size_t comma = text.find(','); comma != std::string::npos)
        text[comma] = '.';
    // A number without decimals is not taken for a price, and the line is dropped.
    if (text.find('.') == std::string::npos)
        return std::nullopt;
    // The half rounds to the nearest hundredth. 1.15 times 100 comes out just under 115 in binary
    // and would otherwise be cut to 114.
    option.price = static_cast<int>(ParseDecimal(text) * 100 + 0.5);
    if (option.price <= 0)
        return std::nullopt;
    return option;
}

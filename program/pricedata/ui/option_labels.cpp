/*
 * Converts option keys to the texts shown in the price dialogs and parses those texts back. The
 * parsers depend on fixed positions in what the formatting functions write, so a changed format
 * must be changed on both sides. Amounts are whole cents in a key and units with two decimals in
 * the text.
 */
#include "option_labels.h"

#include "option_series.h"
#include "text_format.h"
#include "zlist.h"

#include <cmath>

namespace {

// With a four-digit year the strike field covers indexes 8 to 14 and its padding ends before 13,
// so a blank found from here on follows the strike.
constexpr std::size_t kLabelEnd = 13;  // an entry label is at least this long

// The month of a three-letter code at the start of text, 0 for none.
int MonthOfCode(const std::string& text)
{
    for (int month = 1; month <= 12; ++month) {
        if (text.compare(0, 3, MonthName(MonthNames::DutchShort, month)) == 0)
            return month;
    }
    return 0;
}

}  // namespace

int TypedCents(double value)
{
    // The half cent makes up for binary fractions: 1.15 x 100 can fall just under 115, while 1.155
    // x 100 truncates to 115.
    return static_cast<int>(std::trunc((value + 0.005) * 100.0));
}

OptionKey KeyOf(const ZOptionSeries& series)
{
    // The expiry day is left out, so series that differ in the day alone get equal keys.
    return {series.expiry.Year(), series.expiry.Month(), series.strike};
}

ZOptionSeries* NewSeries(const OptionKey& key)
{
    return new ZOptionSeries(ZDate().Set(key.year, key.month, 1, false), key.strike);
}

ZOptionSeries* FindSeries(const ZList<ZOptionSeries>* list, const OptionKey& key)
{
    ZListIter<ZOptionSeries> it(list);
    for (ZOptionSeries* series = it.First(); series; series = it.Next()) {
        if (KeyOf(*series) == key)
            return series;
    }
    return nullptr;
}

std::string EntryLabel(const OptionKey& key)
{
    return FormatString("%s%d-%7.2f", MonthName(MonthNames::DutchShort, key.month), key.year, key.strike / 100.0);
}

std::string EntryLine(const OptionKey& key, std::optional<double> price)
{
    std::string line = EntryLabel(key);
    if (price)
        AppendFormat(&line, "  %7.2f", *price);
    return line;
}

std::string EntryLineLabel(const std::string& line)
{
    const auto end = line.find(' ', kLabelEnd);
    return end == std::string::npos ? line : line.substr(0, end);
}

std::optional<OptionKey> ParseEntryLabel(const std::string& line)
{
    const int month = MonthOfCode(line);
    const auto dash = line.find('-', 3);
    // A dash right at index 3 means that there is no year.
    if (month == 0 || dash == std::string::npos || dash == 3)
        return std::nullopt;
    OptionKey key;
    key.month = month;
    for (std::size_t i = 3; i < dash; ++i) {
        if (line[i] < '0' || line[i] > '9')
            return std::nullopt;
        key.year = key.year * 10 + (line[i] - '0');
        // Checked after each digit, so a long run of digits cannot overflow the int.
        if (key.year > 9999)
            return std::nullopt;
    }
    key.strike = TypedCents(ParseNumber(EntryLineLabel(line).substr(dash + 1)));
    return key;
}

std::optional<int> EntryLinePrice(const std::string& line)
{
    const std::string label = EntryLineLabel(line);
    const auto price = line.find_first_not_of(' ', label.size());
    // A line without a price gives no value, which callers can tell apart from a price of 0.
    if (price == std::string::npos)
        return std::nullopt;
    return TypedCents(ParseNumber(line.substr(price)));
}

std::string SeriesLabel(const OptionKey& key)
{
    return FormatString("%s %04d %1.2f", MonthName(MonthNames::DutchShort, key.month), key.year, key.strike / 100.0);
}

std::optional<OptionKey> ParseSeriesLabel(const std::string& label)
{
    OptionKey key;
    key.month = MonthOfCode(label);
    // Three letters, a blank, four digits and a blank put the strike at index 9, so ten characters
    // is the minimum.
    if (key.month == 0 || label.size() < 10)
        return std::nullopt;
    for (std::size_t i = 4; i < 8; ++i) {
        if (label[i] < '0' || label[i] > '9')
            return std::nullopt;
        key.year = key.year * 10 + (label[i] - '0');
    }
    key.strike = static_cast<int>(std::trunc(ParseNumber(label.substr(9)) * 100.0 + 0.5));
    return key;
}

#pragma once
// The texts by which the price dialogs show option series and read them back:
// the entry line of manual price entry ("MRT2010-  25.00  1.35") and the
// series label of the option series dialog ("MRT 2010 25.00"). The month
// letters are the exchange's codes and stay the same in every language.
#include <optional>
#include <string>

class ZOptionSeries;
template <class T>
class ZList;

// A typed money amount in cents: the integer part of (value + 0.005) x 100.
int TypedCents(double value);

// The expiry month and strike that identify a series of one kind.
struct OptionKey {
    int year = 0;
    int month = 0;   // 1-12
    int strike = 0;  // cents

    auto operator<=>(const OptionKey&) const = default;
};

OptionKey KeyOf(const ZOptionSeries& series);
// The series of the key, expiring on day 1 of its month.
ZOptionSeries* NewSeries(const OptionKey& key);

// The first series of the list with the key's month and strike, whatever its
// expiry day; null when there is none.
ZOptionSeries* FindSeries(const ZList<ZOptionSeries>* list, const OptionKey& key);

// Entry line: the label "%s%d-%7.2f", then "  %7.2f" when it carries a price.
std::string EntryLabel(const OptionKey& key);
std::string EntryLine(const OptionKey& key, std::optional<double> price);
// The label part of a line (up to the first blank at or after index 13).
std::string EntryLineLabel(const std::string& line);
std::optional<OptionKey> ParseEntryLabel(const std::string& line);
// The price a line carries, in cents.
std::optional<int> EntryLinePrice(const std::string& line);

// Series label "%s %04d %1.2f".
std::string SeriesLabel(const OptionKey& key);
std::optional<OptionKey> ParseSeriesLabel(const std::string& label);

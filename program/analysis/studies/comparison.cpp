/*
 * Turns up to kCompareSlots stocks into chart lines, either as prices scaled to 100 on a base date
 * or as the percentage change over a sliding period. A non-zero periodCount selects the second
 * form, and PeriodStart then supplies the day each change is measured from. The same period ranks
 * the stocks in SelectBest5. The settings and filled slots can be written as one comma-separated
 * line and parsed back, with the working date kept as a symbol.
 */
#include "comparison.h"

#include "stock.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr ZColour kWhite = 0xFFFFFF;
constexpr ZColour kBestColours[5] = {0xFFFFFF, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x0000FF};
constexpr int kDaysPerWeek = 7;

// The floor for stepping back: MonthsBack and YearsBack return this day instead of going before
// it.
const ZDate kFirstDay = ZDate().Set(1996, 3, 1, false);

ZDate DateOf(unsigned day)
{
    const ZDate* date = ZCalendar::GetDate(static_cast<int>(day));
    return date ? *date : ZDate();
}

// Steps one month at a time and turns January into December of the year before: two months back
// from 15 February 1998 passes January and ends in December 1997. With steps left in March 1996
// the result is kFirstDay.
ZDate MonthsBack(ZDate date, int months)
{
    for (int n = 0; n < months; ++n) {
        if (date.Year() == 1996 && date.Month() <= 3)
            return kFirstDay;
        const int month = date.Month() == 1 ? 12 : date.Month() - 1;
        const int year = date.Month() == 1 ? date.Year() - 1 : date.Year();
        date.Set(year, month, date.Day(), true);
    }
    return date;
}

ZDate YearsBack(ZDate date, int years)
{
    for (int n = 0; n < years; ++n) {
        // A step is taken only from March 1997 on. From February 1997 it would land in February
        // 1996, before kFirstDay.
        if (!(date.Year() >= 1998 || (date.Year() == 1997 && date.Month() >= 3)))
            return kFirstDay;
        date.Set(date.Year() - 1, date.Month(), date.Day(), true);
    }
    return date;
}

// The whole field has to be a number: "12x", " 12" and an empty field all fail.
bool ReadInt(const std::string& field, int* value)
{
    const char* first = field.data();
    const char* last = first + field.size();
    const auto result = std::from_chars(first, last, *value);
    return result.ec == std::errc() && result.ptr == last;
}

// The fields between ',' separators; a field that begins with '"' runs to its
// closing quote, a doubled quote standing for one.
std::vector<std::string> SplitFields(const std::string& text)
{
    std::vector<std::string> fields;
    std::size_t at = 0;
    // The end position counts as a start too, so "a," gives "a" and an empty field, and an empty
    // text gives one empty field.
    while (at <= text.size()) {
        std::string field;
        if (at < text.size() && text[at] == '"') {
            ++at;
            while (at < text.size()) {
                if (text[at] == '"') {
                    if (at + 1 < text.size() && text[at + 1] == '"') {
                        field += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                field += text[at++];
            }
            // Anything between the closing quote and the next ',' belongs to no field.
            at = std::min(text.find(',', at), text.size());
        } else {
            const std::size_t comma = std::min(text.find(',', at), text.size());
            field = text.substr(at, comma - at);
            at = comma;
        }
        fields.push_back(std::move(field));
        ++at;  // past the ','
    }
    return fields;
}

// Quotes only names that SplitFields would otherwise misread: those with a comma or a quote in
// front. A quote further on in a name without commas needs no care, as only a field's first
// character opens quoting.
std::string QuotedName(const std::string& name)
{
    if (name.find(',') == std::string::npos && (name.empty() || name[0] != '"'))
        return name;
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// The working date is stored as "*", so a saved comparison moves along with it; ReadDate puts in
// the date valid at reading.
std::string DateField(ZDate date, ZDate working)
{
    return date == working ? "*" : date.Format();
}

ZDate ReadDate(const std::string& field, ZDate working)
{
    if (!field.empty() && field[0] == '*')
        return working;
    return ZDate().Parse(field.substr(0, 8).c_str());
}

// Changes only A to Z, whatever the locale; other bytes pass unchanged.
std::string LowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

ZComparison::ZComparison() : date100(ZCalendar::Today()), begin(date100), end(date100) {}

// Asked for null, it finds the first free slot, which is how Add uses it.
int ZComparison::SlotOf(const ZStock* stock) const
{
    for (int i = 0; i < kCompareSlots; ++i)
        if (entries[i].stock == stock)
            return i;
    return -1;
}

// Returns false when all slots are taken. A stock already present is not refused here.
bool ZComparison::Add(const ZStock* stock, ZColour colour)
{
    const int slot = SlotOf(nullptr);
    if (slot < 0)
        return false;
    entries[slot] = {stock, colour};
    return true;
}

void ZComparison::RemoveAll()
{
    for (ZCompareSlot& slot : entries)
        slot.stock = nullptr;
}

unsigned ZComparison::PeriodStart(unsigned day) const
{
    const int n = periodCount;
    switch (periodUnit) {
    case kPeriodDays:
    case kPeriodWeeks: {
        // A negative count reads as a huge one: back to the first day.
        const unsigned span = static_cast<unsigned>(n) * (periodUnit == kPeriodWeeks ? kDaysPerWeek : 1U);
        // Tested before subtracting, as unsigned days would wrap: two weeks back from day 100 is
        // 86, from day 10 it is 0.
        return n < 0 || day < span ? 0 : day - span;
    }
    case kPeriodMonths:
        return n < 0 ? 0 : MonthsBack(DateOf(day), n).GetDayNumber();
    case kPeriodYears:
        return n < 0 ? 0 : YearsBack(DateOf(day), n).GetDayNumber();
    default:
        return day;
    }
}

// Every filled slot gets a line, even one without points when its prices miss the range. Begin
// must lie before end for points to appear. The lowest and highest day plotted are tracked along
// the way and set the width of the level line at 0 or 100.
ZCompareChart ZComparison::Series() const
{
    ZCompareChart chart;
    const unsigned dayBegin = begin.GetDayNumber();
    const unsigned dayEnd = end.GetDayNumber();
    unsigned minX = ~0U;
    unsigned maxX = 0;
    const bool percent = periodCount != 0;
    if (!percent) {
        const unsigned x100 = date100.GetDayNumber();
        // A short upright mark at the base date. Its day also opens the x range, so the level line
        // reaches it even when it lies outside begin and end.
        chart.base = {{x100, 90}, {x100, 110}};
        minX = maxX = x100;
    }
    // Period starts depend only on the day: computed once for all stocks.
    std::vector<unsigned> starts;
    if (percent && dayBegin < dayEnd) {
        starts.resize(dayEnd - dayBegin + 1);
        for (unsigned d = dayBegin; d <= dayEnd; ++d)
            starts[d - dayBegin] = PeriodStart(d);
    }
    for (int i = 0; i < kCompareSlots; ++i) {
        const ZCompareSlot& slot = entries[i];
        if (!slot.stock)
            continue;
        // Named after the slot, not by counting: with slots 0 and 2 filled the lines are Stock0
        // and Stock2.
        ZCompareLine line{"Stock" + std::to_string(i), slot.colour, {}};
        const ZDaySeries* closes = slot.stock->prices.get();
        if (closes && !closes->IsEmpty() && dayBegin < dayEnd) {
            const unsigned from = std::max(closes->GetFirstDay(), dayBegin);
            const unsigned to = std::min(closes->GetLastDay(), dayEnd);
            double divisor = 100.0;
            if (!percent) {
                ZDate at = date100;
                int base = closes->GetValueAtOrBefore(at);
                if (base < 0) {
                    // The first lookup can have changed the date, so the search forward starts
                    // from date100 again.
                    at = date100;
                    base = closes->GetValueAtOrAfter(at);
                }
                if (base > 0)
                    divisor = base / 100.0;
            }
            for (unsigned d = from; d <= to && from <= to; ++d) {
                double y = 0;
                if (percent) {
                    // Both prices may come from an earlier day, so a day without a price still
                    // gets a point. Days whose period starts before the first price are skipped.
                    const int old = closes->GetValueAtOrBefore(starts[d - dayBegin]);
                    const int now = old > 0 ? closes->GetValueAtOrBefore(d) : -1;
                    if (old <= 0 || now <= 0)
                        continue;
                    // From 200 to 250 gives 25.
                    y = (now - old) * 100.0 / old;
                } else {
                    // Here a negative value means no price on that day, and the point is left out.
                    const int value = closes->GetValue(d);
                    if (value < 0)
                        continue;
                    y = value / divisor;
                }
                minX = std::min(minX, d);
                maxX = std::max(maxX, d);
                line.points.emplace_back(d, y);
            }
        }
        chart.lines.push_back(std::move(line));
    }
    // The level line needs two different days; with no points at all minX still has its starting
    // value.
    if (maxX > minX && minX != ~0U) {
        const double level = percent ? 0 : 100;
        chart.lines.push_back({percent ? "Line0" : "Line100", kWhite, {{minX, level}, {maxX, level}}});
    }
    return chart;
}

// Replaces all slots by the stocks with the largest relative change over the period ending at
// newEnd, best first. Stocks without a usable price at either end are passed over, so fewer than
// five may remain and the other slots stay empty.
void ZComparison::SelectBest5(const std::vector<const ZStock*>& stocks, ZDate newBegin, ZDate newEnd)
{
    for (ZCompareSlot& slot : entries)
        slot.stock = nullptr;
    begin = newBegin;
    end = newEnd;
    const unsigned dayEnd = end.GetDayNumber();
    std::vector<std::pair<double, const ZStock*>> best;  // by change, descending
    for (const ZStock* stock : stocks) {
        const ZDaySeries* closes = stock->prices.get();
        if (!closes || closes->IsEmpty() || closes->GetLastDay() < dayEnd)
            continue;
        ZDate last = DateOf(dayEnd);
        const int now = closes->GetValueAtOrBefore(last);
        // The lookup moved last to the day of the price found. With dayEnd 1000 a price of day 995
        // still counts, one of day 994 is too old. The signed comparison keeps small day numbers
        // from wrapping.
        if (static_cast<int>(last.GetDayNumber()) < static_cast<int>(dayEnd) - 5)
            continue;
        const int old = closes->GetValueAtOrBefore(PeriodStart(dayEnd));
        if (old <= 0 || now <= 0)
            continue;
        const double change = static_cast<double>(now - old) / old;
        // Finds the first kept change that is smaller, so equal changes keep the order of the
        // input. When five are kept and none is smaller, the stock drops out.
        const auto place = std::find_if(best.begin(), best.end(), [change](const auto& kept) { return kept.first < change; });
        if (place == best.end() && best.size() == 5)
            continue;
        best.insert(place, {change, stock});
        if (best.size() > 5)
            best.pop_back();
    }
    for (std::size_t k = 0; k < best.size(); ++k)
        entries[k] = {best[k].second, kBestColours[k]};
}

// Writes five settings, then a name and a colour per filled slot, as in "*,*,*,3,2,Alpha,255".
// Empty slots leave no trace, so their positions are lost.
std::string ConfigurationText(const ZComparison& comparison, ZDate workingDate)
{
    std::string text = DateField(comparison.begin, workingDate) + "," + DateField(comparison.end, workingDate) + "," +
                       DateField(comparison.date100, workingDate) + "," + std::to_string(comparison.periodCount) +
                       "," + std::to_string(comparison.periodUnit);
    for (const ZCompareSlot& slot : comparison.entries)
        if (slot.stock)
            text += "," + QuotedName(slot.stock->name) + "," + std::to_string(slot.colour);
    return text;
}

// Fails on fewer than five fields or a count or unit that is no number, and then leaves *out
// untouched. Stocks come back as names; finding them is left to the caller.
bool ParseConfiguration(const std::string& text, ZDate workingDate, ZCompareConfiguration* out)
{
    const std::vector<std::string> fields = SplitFields(text);
    ZCompareConfiguration config;
    if (fields.size() < 5 || !ReadInt(fields[3], &config.periodCount) || !ReadInt(fields[4], &config.periodUnit))
        return false;
    config.begin = ReadDate(fields[0], workingDate);
    config.end = ReadDate(fields[1], workingDate);
    config.date100 = ReadDate(fields[2], workingDate);
    // Reads name and colour in pairs; a last name without a colour is ignored. A bad pair becomes
    // an empty name, so the later stocks keep their positions.
    for (std::size_t at = 5; at + 1 < fields.size() && config.stocks.size() < kCompareSlots; at += 2) {
        int colour = 0;
        if (ReadInt(fields[at + 1], &colour) && !fields[at].empty())
            config.stocks.emplace_back(fields[at], static_cast<ZColour>(colour));
        else
            config.stocks.emplace_back(std::string(), 0);
    }
    *out = std::move(config);
    return true;
}

// The bar would split a name in two in the stored list. "List" and "LastUsed" are entries of the
// same settings section, so a comparison saved under either would overwrite it; they are refused
// in any mix of upper and lower case.
ZConfigurationName CheckConfigurationName(const std::string& name)
{
    if (name.empty())
        return ZConfigurationName::kEmpty;
    if (name.find('|') != std::string::npos)
        return ZConfigurationName::kHasBar;
    const std::string lower = LowerCase(name);
    if (lower == "list" || lower == "lastused")
        return ZConfigurationName::kReserved;
    return ZConfigurationName::kNameOk;
}

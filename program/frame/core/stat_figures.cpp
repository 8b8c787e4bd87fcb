/*
 * Scans last year's and then this year's closes for their extremes, and compares the latest close
 * found with closes near four earlier dates. Both scans move the same last-day marker, so the
 * older year must go first for it to end on the newest day. Texts that cannot be filled stay
 * empty, and each early return leaves the later ones so.
 */
#include "stat_figures.h"

#include "day_series.h"
#include "text_format.h"

namespace {

constexpr std::int32_t kNoLowest = 99999999;
constexpr int kMaxStepsBack = 5;

// The start values lose to the first close found: highest begins below 0 so that even a close of 0
// replaces it.
struct Extremes {
    std::int32_t lowest = kNoLowest;
    std::int32_t highest = -1;
    unsigned lowestDay = 0;
    unsigned highestDay = 0;
};

// Scans days first..last; the earliest day of an extreme wins. lastWithValue
// is moved to every day that holds a close.
Extremes scan(const ZDaySeries& closes, unsigned first, unsigned last, int* lastWithValue)
{
    Extremes found;
    for (unsigned day = first; day <= last; ++day) {
        const std::int32_t value = closes.GetValue(day);
        if (value < 0)
            continue;
        *lastWithValue = static_cast<int>(day);
        if (value < found.lowest) {
            found.lowest = value;
            found.lowestDay = day;
        }
        if (value > found.highest) {
            found.highest = value;
            found.highestDay = day;
        }
    }
    return found;
}

std::string dateAndClose(unsigned day, std::int32_t cents)
{
    return FormatString("%s:%1.2f", ZCalendar::GetDate(static_cast<int>(day))->Format().c_str(), cents / 100.0);
}

void fillExtremes(const Extremes& found, std::string* highest, std::string* lowest)
{
    // Covers a scan without closes, where highest is still -1, and one with nothing but zeros.
    if (found.highest <= 0)
        return;
    *highest = dateAndClose(found.highestDay, found.highest);
    *lowest = dateAndClose(found.lowestDay, found.lowest);
}

ZDate daysBefore(const ZDate& date, int days)
{
    return *ZCalendar::GetDate(static_cast<int>(date.GetDayNumber()) - days);
}

// The close at reference or up to four days before it; 0 when none is above 0.
std::int32_t closeNear(const ZDaySeries& closes, ZDate reference)
{
    for (int attempt = 0; attempt < kMaxStepsBack; ++attempt) {
        const std::int32_t value = closes.GetValueAt(reference);
        if (value > 0)
            return value;
        reference.PrevDay();
    }
    return 0;
}

}  // namespace

const StatLabels& DutchStatLabels()
{
    static const StatLabels labels{"Jaar:", "Maand:", "Week:", "Dag:"};
    return labels;
}

StatTexts ComputeStatTexts(const std::string& stockName, const ZDaySeries& closes, ZDate today, const StatLabels& labels)
{
    StatTexts texts;
    texts[0] = stockName;
    const int year = today.Year();
    const unsigned lastYearStart = ZDate().Set(year - 1, 1, 1, false).GetDayNumber();
    const unsigned lastYearEnd = ZDate().Set(year - 1, 12, 31, false).GetDayNumber();

    int lastWithValue = -1;
    fillExtremes(scan(closes, lastYearStart, lastYearEnd, &lastWithValue), &texts[1], &texts[2]);
    // If the series ends before this year, the range is empty and texts 3 and 4 stay blank.
    if (!closes.IsEmpty())
        fillExtremes(scan(closes, lastYearEnd + 1, closes.GetLastDay(), &lastWithValue), &texts[3], &texts[4]);
    if (lastWithValue < 0)
        return texts;

    const std::int32_t current = closes.GetValue(static_cast<unsigned>(lastWithValue));
    texts[5] = FormatString("%1.2f", current / 100.0);

    const ZDate lastDate = *ZCalendar::GetDate(lastWithValue);
    ZDate reference = today;
    // Walks back from today to the latest close; one from three days ago is met after three steps.
    // A close dated after today is never met.
    for (int step = 0; step < kMaxStepsBack && reference != lastDate; ++step)
        reference.PrevDay();
    if (reference != lastDate)
        return texts;

    const ZDate references[] = {
        ZDate().Set(reference.Year() - 1, reference.Month(), reference.Day(), false),
        daysBefore(reference, 30),
        daysBefore(reference, 7),
        daysBefore(reference, 1),
    };
    // References and labels share one order, year to day, filling texts 6 to 9.
    for (std::size_t i = 0; i < 4; ++i) {
        const std::int32_t then = closeNear(closes, references[i]);
        // Skipping 0 also avoids dividing by it. From 1000 to 1100 cents gives 100 * 100.0 / 1000,
        // shown as 10.0%.
        if (then > 0)
            texts[6 + i] = labels[i] + FormatString("%1.1f%%", (current - then) * 100.0 / then);
    }
    return texts;
}

/*
 * Turns a stock's closes into a table of strikes per month, which the queries then read. Build
 * sizes the table and walks the calendar, handing each day to UpdateDay, which retires months,
 * lists new ones and lets strikes follow the price. Strikes enter through AddFive, stamped with
 * the day number of their first listing. StrikesOf and NearestStrike filter on that stamp, so
 * Build has to run first; before it they find no months.
 */
#include "simulated_series.h"

#include "stock.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Days before d that stand in for a missing close.
constexpr int kCloseLookBack = 4;
constexpr int kStrikesAround = 2;       // five strikes: base - 2 step .. base + 2 step
constexpr int kMonthsFollowed = 12;     // listed months whose strikes follow the price
constexpr int kMinimumShortStep = 250;  // cents
constexpr int kDropDay = 15;            // the month's own series leave the list
constexpr int kListingDay = 14;         // new months are listed

// The close of day, or of one of the four days before it; -1 without one.
int CloseNear(const ZDaySeries& closes, unsigned day)
{
    // The second condition stops at day 0, since day is unsigned and subtracting more would wrap
    // round to a huge day number.
    for (int back = 0; back <= kCloseLookBack && unsigned(back) <= day; ++back) {
        const int close = closes.GetValue(day - unsigned(back));
        if (close >= 0)
            return close;
    }
    return -1;
}

}  // namespace

int ZSimulatedSeriesList::StrikeStepOf(const ZStock& stock)
{
    return stock.strikeStep;
}

// The snapshot includes today's day number, so a list built on an earlier day no longer matches in
// IsBuiltFor and can be built again.
ZSimulatedSeriesList::Settings ZSimulatedSeriesList::SettingsOf(const ZStock& stock)
{
    Settings settings;
    settings.stock = &stock;
    settings.strikeStep = StrikeStepOf(stock);
    std::copy(std::begin(stock.firstTerms), std::end(stock.firstTerms), settings.firstTerms);
    std::copy(std::begin(stock.secondTerms), std::end(stock.secondTerms), settings.secondTerms);
    settings.startMonth = stock.startMonth;
    settings.today = ZCalendar::TodayNumber();
    return settings;
}

bool ZSimulatedSeriesList::IsBuiltFor(const ZStock& stock) const
{
    return m_settings == SettingsOf(stock);
}

void ZSimulatedSeriesList::Build(const ZStock& stock)
{
    // Stored before the early return, so a stock that cannot be simulated also counts as built.
    m_settings = SettingsOf(stock);
    m_months.assign(std::size_t(MonthIndex(ZDate::kLastYear, 12) + 1), Month());
    if (!CanSimulate(stock) || !stock.prices)
        return;
    ZDate date = *ZCalendar::GetDate(0);
    for (unsigned day = 0;; ++day) {
        UpdateDay(stock, date, day);
        // The date and the day number advance together; a nonzero result from NextDay ends the
        // walk.
        if (date.NextDay() != 0)
            break;
    }
}

ZSimulatedSeriesList::Month* ZSimulatedSeriesList::MonthAt(int monthIndex)
{
    return monthIndex >= 0 && std::size_t(monthIndex) < m_months.size() ? &m_months[std::size_t(monthIndex)] : nullptr;
}

const ZSimulatedSeriesList::Month* ZSimulatedSeriesList::MonthAt(int monthIndex) const
{
    // The cast only shares the bounds check: the other overload computes an address and writes
    // nothing, and the result is const again.
    return const_cast<ZSimulatedSeriesList*>(this)->MonthAt(monthIndex);
}

// Merges up to five strikes into a month. Base 2000 and step 500 give 1000, 1500, 2000, 2500 and
// 3000. Months outside the table are ignored.
void ZSimulatedSeriesList::AddFive(int monthIndex, int base, int step, unsigned day)
{
    Month* month = MonthAt(monthIndex);
    if (!month)
        return;
    month->listed = true;
    for (int i = -kStrikesAround; i <= kStrikesAround; ++i) {
        const long long strike = static_cast<long long>(base) + static_cast<long long>(i) * step;
        // Low prices give fewer than five: base 500 and step 500 leave 500, 1000 and 1500, as -500
        // and 0 drop out. NearestStrike relies on no strike being 0.
        if (strike <= 0 || strike > INT32_MAX)
            continue;
        auto& strikes = month->strikes;
        // The search keeps the strikes ascending and finds duplicates; a strike already present
        // keeps its first day.
        const auto at = std::lower_bound(strikes.begin(), strikes.end(), strike,
                                         [](const Strike& s, long long value) { return s.strike < value; });
        if (at == strikes.end() || at->strike != strike)
            strikes.insert(at, Strike{static_cast<std::int32_t>(strike), static_cast<std::uint16_t>(day)});
    }
}

void ZSimulatedSeriesList::UpdateDay(const ZStock& stock, ZDate date, unsigned day)
{
    const int current = MonthIndex(date.Year(), date.Month());
    // Comes before the close is looked up, so a month leaves the list even when no price is found.
    if (date.Day() == kDropDay) {
        // Every month up to this one leaves; older ones left at their own 15th.
        for (int m = current; m >= 0 && m > current - kMonthsFollowed; --m)
            m_months[std::size_t(m)].listed = false;
    }
    const int close = CloseNear(*stock.prices, day);
    if (close < 0)
        return;
    const int step = m_settings.strikeStep;
    // Rounds down to a multiple of the step: close 2340 and step 500 give 2000. The step is above
    // 0 here because Build checked it.
    const int base = close - close % step;
    // A stock with a single short cycle lists its short months at half steps.
    const bool halfSteps = stock.firstTerms[0] != 0 && stock.firstTerms[1] == 0;
    // Step 500 gives 250, but step 400 also gives 250, not 200. The base then has to be rounded
    // again: close 1700 gives base 1600 and short base 1500.
    const int shortStep = halfSteps ? std::max(step / 2, kMinimumShortStep) : step;
    const int shortBase = base - base % shortStep;

    if (date.Day() == kListingDay) {
        for (const std::int16_t term : stock.firstTerms) {
            if (term == 0)
                break;
            if (term > 0)
                AddFive(current + term, shortBase, shortStep, day);
        }
        for (const std::int16_t term : stock.secondTerms) {
            if (term == 0)
                break;
            // Tests whether the target month lies on the three-month cycle. November and term 3
            // give 13 % 3 = 1, which is February and matches start month 2; twelve divides by
            // three, so crossing a year needs no correction.
            if (term > 0 && (date.Month() + term - 1) % 3 == stock.startMonth - 1)
                AddFive(current + term, base, step, day);
        }
    }
    for (int k = 0; k <= kMonthsFollowed; ++k) {
        const Month* month = MonthAt(current + k);
        // AddFive marks a month as listed, so without this test months that have left or were
        // never listed would come back.
        if (!month || !month->listed)
            continue;
        if (k <= 1 && halfSteps)
            AddFive(current + k, shortBase, shortStep, day);
        else
            AddFive(current + k, base, step, day);
    }
}

std::vector<int> ZSimulatedSeriesList::StrikesOf(ZDate month, unsigned beforeDay) const
{
    std::vector<int> result;
    if (const Month* m = MonthAt(MonthIndex(month.Year(), month.Month()))) {
        for (const Strike& s : m->strikes)
            if (s.firstDay < beforeDay)
                result.push_back(s.strike);
    }
    return result;
}

int ZSimulatedSeriesList::NearestStrike(ZDate month, unsigned beforeDay, int price) const
{
    const Month* m = MonthAt(MonthIndex(month.Year(), month.Month()));
    if (!m)
        return 0;
    int best = 0;
    long long bestDistance = 0;
    for (const Strike& s : m->strikes) {
        if (s.firstDay >= beforeDay)
            continue;
        const long long distance = std::llabs(static_cast<long long>(s.strike) - price);
        // A best of 0 means none found yet. The strict comparison over ascending strikes keeps the
        // lower one: price 2250 between 2000 and 2500 gives 2000.
        if (best == 0 || distance < bestDistance) {
            best = s.strike;
            bestDistance = distance;
        }
    }
    return best;
}

/*
 * Keeps the option series of one stock as a list of expiry months, each with strikes stored as
 * runs of multiples of a step. The range update first looks for a remembered range with the same
 * input and otherwise walks the days, doing the full upkeep where the calendar or the close can
 * change something. A day's upkeep drops old months, finds a recent close, lists new months on the
 * 20th and adds strikes around the close. What the current month has already added is remembered
 * in m_applied, so a change to m_months from outside the upkeep must reset that record. Months and
 * runs stay in ascending order, which the binary searches depend on.
 */
#include "option_candidates.h"

#include "stock.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// The place of the month in a list of months in ascending order.
template <class Months>
auto monthPlace(Months& months, int month)
{
    // Gives the first month not before the one asked for, or the end. A caller that wants the
    // month itself must still compare, since the place may hold a later one.
    return std::lower_bound(months.begin(), months.end(), month,
                            [](const auto& listed, int value) { return listed.month < value; });
}

} // namespace

// Reverses MonthOf: December 2026 is 2026 × 12 + 11 = 24323, which divides back into year 2026 and
// remainder 11, so month 12.
ZDate ZOptionCandidates::FirstOf(int month)
{
    return ZDate().Set(month / 12, month % 12 + 1, 1, false);
}

// Checks what UpdateOn takes for granted: a positive step, since it divides by it, a real date and
// a price series. Otherwise the day is skipped.
void ZOptionCandidates::Update(const ZStock& stock, unsigned day)
{
    const ZDate* date = ZCalendar::GetDate(static_cast<int>(day));
    if (stock.strikeStep > 0 && date && !date->IsNull() && stock.prices)
        UpdateOn(stock, day, *date);
}

void ZOptionCandidates::UpdateOn(const ZStock& stock, unsigned day, ZDate d)
{
    const int step = stock.strikeStep;
    const int month = MonthOf(d);
    if (d.Day() == 15)
        RemoveBefore(month + 1);  // expiries are 1sts: this month's is before the 15th

    // A negative value means no close. The test against day keeps the unsigned subtraction from
    // wrapping in the first days of the calendar.
    std::int32_t close = -1;
    for (unsigned back = 0; back <= 4 && back <= day && close < 0; ++back)
        close = stock.prices->GetValue(day - back);
    if (close < 0)
        return;
    // Rounds down to a strike: a close of 4730 with step 250 gives 18 × 250 = 4500.
    const int base = close / step * step;
    // The months of the first cycle up to next month use half the step when
    // the first cycle is a single month.
    const bool halfStep = stock.firstTerms[0] != 0 && stock.firstTerms[1] == 0;
    const int nearStep = halfStep ? std::max(step / 2, 250) : step;
    // Derived from base and not from the close, so both runs stay the same while the close moves
    // within one strike step; UpdateRange relies on this. With step 1000 and near step 500, a
    // close of 4730 gives near strikes from 3000 to 5000.
    const int nearBase = halfStep ? base / nearStep * nearStep : base;
    const bool listing = d.Day() == 20;
    const Run far = Around(base, step);
    const Run near = Around(nearBase, nearStep);
    Applied& applied = m_applied;
    // The record holds for one month and one pair of steps. A new month shifts which months are
    // near and which fall within the year, and a listing may add months without strikes from
    // earlier days, so in these cases it starts empty and all months in reach are filled again.
    if (listing || applied.month != month || applied.far.step != step || applied.near.step != nearStep) {
        applied.month = month;
        applied.far = {step, {}};
        applied.near = {nearStep, {}};
    } else if (Contains(applied.far, far) && Contains(applied.near, near)) {
        // Nothing to add, but the base must still follow the close, because UpdateRange measures
        // later closes against it.
        applied.base = base;
        return;
    }

    if (listing) {
        // Terms are months ahead of the current one, and a 0 ends the list.
        for (const std::int16_t term : stock.firstTerms) {
            if (term == 0)
                break;
            AddAround(month + term, nearBase, nearStep);
        }
        for (const std::int16_t term : stock.secondTerms) {
            if (term == 0)
                break;
            // Maps the expiry's calendar month to its place 1 to 3 in the quarter. In October a
            // term of 5 gives 14 % 3 + 1 = 3, for March, so it is listed when startMonth is 3.
            if ((d.Month() + term - 1) % 3 + 1 == stock.startMonth)
                AddAround(month + term, base, step);
        }
    }
    // Adding to a listed month never adds a month, so the walk stays valid.
    auto held = monthPlace(m_months, month);
    // Covers this month up to twelve months ahead. This month and the next take the near step,
    // later ones the full step.
    for (; held != m_months.end() && held->month <= month + 12; ++held) {
        if (held->month - month <= 1)
            AddMultiples(*held, nearStep, near);
        else
            AddMultiples(*held, step, far);
    }
    if (far.first <= far.last)
        AddRun(applied.far, far.first, far.last);
    if (near.first <= near.last)
        AddRun(applied.near, near.first, near.last);
    applied.base = base;
}

// Gathers the stock fields that steer the upkeep, so that a memo can compare them in one go. A new
// setting that influences the upkeep has to be added here, or a memo would repeat an outdated
// result.
std::array<std::int16_t, 8> ZOptionCandidates::OptionSettings(const ZStock& stock)
{
    return {stock.strikeStep,    stock.startMonth,     stock.firstTerms[0],  stock.firstTerms[1],
            stock.firstTerms[2], stock.secondTerms[0], stock.secondTerms[1], stock.secondTerms[2]};
}

// Compares the cheap keys first, then the closes including the four look-back days, and last the
// candidates. The equal range also ensures that closes has one value for each day from start to
// to.
bool ZOptionCandidates::RangeMemo::Repeats(const ZStock& stock, unsigned from, unsigned to,
                                           const std::vector<Month>& months) const
{
    if (from != first || to != last || OptionSettings(stock) != settings)
        return false;
    const unsigned start = LookBackStart(from);
    // When the series covers the whole span its values lie side by side and can be compared as one
    // block; otherwise GetValue is asked day by day.
    if (stock.prices->Covers(start, to)) {
        if (std::memcmp(stock.prices->ValuesFrom(start), closes.data(), closes.size() * sizeof closes[0]) != 0)
            return false;
    } else {
        for (unsigned day = start; day <= to; ++day)
            if (stock.prices->GetValue(day) != closes[day - start])
                return false;
    }
    // The upkeep adds to what is already listed, so the same closes give the same result only from
    // the same starting candidates.
    return months == before;
}

// An unused memo has first 1 and last 0, and such a reversed range is turned away here, so it
// cannot match.
void ZOptionCandidates::Update(const ZStock& stock, unsigned first, unsigned last)
{
    if (stock.strikeStep <= 0 || !stock.prices || last < first)
        return;
    for (const RangeMemo& memo : m_memos)
        if (memo.Repeats(stock, first, last, m_months)) {
            m_months = memo.after;
            m_applied.month = -1;  // it describes days before the skipped ones
            return;
        }
    // The memos are overwritten in turn. The starting candidates have to be saved before the walk,
    // which changes them.
    RangeMemo& memo = m_memos[m_nextMemo];
    m_nextMemo = (m_nextMemo + 1) % m_memos.size();
    memo.before = m_months;
    UpdateRange(stock, first, last);
    memo.first = first;
    memo.last = last;
    memo.settings = OptionSettings(stock);
    memo.closes.clear();
    for (unsigned day = LookBackStart(first); day <= last; ++day)
        memo.closes.push_back(stock.prices->GetValue(day));
    memo.after = m_months;
}

// Does the full upkeep on the first day of a stretch and then skips ahead to the next 15th, 20th
// or 1st, looking at closes in between. The caller has checked the step and the prices.
void ZOptionCandidates::UpdateRange(const ZStock& stock, unsigned first, unsigned last)
{
    const int step = stock.strikeStep;
    const bool halfStep = stock.firstTerms[0] != 0 && stock.firstTerms[1] == 0;
    const int nearStep = halfStep ? std::max(step / 2, 250) : step;
    for (unsigned day = first; day <= last && day >= first;) {
        const ZDate* date = ZCalendar::GetDate(static_cast<int>(day));
        if (!date || date->IsNull()) {
            ++day;
            continue;
        }
        UpdateOn(stock, day, *date);
        // Up to the next 15th, 20th or 1st only a close that leaves the
        // strike step of the last one changes anything: a day without a
        // close of its own either repeats the day before or has none.
        const int month = MonthOf(*date);
        // From the 3rd the next such day is 12 further, the 15th; from the 20th on it is the 1st
        // of the next month.
        const unsigned next = date->Day() < 15   ? day + 15 - date->Day()
                              : date->Day() < 20 ? day + 20 - date->Day()
                                                 : FirstOf(month + 1).GetDayNumber();
        const unsigned quietEnd = next > day ? std::min(last, next - 1) : day;
        for (++day; day <= quietEnd; ++day) {
            // The full upkeep may have stopped for lack of a close, leaving the record on another
            // month or step. Until it fits, each day gets the ordinary update.
            if (m_applied.month != month || m_applied.far.step != step || m_applied.near.step != nearStep) {
                Update(stock, day);
                continue;
            }
            const std::int32_t close = stock.prices->GetValue(day);
            // With base 4500 and step 250, closes from 4500 to 4749 round to the same base and
            // need no work. Subtracting instead of adding the step to the base avoids overflow.
            if (close >= 0 && (close < m_applied.base || close - m_applied.base >= step))
                Update(stock, day);
        }
    }
}

// The strike is stored as multiple 1 of a step equal to itself, so it need not fit the stock's
// strike step. Strikes of 0 or less are ignored.
void ZOptionCandidates::Add(ZDate expiry, int strike)
{
    if (strike <= 0)
        return;
    AddMultiples(MonthAt(MonthOf(expiry)), strike, {1, 1});
    m_applied.month = -1;  // a newly listed month needs the next day's strikes
}

std::vector<int> ZOptionCandidates::Strikes(int month) const
{
    std::vector<int> strikes;
    const Month* found = FindMonth(month);
    if (!found)
        return strikes;
    for (const Grid& grid : found->grids)
        for (const Run& run : grid.runs)
            for (int multiple = run.first; multiple <= run.last; ++multiple)
                strikes.push_back(multiple * grid.step);
    // Grids with different steps can share a strike, such as 4000 as 8 × 500 and as 4 × 1000, so
    // they are sorted and stripped of doubles. A single grid is already in order.
    if (found->grids.size() > 1) {
        std::sort(strikes.begin(), strikes.end());
        strikes.erase(std::unique(strikes.begin(), strikes.end()), strikes.end());
    }
    return strikes;
}

ZDatedSeries ZOptionCandidates::List() const
{
    ZDatedSeries list;
    for (const Month& month : m_months) {
        const ZDate expiry = FirstOf(month.month);
        for (const int strike : Strikes(month.month))
            list.Add(expiry, strike);
    }
    return list;
}

const ZOptionCandidates::Month* ZOptionCandidates::FindMonth(int month) const
{
    const auto found = monthPlace(m_months, month);
    return found != m_months.end() && found->month == month ? &*found : nullptr;
}

// Inserts a missing month at its sorted place. The reference holds until m_months next gains or
// loses a month.
ZOptionCandidates::Month& ZOptionCandidates::MonthAt(int month)
{
    const auto place = monthPlace(m_months, month);
    if (place != m_months.end() && place->month == month)
        return *place;
    return *m_months.insert(place, Month{month, {}});
}

void ZOptionCandidates::AddAround(int month, int base, int step)
{
    if (const Run around = Around(base, step); around.first <= around.last)
        AddMultiples(MonthAt(month), step, around);
}

// Base 500 with step 250 has middle 2, and the lowest multiple is held at 1, giving 1 to 4 or
// strikes 250 to 1000. The upper end is worked out in 64 bits because the product can pass the int
// range.
ZOptionCandidates::Run ZOptionCandidates::Around(int base, int step)
{
    const int middle = base / step;
    // Strikes above 0 only, and none beyond the int range.
    std::int64_t last = std::int64_t(middle) + 2;
    while (last * step > INT_MAX)
        --last;
    return {std::max(middle - 2, 1), static_cast<int>(last)};
}

void ZOptionCandidates::AddMultiples(Month& month, int step, Run multiples)
{
    if (multiples.last < multiples.first)
        return;
    const auto grid =
        std::find_if(month.grids.begin(), month.grids.end(), [step](const Grid& g) { return g.step == step; });
    if (grid == month.grids.end())
        month.grids.push_back({step, {multiples}});
    else
        AddRun(*grid, multiples.first, multiples.last);
}

// Merges the new range with the runs it overlaps or touches. Adding 6 to 8 to the runs 3 to 5 and
// 9 to 12 finds the first through its end at 5, then takes in the second because it starts at 9,
// and leaves one run from 3 to 12.
void ZOptionCandidates::AddRun(Grid& grid, int first, int last)
{
    std::vector<Run>& runs = grid.runs;
    // The first run that reaches the new one or the multiple just below it.
    const auto reach = std::lower_bound(runs.begin(), runs.end(), first - 1,
                                        [](const Run& run, int value) { return run.last < value; });
    if (reach != runs.end() && reach->first <= first && last <= reach->last)
        return;
    // No run touches the new one, and inserting before the first later run keeps the order.
    if (reach == runs.end() || reach->first > last + 1) {
        runs.insert(reach, {first, last});
        return;
    }
    reach->first = std::min(reach->first, first);
    int end = std::max(reach->last, last);
    auto next = reach + 1;
    for (; next != runs.end() && next->first <= end + 1; ++next)
        end = std::max(end, next->last);
    reach->last = end;
    runs.erase(reach + 1, next);
}

// Runs do not touch, so a range that is fully present lies within one run and a single lookup
// settles it. An empty range counts as present.
bool ZOptionCandidates::Contains(const Grid& grid, Run multiples)
{
    if (multiples.last < multiples.first)
        return true;
    const auto reach = std::lower_bound(grid.runs.begin(), grid.runs.end(), multiples.first,
                                        [](const Run& run, int value) { return run.last < value; });
    return reach != grid.runs.end() && reach->first <= multiples.first && multiples.last <= reach->last;
}

void ZOptionCandidates::RemoveBefore(int month)
{
    const auto keep = monthPlace(m_months, month);
    m_months.erase(m_months.begin(), keep);
}

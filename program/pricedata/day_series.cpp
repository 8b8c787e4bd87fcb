#include "day_series.h"

#include "archive.h"
#include "series_storage.h"

#include <algorithm>
#include <cstring>
#include <span>

void ZDaySeries::SetValueOutsideWindow(unsigned day, int value)
{
    if (m_values.empty()) {
        m_firstDay = day;
        m_values.assign(kStep, kNoValue);
    } else if (day < m_firstDay) {
        const unsigned grow = ((m_firstDay - day) / kStep + 1) * kStep;
        const unsigned newFirst = grow > m_firstDay ? 0 : m_firstDay - grow;
        m_values.insert(m_values.begin(), m_firstDay - newFirst, kNoValue);
        m_firstDay = newFirst;
    } else if (day > GetLastDay()) {
        const unsigned grow = ((day - GetLastDay()) / kStep + 1) * kStep;
        // The window grows by whole steps; the storage behind it grows by
        // half again or more, so that a series written day by day (a
        // portfolio's daily values) is not copied whole at every step.
        m_values.resize(m_values.size() + grow, kNoValue);
    }
    m_values[day - m_firstDay] = value;
}

void ZDaySeries::OpenWindow(unsigned firstDay, unsigned lastDay)
{
    if (lastDay < firstDay || lastDay > kMaxDay) {
        m_values.clear();
        return;
    }
    m_firstDay = firstDay;
    const std::size_t count = lastDay - firstDay + 1;
    m_values.resize(count);  // unset: the fill below writes them
    // Every byte of kNoValue is 0xff.
    static_assert(kNoValue == -1);
    std::memset(m_values.data(), 0xff, count * sizeof(std::int32_t));
}

std::int32_t ZDaySeries::GetValueAtOrBefore(ZDate& date) const
{
    if (m_values.empty())
        return kNoValue;
    const unsigned start = date.GetDayNumber();
    bool found = false;
    const unsigned day = SearchBack(start, &found);
    if (day != start)
        date = *ZCalendar::GetDate(static_cast<int>(day));
    return found ? GetValue(day) : kNoValue;
}

std::int32_t ZDaySeries::GetValueAtOrBefore(unsigned day) const
{
    if (m_values.empty())
        return kNoValue;
    bool found = false;
    const unsigned at = SearchBack(day, &found);
    return found ? GetValue(at) : kNoValue;
}

unsigned ZDaySeries::SearchBack(unsigned start, bool* found) const
{
    *found = true;
    if (HasValue(start))
        return start;
    unsigned day = std::min(start, GetLastDay());
    while (day >= m_firstDay) {
        if (HasValue(day))
            return day;
        if (day == 0)  // 1996-03-01 has no day before it
            break;
        --day;
    }
    *found = false;
    return day;
}

std::int32_t ZDaySeries::GetValueAtOrAfter(ZDate& date) const
{
    if (m_values.empty())
        return kNoValue;
    const unsigned start = date.GetDayNumber();
    if (HasValue(start))
        return GetValue(start);

    const unsigned today = ZCalendar::Today().GetDayNumber();
    unsigned day = std::max(start, m_firstDay);
    std::int32_t found = kNoValue;
    while (day <= GetLastDay()) {
        if (HasValue(day)) {
            found = GetValue(day);
            break;
        }
        if (day == today)  // the walk never passes today
            break;
        ++day;
    }
    if (day != start)
        date = *ZCalendar::GetDate(static_cast<int>(day));
    return found;
}

void ZDaySeries::RemoveBefore(const ZDate& date)
{
    const unsigned day = date.GetDayNumber();
    if (m_values.empty() || m_firstDay >= day)
        return;
    if (day > GetLastDay()) {
        decltype(m_values)().swap(m_values);
        return;
    }
    m_values.erase(m_values.begin(), m_values.begin() + (day - m_firstDay));
    m_values.shrink_to_fit();
    m_firstDay = day;
}

void ZDaySeries::Serialize(Archive& ar, short version)
{
    if (ar.IsStoring())
        Store(ar);
    else if (version >= 8)
        Load(ar);
    else
        *this = ZDaySeries();
}

void ZDaySeries::Store(Archive& ar) const
{
    // Saving a price file writes millions of pairs: encode a series into one
    // buffer and hand it to the archive at once.
    thread_local std::vector<std::uint8_t> pairs;
    pairs.clear();
    pairs.reserve(m_values.size() * series_storage::kPairSize);
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        if (m_values[i] >= 0)
            series_storage::AppendPair(pairs, *ZCalendar::GetDate(static_cast<int>(m_firstDay + i)), m_values[i]);
    }
    ar.writeInt32(static_cast<std::int32_t>(pairs.size() / series_storage::kPairSize));
    ar.write(pairs.data(), pairs.size());
}

void ZDaySeries::Load(Archive& ar)
{
    *this = ZDaySeries();
    const std::int32_t count = series_storage::ReadPairCount(ar, "day series");
    if (count == 0)
        return;
    // Loading a price file reads thousands of series in a row: one buffer per
    // thread serves them all.
    thread_local std::vector<std::uint8_t> buffer;
    std::vector<std::uint8_t>& pairs = buffer;
    pairs.resize(static_cast<std::size_t>(count) * series_storage::kPairSize);
    ar.readExact(pairs.data(), pairs.size());
    if (!LoadAscending(pairs.data(), pairs.data() + pairs.size()))
        LoadPairByPair(pairs);
}

bool ZDaySeries::LoadAscending(const std::uint8_t* begin, const std::uint8_t* end)
{
    using series_storage::kPairSize;
    // Without a calendar every date has day number 0: nothing ascends.
    const std::span<const ZDate> dates = ZCalendar::Dates();
    if (dates.empty())
        return false;
    const ZDate firstDate = series_storage::PairDate(begin);
    const ZDate lastDate = series_storage::PairDate(end - kPairSize);
    if (!ZCalendar::HoldsDate(firstDate) || !ZCalendar::HoldsDate(lastDate))
        return false;
    const unsigned first = firstDate.GetDayNumber();
    const unsigned last = lastDate.GetDayNumber();
    if (last < first)
        return false;
    // Room for every day up to the last pair's and for the window's whole
    // steps past it; what is not written stays without a value.
    OpenWindow(first, last + kStep);
    if (IsEmpty())  // past the largest day number
        return false;

    std::int32_t* const values = m_values.data();
    // The window as SetValue, growing it by whole steps from the first day
    // on, would have left it.
    unsigned window = kStep;
    unsigned next = first;  // the least day the next pair may have
    for (const std::uint8_t* pair = begin; pair != end; pair += kPairSize) {
        const ZDate date = series_storage::PairDate(pair);
        // Most stored days follow the one before: try that day first.
        unsigned day = next;
        if (day > last || dates[day] != date) {
            day = date.GetDayNumber();
            // A date the calendar does not hold has another's day number (the
            // null date too: day 0 is 1996-03-01); last bounds the day in the table.
            if (day < next || day > last || dates[day] != date) {
                *this = ZDaySeries();
                return false;
            }
        }
        const unsigned offset = day - first;
        if (offset >= window)
            window += ((offset - window + 1) / kStep + 1) * kStep;
        values[offset] = series_storage::PairValue(pair);
        next = day + 1;
    }
    m_values.resize(window);
    return true;
}

void ZDaySeries::LoadPairByPair(const std::vector<std::uint8_t>& pairs)
{
    // Stored days ascend: size the window for the last one at once, so the
    // load copies no values while the window grows.
    const unsigned first = series_storage::PairDate(pairs.data()).GetDayNumber();
    const unsigned last = series_storage::PairDate(&pairs[pairs.size() - series_storage::kPairSize]).GetDayNumber();
    if (last >= first)
        m_values.reserve(last - first + kStep);

    // A price on a day the calendar does not have would land on another day:
    // it is damage, and skipped. Without a calendar (tools that never set one
    // up) nothing can be judged; that is asked once, not for every pair.
    const bool judged = ZCalendar::DayCount() != 0;
    std::size_t skipped = 0;
    for (std::size_t offset = 0; offset < pairs.size(); offset += series_storage::kPairSize) {
        const ZDate date = series_storage::PairDate(&pairs[offset]);
        if (!judged || ZCalendar::HoldsDate(date))
            SetValue(date.GetDayNumber(), series_storage::PairValue(&pairs[offset]));
        else
            ++skipped;
    }
    series_storage::SkippedRecords() += skipped;
}

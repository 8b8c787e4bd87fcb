#include "day_series.h"

#include "archive.h"
#include "series_storage.h"

#include <algorithm>
#include <cstring>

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
    m_values.resize(count);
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
        std::vector<std::int32_t>().swap(m_values);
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
    thread_local std::vector<std::uint8_t> pairs;
    pairs.resize(static_cast<std::size_t>(count) * series_storage::kPairSize);
    ar.readExact(pairs.data(), pairs.size());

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

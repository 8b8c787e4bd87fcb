/*
 * Keeps the entries in two parallel arrays, where slot i of each belongs to entry i and only the
 * first m_count slots are in use. Add finds the insertion point and shifts both tails; Reallocate
 * carries over m_count entries, so copying and loading set the count to 0 first.
 */
#include "dated_series.h"

#include "archive.h"
#include "series_storage.h"

#include <algorithm>

ZDatedSeries::ZDatedSeries(const ZDatedSeries& other)
{
    *this = other;
}

ZDatedSeries& ZDatedSeries::operator=(const ZDatedSeries& other)
{
    // Without this test a self-assignment would clear the count and lose the entries.
    if (this == &other)
        return *this;
    m_count = 0;
    Reallocate(other.m_capacity);
    std::copy_n(other.m_dates.get(), other.m_count, m_dates.get());
    std::copy_n(other.m_values.get(), other.m_count, m_values.get());
    m_count = other.m_count;
    return *this;
}

void ZDatedSeries::Add(const ZDate& date, int value)
{
    int index = 0;
    while (index < m_count && m_dates[index] < date)
        ++index;
    // Passes smaller values of the same date: adding 5 to 3 and 7 steps over 3 and stops at 7.
    while (index < m_count && m_dates[index] == date && m_values[index] <= value) {
        if (m_values[index] == value)
            return;
        ++index;
    }

    if (m_count == m_capacity)
        Reallocate(m_capacity + kGrowth);
    // Copies from the back because source and target overlap; the capacity check above guarantees
    // the extra slot.
    std::copy_backward(m_dates.get() + index, m_dates.get() + m_count, m_dates.get() + m_count + 1);
    std::copy_backward(m_values.get() + index, m_values.get() + m_count, m_values.get() + m_count + 1);
    m_dates[index] = date;
    m_values[index] = value;
    ++m_count;
}

std::int32_t ZDatedSeries::Find(const ZDate& date) const
{
    for (int i = 0; i < m_count; ++i) {
        if (m_dates[i] == date)
            return m_values[i];
    }
    return -1;
}

void ZDatedSeries::SetAt(unsigned i, const ZDate& date, int value)
{
    if (i >= unsigned(m_count))
        return;
    m_dates[i] = date;
    m_values[i] = value;
}

void ZDatedSeries::RemoveBefore(const ZDate& date)
{
    int first = 0;
    while (first < m_count && m_dates[first] < date)
        ++first;
    if (first == 0)
        return;
    std::copy(m_dates.get() + first, m_dates.get() + m_count, m_dates.get());
    std::copy(m_values.get() + first, m_values.get() + m_count, m_values.get());
    m_count -= first;
}

void ZDatedSeries::Serialize(Archive& ar, short /*version: one stored form for every version*/)
{
    if (ar.IsStoring()) {
        ar.writeInt32(m_count);
        for (int i = 0; i < m_count; ++i)
            series_storage::WritePair(ar, m_dates[i], m_values[i]);
        return;
    }

    // Cleared before the count is read, so a refused count leaves the list empty.
    m_count = 0;
    const std::int32_t count = series_storage::ReadPairCount(ar, "dated series");
    if (count == 0)
        return;
    m_dates.reset();
    m_values.reset();
    m_capacity = 0;
    // Leaves at least one free slot: 250 entries get 300, and 300 get 400.
    Reallocate(count / kGrowth * kGrowth + kGrowth);
    for (int i = 0; i < count; ++i) {
        m_dates[i] = ReadDate(ar);
        m_values[i] = ar.readInt32();
    }
    // Set last, so an exception among the entries also leaves the list empty.
    m_count = count;
}

void ZDatedSeries::Reallocate(int capacity)
{
    // Both arrays exist before a member changes, so a failed allocation leaves the list intact.
    auto dates = std::make_unique<ZDate[]>(capacity);
    auto values = std::make_unique<std::int32_t[]>(capacity);
    std::copy_n(m_dates.get(), m_count, dates.get());
    std::copy_n(m_values.get(), m_count, values.get());
    m_dates = std::move(dates);
    m_values = std::move(values);
    m_capacity = capacity;
}

#pragma once
// One int32 per day number over a contiguous window of days; a negative value
// means no value. Holds closing prices, option prices and volatility caches,
// and is read by day number in the innermost loops of back-tests.
#include "date.h"

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

class Archive;

class ZDaySeries {
public:
    static constexpr std::int32_t kNoValue = -1;
    static constexpr int kStep = 100;  // the window grows by whole steps of days

    std::int32_t GetValue(unsigned day) const
    {
        // Unsigned wrap-around turns a day before the window into a large offset.
        const unsigned offset = day - m_firstDay;
        return offset < m_values.size() ? m_values[offset] : kNoValue;
    }
    std::int32_t GetValueAt(const ZDate& date) const
    {
        return date.Day() == 0 ? kNoValue : GetValue(date.GetDayNumber());
    }

    void SetValue(unsigned day, int value)
    {
        const unsigned offset = day - m_firstDay;
        if (offset < m_values.size())
            m_values[offset] = value;
        else if (day <= kMaxDay)
            SetValueOutsideWindow(day, value);
    }
    void SetValueAt(const ZDate& date, int value) { SetValue(date.GetDayNumber(), value); }
    // Empties the series to a window over firstDay..lastDay without values,
    // keeping its memory: a replay that runs again and again over one period
    // neither allocates nor grows it.
    void OpenWindow(unsigned firstDay, unsigned lastDay);
    // The values of days firstDay..lastDay inside the window, for tight loops
    // that write every day; the caller keeps inside the window.
    std::int32_t* ValuesFrom(unsigned firstDay) { return m_values.data() + (firstDay - m_firstDay); }
    const std::int32_t* ValuesFrom(unsigned firstDay) const { return m_values.data() + (firstDay - m_firstDay); }
    bool Covers(unsigned firstDay, unsigned lastDay) const
    {
        return firstDay <= lastDay && firstDay >= m_firstDay && lastDay - m_firstDay < m_values.size();
    }

    // The value at the date or the nearest earlier (later) day that has one;
    // the date moves to that day. -1 when there is none.
    std::int32_t GetValueAtOrBefore(ZDate& date) const;
    // The same by day number, for a walk that needs only the value.
    std::int32_t GetValueAtOrBefore(unsigned day) const;
    std::int32_t GetValueAtOrAfter(ZDate& date) const;

    int GetDayCount() const { return static_cast<int>(m_values.size()); }
    unsigned GetFirstDay() const { return m_firstDay; }
    unsigned GetLastDay() const { return m_firstDay + static_cast<unsigned>(m_values.size()) - 1; }
    bool IsEmpty() const { return m_values.empty(); }

    void RemoveBefore(const ZDate& date);

    // Stored form: a count, then (date, value) for each day with a value of 0
    // or more, ascending. Files before version 8 hold no series.
    void Serialize(Archive& ar, short version);

private:
    static constexpr unsigned kMaxDay = 0xffff;  // day numbers are 16 bits

    // Leaves the values a resize adds unset: every caller writes them at
    // once, so that a window over years of days is written once, not twice.
    template <class T>
    struct UnsetAllocator : std::allocator<T> {
        template <class U>
        struct rebind {
            using other = UnsetAllocator<U>;
        };
        UnsetAllocator() = default;
        template <class U>
        UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
        template <class U>
        void construct(U* at) noexcept
        {
            ::new (static_cast<void*>(at)) U;
        }
        template <class U, class... Args>
        void construct(U* at, Args&&... args)
        {
            ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
        }
    };

    bool HasValue(unsigned day) const { return GetValue(day) >= 0; }
    // The day from start back that has a value (*found), else the day the search stopped at.
    unsigned SearchBack(unsigned start, bool* found) const;
    void SetValueOutsideWindow(unsigned day, int value);
    void Load(Archive& ar);
    // Stored pairs as files hold them, every date a day of the calendar and
    // the days ascending, in one pass; false, the series left empty, for any
    // other pairs.
    bool LoadAscending(const std::uint8_t* begin, const std::uint8_t* end);
    // Any stored pairs, damaged ones too, one SetValue each.
    void LoadPairByPair(const std::vector<std::uint8_t>& pairs);
    void Store(Archive& ar) const;

    std::vector<std::int32_t, UnsetAllocator<std::int32_t>> m_values;  // m_values[d - m_firstDay] is day d
    unsigned m_firstDay = 0;
};

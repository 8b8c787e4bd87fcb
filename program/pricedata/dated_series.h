#pragma once
// A sparse list of (date, int32) entries, sorted by date and then by value,
// without duplicate pairs. Holds a stock's dividends.
#include "date.h"

#include <cstdint>
#include <memory>

class Archive;

class ZDatedSeries {
public:
    static constexpr int kGrowth = 100;  // capacity grows in steps of this many entries

    ZDatedSeries() = default;
    ZDatedSeries(const ZDatedSeries& other);
    ZDatedSeries& operator=(const ZDatedSeries& other);
    ZDatedSeries(ZDatedSeries&&) noexcept = default;
    ZDatedSeries& operator=(ZDatedSeries&&) noexcept = default;

    // Inserts in order; an entry with the same date and value is left as it is.
    void Add(const ZDate& date, int value);
    // Value of the first entry with the date, -1 when there is none.
    std::int32_t Find(const ZDate& date) const;
    std::int32_t GetValue(unsigned i) const { return i < unsigned(m_count) ? m_values[i] : -1; }
    ZDate GetDate(unsigned i) const { return i < unsigned(m_count) ? m_dates[i] : ZDate(); }
    // Overwrites entry i (ignored out of range); the caller keeps the order.
    void SetAt(unsigned i, const ZDate& date, int value);

    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }

    void RemoveAll() { m_count = 0; }  // the storage stays for reuse
    void RemoveBefore(const ZDate& date);

    // Stored form: the count, then (date, value) per entry in list order.
    void Serialize(Archive& ar, short version);

private:
    void Reallocate(int capacity);

    int m_count = 0;
    int m_capacity = 0;
    std::unique_ptr<ZDate[]> m_dates;
    std::unique_ptr<std::int32_t[]> m_values;
};

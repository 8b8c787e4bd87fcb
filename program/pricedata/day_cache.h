#pragma once
// ZDayCache: one int32 per day number, none (-1) until a value is stored; the
// price document's values that are worked out on first use keep them here.
// Back-tests on many threads fill it at once: the table is made once, for
// every day of the calendar, and never moves, each day is an atomic slot, and
// a day stored by two threads gets the same value from both.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class ZDayCache {
public:
    static constexpr std::int32_t kNoValue = -1;

    ZDayCache() = default;
    ~ZDayCache();
    ZDayCache(const ZDayCache&) = delete;
    ZDayCache& operator=(const ZDayCache&) = delete;

    std::int32_t GetValue(unsigned day) const
    {
        const Table* table = m_table.load(std::memory_order_acquire);
        return table && day < table->dayCount ? table->values[day].load(std::memory_order_relaxed) : kNoValue;
    }
    // A day past the calendar's days is not kept.
    void SetValue(unsigned day, std::int32_t value);

private:
    struct Table {
        explicit Table(std::size_t days);
        const std::size_t dayCount;
        const std::unique_ptr<std::atomic<std::int32_t>[]> values;
    };
    // The table, made by the first store; a thread that loses the race to make it drops its own.
    const Table& Values();

    std::atomic<const Table*> m_table{nullptr};
};

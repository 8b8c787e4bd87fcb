/*
 * Creates the table of day values on the first store and publishes it with one atomic exchange,
 * after which it stays until the destructor. Its size is fixed then, so the calendar's tables must
 * be built earlier.
 */
#include "day_cache.h"

#include "date.h"

ZDayCache::Table::Table(std::size_t days) : dayCount(days), values(std::make_unique<std::atomic<std::int32_t>[]>(days))
{
    // Relaxed stores suffice, since no other thread sees the table before the exchange in Values
    // releases it.
    for (std::size_t day = 0; day < days; ++day)
        values[day].store(kNoValue, std::memory_order_relaxed);
}

ZDayCache::~ZDayCache()
{
    delete m_table.load(std::memory_order_acquire);
}

void ZDayCache::SetValue(unsigned day, std::int32_t value)
{
    const Table& table = Values();
    if (day < table.dayCount)
        table.values[day].store(value, std::memory_order_relaxed);
}

const ZDayCache::Table& ZDayCache::Values()
{
    const Table* table = m_table.load(std::memory_order_acquire);
    if (table)
        return *table;
    auto made = std::make_unique<const Table>(static_cast<std::size_t>(ZCalendar::DayCount()));
    if (m_table.compare_exchange_strong(table, made.get(), std::memory_order_acq_rel, std::memory_order_acquire))
        return *made.release();
    // The failed exchange has loaded the winner's pointer into table, and made frees the spare
    // one.
    return *table;
}

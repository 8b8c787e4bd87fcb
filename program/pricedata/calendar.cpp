#include "date.h"

#include "clock.h"
#include "named_event.h"
#include "rollover_thread.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

constexpr std::uint16_t kUnfilledSlot = 0xffff;

// Today's date in the low 16 bits and its day number above them: one value,
// so that a reader never sees the date of one day with the number of another.
// Back-tests on every thread read it at each trade: a cache line of its own,
// so that no variable written beside it makes them all miss.
struct alignas(64) PublishedToday {
    std::atomic<std::uint32_t> value{0};
};
PublishedToday g_today;
std::atomic<ZClock*> g_clock{nullptr};

std::mutex g_rolloverMutex;
std::unique_ptr<ZRolloverThread> g_rollover;

// 0 = Sunday. Sakamoto's method; a day past the month's end counts on into the
// next month, as the local-time conversion would normalise it.
int Weekday(int year, int month, int day)
{
    static constexpr int kMonthOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3)
        --year;
    return (year + year / 4 - year / 100 + year / 400 + kMonthOffsets[month - 1] + day) % 7;
}

unsigned SlotOf(ZDate date)
{
    return (date.Year() - ZDate::kFirstYear) * ZCalendar::kSlotsPerYear + (date.Month() - 1) * 31 + (date.Day() - 1);
}

// The day number of any 16 bits from the slots of the days: 0 for the null
// date, a zero field and dates before 1996-03-01; a month past 12 counts as
// 31 December; dates past the slots take the last day.
std::uint16_t DayNumberOf(ZDate date, const std::vector<std::uint16_t>& slots, std::uint16_t lastDay)
{
    if (date.Day() == 0 || date.Month() == 0 || date.Year() < ZDate::kFirstYear)
        return 0;
    if (date.Month() > 12)
        date = ZDate::FromBits(static_cast<std::uint16_t>((date.Bits() & 0x7f) | 12 << 7 | 31 << 11));
    const unsigned slot = SlotOf(date);
    return slot < slots.size() ? slots[slot] : lastDay;
}

} // namespace

void ZCalendar::Init()
{
    const ZDate today = ZDate().SetTime(Clock().Now());
    if (s_tables.dayDates.empty())
        BuildTables(today);
    PublishToday(today);
}

void ZCalendar::BuildTables(ZDate today)
{
    const int endYear = today.Year() + 7;
    const ZDate end = endYear <= ZDate::kLastYear ? ZDate().Set(endYear, today.Month(), today.Day(), false)
                                                  : ZDate().Set(ZDate::kLastYear, 12, 31, false);
    const int years = end.Year() - (ZDate::kFirstYear - 1);

    Tables tables;
    tables.dayDates.reserve(years * 366);
    tables.tradingDays.reserve(years * 366);
    std::vector<std::uint16_t> slots(years * kSlotsPerYear, kUnfilledSlot);
    std::uint16_t number = 0;
    for (ZDate date = ZDate().Set(ZDate::kFirstYear, 3, 1, false); date < end; date.AddDay(), ++number) {
        tables.dayDates.push_back(date);
        tables.tradingDays.push_back(IsWorkday(&date) ? 1 : 0);
        slots[SlotOf(date)] = number;
    }

    // Slots of dates that do not exist (31 April) take the day that follows
    // them; slots before 1996-03-01 day 0, slots after the last day the last day.
    const std::uint16_t lastDay = number - 1;
    std::uint16_t next = lastDay;
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
        if (*slot == kUnfilledSlot)
            *slot = next;
        else
            next = *slot;
    }
    for (unsigned bits = 0; bits < s_dayNumbers.size(); ++bits) {
        const ZDate date = ZDate::FromBits(static_cast<std::uint16_t>(bits));
        s_dayNumbers[date.SortKey()] = DayNumberOf(date, slots, lastDay);
    }
    s_tables = std::move(tables);
}

bool ZCalendar::IsWorkday(const ZDate* date)
{
    if (!date || date->Year() < ZDate::kFirstYear || date->Month() < 1 || date->Month() > 12 || date->Day() == 0)
        return false;
    if ((date->Month() == 1 && date->Day() == 1) || (date->Month() == 12 && date->Day() == 25))
        return false;
    const int weekday = Weekday(date->Year(), date->Month(), date->Day());
    return weekday >= 1 && weekday <= 5;
}

const ZDate* ZCalendar::GetDate(int dayNumber)
{
    static const ZDate kNullDate;
    const auto& dates = s_tables.dayDates;
    if (dates.empty())
        return &kNullDate;
    return &dates[std::clamp<std::size_t>(std::max(dayNumber, 0), 0, dates.size() - 1)];
}

void ZCalendar::StartRollover(bool start)
{
    if (!start)
        return;
    std::lock_guard lock(g_rolloverMutex);
    if (g_rollover)
        return;
    auto event = ZNamedEvent::CreateFirstFree(ZNamedEvent::DefaultFolder(), "ymd");
    if (!event)
        return;
    g_rollover = std::make_unique<ZRolloverThread>(Clock(), std::move(event), &ZCalendar::PublishToday);
}

void ZCalendar::StopRollover()
{
    std::lock_guard lock(g_rolloverMutex);
    g_rollover.reset();
}

std::string ZCalendar::RolloverEventName()
{
    std::lock_guard lock(g_rolloverMutex);
    return g_rollover ? g_rollover->EventName() : std::string();
}

ZDate ZCalendar::Today()
{
    return ZDate::FromBits(static_cast<std::uint16_t>(g_today.value.load(std::memory_order_acquire)));
}

unsigned ZCalendar::TodayNumber()
{
    return g_today.value.load(std::memory_order_acquire) >> 16;
}

void ZCalendar::PublishToday(ZDate today)
{
    g_today.value.store(today.Bits() | std::uint32_t(today.GetDayNumber()) << 16, std::memory_order_release);
}

int ZCalendar::DayCount()
{
    return static_cast<int>(s_tables.dayDates.size());
}

void ZCalendar::UseClock(ZClock& clock)
{
    g_clock.store(&clock);
}

ZClock& ZCalendar::Clock()
{
    ZClock* clock = g_clock.load();
    return clock ? *clock : ZSystemClock::Instance();
}
